// Stages built from the sample's first stage and played side by side in one process, in play scenes of their own or as bare stage objects with no scene at all: nothing of one reaches the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/BareStage.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "shell/Input.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/RecordingMusic.h"
#include "support/StageRun.h"
#include "support/StageState.h"
#include "support/WorkDir.h"

namespace {

constexpr unsigned kStagesSeed = 4242;

// Play scenes of their own beside the one the game runs, each entered as a retry of the stage
// the game loaded, so that entering loads nothing the running scene holds.
class TwoStages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Started()) << run.Log();
    ASSERT_TRUE(run.ReachPlay()) << run.Log();
    cSceneManager::m_nPrevScene = SCENE_PLAY;
    for (auto& scene : scenes) {
      scene = std::make_unique<cStageScene>(g_SceneManager.Session());
      for (int frame = 0; frame < 300 && scene->m_nPhase != PLAYPHASE_PLAY; ++frame) scene->Run();
      ASSERT_EQ(scene->m_nPhase, PLAYPHASE_PLAY);
      // The set-up seeds each stage with the clock; the test gives them one seed.
      scene->m_Stage.Random().Seed(kStagesSeed);
    }
  }

  // One frame: the keys read as the game reads them, then each scene's frame.
  void Frame(const std::vector<int>& held) {
    run.Frames(1, held);
    for (auto& scene : scenes) scene->Run();
  }

  StageRun run;
  std::unique_ptr<cStageScene> scenes[3];
};

TEST_F(TwoStages, TheSameKeysGiveTheSameStagesAndAKeyHeldInOneChangesOnlyThatOne) {
  const double startX = scenes[0]->m_Stage.Players()[0].m_dX;
  double farthest = startX;
  for (int frame = 0; frame < 600; ++frame) {
    // Right now and then, a jump every so often: the hero meets walkers and gaps.
    std::vector<int> held;
    if (frame % 90 < 40) held.push_back(kRight);
    if (frame % 120 < 20) held.push_back(kButton1);
    Frame(held);
    farthest = std::max(farthest, scenes[0]->m_Stage.Players()[0].m_dX);
  }
  ASSERT_GT(farthest, startX + 100) << "the hero went places";
  const StageState first(scenes[0]->m_Stage);
  EXPECT_EQ(first.FirstDifference(StageState(scenes[1]->m_Stage)), "");
  EXPECT_EQ(first.FirstDifference(StageState(scenes[2]->m_Stage)), "");

  // The second and third heroes read a record of their own on which nothing is held: only the
  // first hero walks on.
  cInput still;
  for (int i : {1, 2}) scenes[i]->m_Stage.Players()[0].m_lpInput = &still;
  const double heroX = scenes[1]->m_Stage.Players()[0].m_dX;
  for (int frame = 0; frame < 60; ++frame) Frame({kRight});
  EXPECT_GT(scenes[0]->m_Stage.Players()[0].m_dX, heroX + 30);
  EXPECT_EQ(scenes[1]->m_Stage.Players()[0].m_dX, heroX);
  EXPECT_NE(StageState(scenes[0]->m_Stage).FirstDifference(StageState(scenes[1]->m_Stage)), "");
  EXPECT_EQ(StageState(scenes[1]->m_Stage).FirstDifference(StageState(scenes[2]->m_Stage)), "");
}

// Bare stages on the sample's first stage, each test on a fresh application session.
class TwoBareStages : public PlaySessionTest {};

// Three stages with no game, scene, window or fixed pictures behind them, each in a session of its
// own and loaded through one more: the same words give the same stages and the same play data, a
// direction held for one moves only him, and the music one asks for is his session's alone.
TEST_F(TwoBareStages, TheSameKeysGiveTheSameStagesAndAKeyHeldInOneChangesOnlyThatOne) {
  ScopedWorkDir dir;
  cPlaySession loaded;
  LoadSampleFirstStage(loaded);
  EXPECT_TRUE(GameSession().m_StageData.m_vecChara.empty()) << "the stage went into the session it was loaded into";
  EXPECT_EQ(GameSession().m_lpStagePalette, NoStagePalette());
  const PlayDataState application(GameSession().m_PlayData);
  std::unique_ptr<BareStage> stages[3];
  for (auto& stage : stages) stage = std::make_unique<BareStage>(static_cast<int>(kStagesSeed), cSaveData(), loaded);
  auto hero = [&](int i) -> cPlayer& { return *stages[i]->Stage().Hero(); };
  const double startX = hero(0).m_dX;
  double farthest = startX;
  for (int frame = 0; frame < 600; ++frame) {
    // Right with a jump now and then and a shot every eighth frame (buttons 1 and 3), then back to
    // the left: the hero meets walkers, shoots some and lives.
    const std::int16_t direction = frame < 360 ? INPUT_RIGHT : INPUT_LEFT;
    const std::int16_t buttons = (frame % 45 < 12 ? 1 : 0) | (frame % 8 == 0 ? 4 : 0);
    for (auto& stage : stages) stage->Frame(direction, buttons);
    farthest = std::max(farthest, hero(0).m_dX);
  }
  ASSERT_GT(farthest, startX + 100) << "the hero went places";
  ASSERT_EQ(hero(0).m_bDead, 0) << "and lives";
  EXPECT_GT(stages[0]->Stage().PlayData().m_nScore, 0) << "the heroes scored";
  const SessionState first(stages[0]->Stage());
  EXPECT_EQ(first.FirstDifference(SessionState(stages[1]->Stage())), "");
  EXPECT_EQ(first.FirstDifference(SessionState(stages[2]->Stage())), "");
  EXPECT_EQ(PlayDataState(GameSession().m_PlayData).FirstDifference(application), "")
      << "the application's session is nobody's here";

  const double heroX = hero(1).m_dX;
  for (int frame = 0; frame < 60; ++frame) {
    stages[0]->Frame(INPUT_RIGHT, 0);
    for (int i : {1, 2}) stages[i]->Frame(0, 0);
  }
  EXPECT_GT(hero(0).m_dX, heroX + 30);
  EXPECT_EQ(hero(1).m_dX, heroX);
  EXPECT_NE(StageState(stages[0]->Stage()).FirstDifference(StageState(stages[1]->Stage())), "");
  EXPECT_EQ(StageState(stages[1]->Stage()).FirstDifference(StageState(stages[2]->Stage())), "");

  RecordingMusic music;
  const ScopedMusicTarget target(music);
  const int bgm = stages[0]->Stage().Data().m_nBgm;
  ASSERT_GT(bgm, 0) << "the stage has music";
  // No music yet anywhere: a number written anywhere but the asking stage's session would show.
  for (const cSaveData* play : {&stages[0]->Stage().PlayData(), &stages[1]->Stage().PlayData(),
                                &stages[2]->Stage().PlayData(), &GameSession().m_PlayData})
    ASSERT_EQ(play->m_nBgmNo, 0);
  stages[0]->Stage().PlayBgm(bgm, 1);
  EXPECT_EQ(music.calls.size(), 2u) << "its track set and played";
  EXPECT_EQ(stages[0]->Stage().PlayData().m_nBgmNo, bgm);
  for (int i : {1, 2}) EXPECT_EQ(stages[i]->Stage().PlayData().m_nBgmNo, 0) << i;
  EXPECT_EQ(GameSession().m_PlayData.m_nBgmNo, 0) << "the application's music is not the stage's";
}

// Two stages in sessions of their own: the shots one hero fires on a key score in his session
// alone, while the other hero stands and his session keeps its play data.
TEST_F(TwoBareStages, AShotFiredInOneStageScoresInItsSessionAlone) {
  ScopedWorkDir dir;
  LoadSampleFirstStage();
  BareStage shooter(static_cast<int>(kStagesSeed)), bystander(static_cast<int>(kStagesSeed));
  const PlayDataState bystanderAtStart(bystander.Stage().PlayData());
  const int scoreAtStart = shooter.Stage().PlayData().m_nScore;
  int frame = 0;
  for (; frame < 600 && shooter.Stage().PlayData().m_nScore == scoreAtStart; ++frame) {
    // Right with a jump now and then and a shot every eighth frame, until a shot scores.
    shooter.Frame(INPUT_RIGHT, (frame % 45 < 12 ? 1 : 0) | (frame % 8 == 0 ? 4 : 0));
    bystander.Frame(0, 0);
  }
  EXPECT_GT(shooter.Stage().PlayData().m_nScore, scoreAtStart) << "the shooter scored";
  EXPECT_EQ(PlayDataState(bystander.Stage().PlayData()).FirstDifference(bystanderAtStart), "");
}

}  // namespace
