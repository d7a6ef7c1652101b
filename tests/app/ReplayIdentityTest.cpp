// Replays on the sample's first stage, headless, under Direct3D and DirectDraw at 32 bits: an
// attempt played live and recorded, saved as a replay file and played back from that file shows
// the same stage state in every play frame; the same file with another seed does not; a fresh
// entry records afresh; the save keys with nothing recorded only sound the buzzer, and at the
// result save the attempts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/flows/InputDirection.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "platform/dialogs/Dialog.h"
#include "platform/input/Keyboard.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "scene/play/StageScene.h"
#include "scene/play/StageStart.h"
#include "shell/Globals.h"
#include "sound/PlaySe.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/PlayTrace.h"
#include "support/StageRun.h"

namespace replayidentity {
namespace {

constexpr int kFrames = 240;
const char* const kReplayFile = "user_data/rpl4/identity.rpl4_912";

struct Mode {
  const char* name;
  int direct3D;
};

// The hero walks right, jumps now and then and fires every eighth frame, then walks back a while.
std::vector<int> Keys(int frame) {
  std::vector<int> keys = {frame < 180 ? kRight : kLeft};
  if (frame % 40 < 12) keys.push_back(kButton1);
  if (frame % 8 == 0) keys.push_back(kButton3);
  return keys;
}

class ReplayIdentity : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    const int direct3D = GetParam().direct3D;
    run = std::make_unique<StageRun>(StageRun::Options{.prepare = [direct3D] { WriteWindowSystemIni(direct3D); }});
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    ASSERT_TRUE(g_SystemData.m_bReplay) << "the sample records its plays";
  }
  void TearDown() override { ResetPlaySession(); }
  // A play frame at a time until the play phase, from a restart's captions.
  void ReachPlayAgain() { ASSERT_TRUE(run->ReachPlay()) << run->Log(); }
  // The stage after each of kFrames play frames, with the keys given or with none.
  PlayTrace::Loop PlayFrames(bool withKeys) {
    PlayTrace trace;
    for (int frame = 0; frame < kFrames; ++frame) {
      run->Frames(1, withKeys ? Keys(frame) : std::vector<int>{});
      trace.Take(run->Stage());
    }
    return trace.Loops().back();
  }
  void PlayBackFromTheFile() {
    GameSession().m_strStageFile = kReplayFile;
    GameSession().m_nTitleSel = TITLE_REPLAY;
    run->Scene()->RestartReplay();
    ReachPlayAgain();
  }
  std::unique_ptr<StageRun> run;
};

TEST_P(ReplayIdentity, APlayedBackAttemptShowsTheStateOfItsRecordingInEveryFrame) {
  // A fresh attempt, recorded from its first frame.
  GameSession().m_PlayData.RestoreRestartPoint(1, GameSession().m_nPlayMode, g_bDirectStart);
  run->Scene()->SetupStage(true, false);
  ReachPlayAgain();
  const PlayTrace::Loop live = PlayFrames(true);
  ASSERT_EQ(live.size(), static_cast<std::size_t>(kFrames));
  ASSERT_FALSE(GameSession().m_Replay.m_vecValueA.empty());
  std::filesystem::create_directories("user_data/rpl4");
  ASSERT_TRUE(GameSession().m_Replay.SaveFile(kReplayFile, GameSession().m_StageData, GameSession().m_StageDataLoaded,
                                              GameSession().m_PlayDataStageStart));

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "played back" : "played back again");
    PlayBackFromTheFile();
    EXPECT_EQ(GameSession().m_nReplayPlayVer, kDataVersion)
        << "the play-back follows the version rules of its file's data";
    EXPECT_EQ(PlayTrace::FirstDifference(live, PlayFrames(false)), "");
  }

  // Another seed: the same input no longer gives the same stage.
  GameSession().m_Replay.m_nSeed += 1;
  ASSERT_TRUE(GameSession().m_Replay.SaveFile(kReplayFile, GameSession().m_StageData, GameSession().m_StageDataLoaded,
                                              GameSession().m_PlayDataStageStart));
  PlayBackFromTheFile();
  EXPECT_NE(PlayTrace::FirstDifference(live, PlayFrames(false)), "");

  // Back to live play: no replay's version rules.
  GameSession().m_nTitleSel = 0;
  run->Scene()->SetupStage(true, false);
  EXPECT_EQ(GameSession().m_nReplayPlayVer, 0);
}

// F2 before any restart: the previous attempt is empty; the buzzer once in 60 frames, no request.
TEST_P(ReplayIdentity, SavingAnEmptyRecordingOnlySoundsTheBuzzer) {
  ASSERT_TRUE(GameSession().m_Replay2.m_vecValueA.empty());
  const auto files = [] {
    std::error_code error;
    const auto folder = std::filesystem::directory_iterator("user_data/rpl4", error);
    return error ? 0 : std::distance(std::filesystem::begin(folder), std::filesystem::end(folder));
  };
  const auto filesBefore = files();
  const std::size_t before = run->SoundsPlayed().size();
  run->Hold(SDL_SCANCODE_F2);
  run->Frames(90);
  run->Release(SDL_SCANCODE_F2);
  int buzzers = 0;
  for (std::size_t i = before; i < run->SoundsPlayed().size(); ++i) buzzers += run->SoundsPlayed()[i] == SE_BUZZER;
  EXPECT_EQ(buzzers, 2) << "at the first frame and 60 frames later";
  EXPECT_EQ(files(), filesBefore) << "nothing written";
}

// A replay whose file is gone when it starts again fades out to the title instead of waiting on
// a stage it could not build.
TEST(ReplayRestart, AReplayWhoseFileIsGoneReturnsToTheTitle) {
  StageRun run;
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  run.Frames(20, {kRight});
  std::filesystem::create_directories("user_data/rpl4");
  ASSERT_TRUE(GameSession().m_Replay.SaveFile(kReplayFile, GameSession().m_StageData, GameSession().m_StageDataLoaded,
                                              GameSession().m_PlayDataStageStart));
  GameSession().m_strStageFile = kReplayFile;
  GameSession().m_nTitleSel = TITLE_REPLAY;
  run.Scene()->RestartReplay();
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  std::filesystem::remove(kReplayFile);
  run.Scene()->RestartReplay();
  EXPECT_TRUE(run.RunUntil([] { return cSceneManager::m_nScene == SCENE_TITLE; }, 300)) << run.Log();
  ASSERT_FALSE(run.Boxes().empty());
  EXPECT_NE(run.Boxes().front().find("identity.rpl4_912"), std::string::npos) << "the file is named";
}

// A fresh entry of a stage records afresh: the recordings of an earlier play are gone, so F2 cannot
// save another game's attempt. A replay keeps the recording it plays.
TEST(ReplayEntry, AFreshEntryEmptiesBothRecordingsButAReplayKeepsItsOwn) {
  StageRun run;
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  run.Frames(10, {kRight});
  for (const int titleSel : {static_cast<int>(TITLE_FREE), static_cast<int>(TITLE_REPLAY)}) {
    GameSession().m_nTitleSel = titleSel;
    GameSession().m_Replay2 = GameSession().m_Replay;
    ASSERT_FALSE(GameSession().m_Replay.m_vecValueA.empty());
    run.Scene()->ResetForNewStage();
    const bool kept = titleSel == TITLE_REPLAY;
    EXPECT_EQ(GameSession().m_Replay.m_vecValueA.empty(), !kept) << titleSel;
    EXPECT_EQ(GameSession().m_Replay2.m_vecValueA.empty(), !kept) << titleSel;
    if (!kept) run.Frames(10, {kRight});  // recorded again for the replay's row
  }
}

// At the result of a cleared attempt, F1 saves that attempt and F2 the one before, each through
// the save dialog offering the stage's default name; the files hold their attempts' input.
TEST(ReplaySaveKeys, AtTheResultF1SavesTheClearingAttemptAndF2TheOneBefore) {
  StageRun run;
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  run.Frames(30, {kRight});
  GameSession().m_PlayData.RestoreRestartPoint(1, GameSession().m_nPlayMode, g_bDirectStart);
  run.Scene()->SetupStage(true, false);
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  run.Frames(20, {kLeft});
  run.Scene()->m_Stage.Outcome().m_nStageEnd = STAGEEND_CLEAR;
  run.Frames(1);
  ASSERT_EQ(run.Phase(), PLAYPHASE_RESULT);
  const cReplay clearing = GameSession().m_Replay, before = GameSession().m_Replay2;
  ASSERT_FALSE(clearing.m_vecValueA.empty());
  ASSERT_FALSE(before.m_vecValueA.empty());
  ASSERT_NE(clearing.m_vecValueA, before.m_vecValueA) << "right, then left";

  std::filesystem::create_directories("user_data/rpl4");
  struct Row {
    int key;
    const char* file;
    const cReplay& attempt;
  } rows[] = {{SDL_SCANCODE_F1, "user_data/rpl4/clearing.rpl4_912", clearing},
              {SDL_SCANCODE_F2, "user_data/rpl4/before.rpl4_912", before}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    std::string offered;
    plat::QueueFileDialogScript([&r, &offered](const plat::FileDialogRequest& request, std::string& path) {
      offered = request.proposedName;
      path = std::filesystem::absolute(r.file).string();
      return true;
    });
    run.Frames(1, {r.key});
    EXPECT_NE(offered.find("Stage1__"), std::string::npos) << offered;
    cStageData stage, settings;
    cSaveData play;
    cReplay saved;
    ASSERT_TRUE(saved.LoadFile(r.file, stage, settings, play));
    EXPECT_EQ(saved.m_nSeed, r.attempt.m_nSeed);
    EXPECT_EQ(saved.m_vecValueA, r.attempt.m_vecValueA);
    EXPECT_EQ(saved.m_vecRunA, r.attempt.m_vecRunA);
    EXPECT_EQ(saved.m_vecValueB, r.attempt.m_vecValueB);
    EXPECT_EQ(saved.m_vecRunB, r.attempt.m_vecRunB);
    run.Frames(2);
  }
  EXPECT_EQ(run.Phase(), PLAYPHASE_RESULT) << "the result goes on";
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplayIdentity, ::testing::Values(Mode{"Direct3D32", 1}, Mode{"DirectDraw32", 0}),
                         [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace replayidentity
