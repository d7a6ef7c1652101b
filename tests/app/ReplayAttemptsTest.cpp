// A free play of the sample's first stage, headless, under Direct3D and DirectDraw at 32 bits: the
// first attempt runs out of time, the second walks to the goal. At the result F1 saves the
// clearing attempt and F2 the one before; a fresh player plays each file back from the title,
// and every play step of the play-back, in its first loop and in the loop after the replay starts
// again, shows the state of its recording, as does the play data at the clear.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ReplayFromTitle.h"
#include "data/flows/InputDirection.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "platform/SjisLiteral.h"
#include "platform/dialogs/Dialog.h"
#include "support/GameKeys.h"
#include "support/GameRun.h"
#include "support/PlaySessionReset.h"
#include "support/PlayTrace.h"
#include "support/RecordBytes.h"
#include "support/StageRun.h"

namespace replayattempts {
namespace {

using replayroute::Play;

constexpr int kTimeLimitSeconds = 2;
constexpr int kGoalColumn = 9;

struct Mode {
  const char* name;
  int direct3D;
};

// The goal a few cells ahead of the hero with the step out of the way, and a time limit that an
// idle hero runs out of while a walking one reaches the goal well before it.
void ShortTimedStage(cStageData& stage) {
  RemoveTheStep(stage);
  stage.m_bTimeLimit = 1;
  stage.m_nTimeLimit = kTimeLimitSeconds;
  for (cItemData& item : stage.m_vecItem)
    if (item.m_strName == std::string("ゴール"_sj)) item.m_sCellX = kGoalColumn;
}

// One saved attempt: the key that saves it at the result, where the file is kept between the
// players, and its recording's trace.
struct Attempt {
  int key;
  std::filesystem::path kept;
  PlayTrace::Loop recorded;
};

class ReplayAttempts : public ::testing::TestWithParam<Mode> {
 protected:
  void TearDown() override {
    ResetPlaySession();
    std::error_code error;
    for (const Attempt& attempt : m_attempts) std::filesystem::remove(attempt.kept, error);
  }

  // The free play: the attempt that runs out of time, the one that clears, both files saved at
  // the result and kept outside the game folder.
  void RecordTwoAttempts() {
    const int direct3D = GetParam().direct3D;
    StageRun run(StageRun::Options{.fromTitle = true, .prepare = [direct3D] {
                                     WriteWindowSystemIni(direct3D);
                                     ChangeStage(ShortTimedStage);
                                     // Counted lives: the attempt after the time ran out began with
                                     // two left, not the three of a fresh play, and its play-back
                                     // keeps that count.
                                     ASSERT_TRUE(ChangeSystemData([](cSystemData& system) {
                                       system.m_vecUnlimitedLives[PLAYMODE_FREE] = 0;
                                       system.m_vecInitialLives[PLAYMODE_FREE] = 4;
                                     }));
                                   }});
    ASSERT_TRUE(run.Started()) << run.Log();
    ASSERT_TRUE(run.ReachPlay()) << run.Log();
    PlayTrace trace;
    trace.Take(run.Stage());
    for (int frame = 0; trace.Loops().size() < 2; ++frame) {
      ASSERT_LT(frame, (kTimeLimitSeconds + 5) * 60) << "the idle hero runs out of time and the stage starts again";
      run.Frames(1);
      trace.Take(run.Stage());
    }
    ASSERT_TRUE(run.ReachPlay()) << run.Log();
    for (int frame = 0; run.Phase() != PLAYPHASE_RESULT; ++frame) {
      ASSERT_LT(frame, kTimeLimitSeconds * 60) << "the walking hero reaches the goal in time";
      run.Frames(1, {kRight});
      trace.Take(run.Stage());
    }
    ASSERT_EQ(trace.Loops().size(), 2u);
    m_clearPlayData = RecordBytes(GameSession().m_PlayData);

    const std::string stem = (std::filesystem::temp_directory_path() /
                              ("player-attempt-" + std::string(GetParam().name) + "-" + std::to_string(getpid())))
                                 .string();
    m_attempts = {{SDL_SCANCODE_F1, stem + "-clearing.rpl4_912", trace.Loops()[1]},
                  {SDL_SCANCODE_F2, stem + "-timed-out.rpl4_912", trace.Loops()[0]}};
    for (const Attempt& attempt : m_attempts) {
      const std::string inGame = std::filesystem::absolute("user_data/rpl4/saved.rpl4_912").string();
      plat::QueueFileDialogScript([inGame](const plat::FileDialogRequest&, std::string& path) {
        path = inGame;
        return true;
      });
      run.Frames(1, {attempt.key});
      run.Frames(2);
      ASSERT_TRUE(std::filesystem::exists(inGame)) << run.Log();
      std::filesystem::rename(inGame, attempt.kept);
    }
  }

  // A fresh player opens the file, its seed changed by `seedChange`, from the title and plays it
  // back until `loops` loops have ended (the next one begun), or only as many steps as the
  // recording has when `loops` is 0.
  PlayTrace PlayBack(const Attempt& attempt, std::vector<std::uint8_t>& playDataAtTheClear, int loops,
                     int seedChange = 0) {
    const int direct3D = GetParam().direct3D;
    GameRun run([direct3D] { WriteWindowSystemIni(direct3D); });
    PlayTrace trace;
    EXPECT_TRUE(run.Started()) << run.Log();
    std::filesystem::create_directories("user_data/rpl4");
    std::filesystem::copy_file(attempt.kept, "user_data/rpl4/replay.rpl4_912");
    if (seedChange != 0) {
      cStageData stage, settings;
      cSaveData play;
      cReplay replay;
      EXPECT_TRUE(replay.LoadFile("user_data\\rpl4\\replay.rpl4_912", stage, settings, play));
      replay.m_nSeed += seedChange;
      EXPECT_TRUE(replay.SaveFile("user_data\\rpl4\\replay.rpl4_912", stage, settings, play));
    }
    if (!replayroute::OpenReplayFromTheTitle(run, "user_data/rpl4/replay.rpl4_912")) {
      ADD_FAILURE() << run.Log();
      return trace;
    }
    trace.Take(Play()->m_Stage);
    const auto done = [&trace, &attempt, loops] {
      return loops == 0 ? trace.Loops()[0].size() >= attempt.recorded.size()
                        : trace.Loops().size() > static_cast<std::size_t>(loops);
    };
    for (int frame = 0; !done() && frame < 4 * static_cast<int>(attempt.recorded.size()) + 600; ++frame) {
      // The result waits for the viewer's button 1, as it waits for the player's.
      const bool resultBefore = Play()->m_nPhase == PLAYPHASE_RESULT;
      if (resultBefore)
        run.Tap(SDL_SCANCODE_Z);
      else
        run.Frames(1);
      if (!Play()) break;
      if (!resultBefore && Play()->m_nPhase == PLAYPHASE_RESULT && playDataAtTheClear.empty())
        playDataAtTheClear = RecordBytes(GameSession().m_PlayData);
      trace.Take(Play()->m_Stage);
    }
    return trace;
  }

  std::vector<Attempt> m_attempts;
  std::vector<std::uint8_t> m_clearPlayData;
};

TEST_P(ReplayAttempts, EachSavedAttemptPlaysBackFromTheTitleStepForStepInEveryLoopAndOnlyWithItsSeed) {
  ASSERT_NO_FATAL_FAILURE(RecordTwoAttempts());
  const Attempt& clearing = m_attempts[0];
  const Attempt& timedOut = m_attempts[1];
  ASSERT_GT(timedOut.recorded.size(), static_cast<std::size_t>(kTimeLimitSeconds * 60)) << "the time ran out";
  ASSERT_LT(clearing.recorded.size(), timedOut.recorded.size()) << "the goal was reached before the time ran out";

  for (const Attempt& attempt : m_attempts) {
    SCOPED_TRACE(attempt.kept.filename().string());
    std::vector<std::uint8_t> playDataAtTheClear;
    const PlayTrace played = PlayBack(attempt, playDataAtTheClear, 2);
    ASSERT_GE(played.Loops().size(), 3u) << "the replay starts again at its end, twice";
    EXPECT_EQ(PlayTrace::FirstDifference(attempt.recorded, played.Loops()[0]), "") << "first loop";
    EXPECT_EQ(PlayTrace::FirstDifference(attempt.recorded, played.Loops()[1]), "") << "after the replay started again";
    if (&attempt == &clearing)
      EXPECT_EQ(playDataAtTheClear, m_clearPlayData) << "the play data at the clear";
    else
      EXPECT_TRUE(playDataAtTheClear.empty()) << "the attempt that ran out of time never clears";
  }

  // Another seed in the file: the same input no longer plays the same stage, so the check above
  // is not one that any play-back passes.
  std::vector<std::uint8_t> playDataAtTheClear;
  const PlayTrace reseeded = PlayBack(clearing, playDataAtTheClear, 0, 1);
  ASSERT_FALSE(reseeded.Loops().empty());
  EXPECT_NE(PlayTrace::FirstDifference(clearing.recorded, reseeded.Loops()[0]), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplayAttempts, ::testing::Values(Mode{"Direct3D32", 1}, Mode{"DirectDraw32", 0}),
                         [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace replayattempts
