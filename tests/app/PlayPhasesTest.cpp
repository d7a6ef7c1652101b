// The play scene's phase machine on the sample's first stage: lives, the result's wait, the pause menu's entries by play mode, where a death leads, the time limit and the block effects.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "data/records/BlockData.h"
#include "data/records/WorldMapData.h"
#include "data/records/WorldMapNode.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace {

// A started stage in main play; settings changed through `change` take effect by a new set-up.
class PlayPhases : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<StageRun>();
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
  }
  // Changes the stage as loaded and sets it up again, as a retry does.
  void Restage(const std::function<void(cStageData&)>& change) {
    change(GameSession().m_StageDataLoaded);
    run->Scene()->SetupStage(true, false);
    run->Scene()->m_nPhase = PLAYPHASE_PLAY;
  }
  // Kills the hero as the play step does.
  void KillHero() { run->Stage().KillChara(run->Hero()); }
  // A story play begun from the world map rather than from a start file.
  static void PlayAsStory() {
    g_bDirectStart = 0;
    GameSession().m_nPlayMode = PLAYMODE_STORY;
  }
  std::unique_ptr<StageRun> run;
};

TEST(PlaySceneLives, TakeLifeCountsDownUnlessUnlimitedOrDirect) {
  struct Case {
    int direct;
    int lives;
    bool taken;
    int after;
  } cases[] = {{0, 3, true, 2}, {0, 1, true, 0}, {0, 0, false, 0}, {0, 999999, true, 999999}, {1, 0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direct << " " << c.lives);
    g_bDirectStart = c.direct;
    cSaveData play;
    play.m_nLives = c.lives;
    EXPECT_EQ(cStageScene::TakeLife(play), c.taken);
    EXPECT_EQ(play.m_nLives, c.after);
  }
  g_bDirectStart = 0;
}

TEST_F(PlayPhases, TheResultTakesButton1FromItsFiftiethFrame) {
  Restage([](cStageData& s) { s.m_bClearPicture = 1; });
  run->Scene()->m_Stage.Outcome().m_nStageEnd = STAGEEND_CLEAR;
  run->Frames(1);
  ASSERT_EQ(run->Phase(), PLAYPHASE_RESULT);
  // Button 1 pressed anew every other frame: a held button counts only on its first frame.
  int frames = 0;
  while (run->Phase() == PLAYPHASE_RESULT && frames < 100) {
    ++frames;
    run->Frames(1, frames % 2 == 1 ? std::vector<int>{kButton1} : std::vector<int>{});
  }
  EXPECT_EQ(run->Phase(), PLAYPHASE_FADEOUT);
  EXPECT_EQ(frames, 51) << "the clear caption counts 4 a frame up to 200";
}

TEST_F(PlayPhases, ThePauseMenuOffersEntriesByPlayMode) {
  struct Case {
    int mode;
    int retry, giveUp;  // system data switches of the mode
    bool marked;        // story: the stage's progress flag; challenge: the stage cleared before
    int enabled[4];
  } cases[] = {
      {PLAYMODE_FREE, 1, 1, false, {1, 1, 1, 0}},     {PLAYMODE_STORY, 1, 1, true, {1, 1, 1, 1}},
      {PLAYMODE_STORY, 1, 1, false, {1, 1, 0, 0}},    {PLAYMODE_STORY, 0, 0, true, {1, 1, 0, 0}},
      {PLAYMODE_CHALLENGE, 1, 1, true, {1, 1, 1, 0}}, {PLAYMODE_CHALLENGE, 1, 1, false, {1, 1, 0, 0}},
      {PLAYMODE_CHALLENGE, 0, 1, true, {1, 1, 0, 0}},
  };
  g_bDirectStart = 0;
  // The stage played is an entry of a node added to the world map for this test.
  g_WorldMap.m_vecNode.emplace_back();
  g_WorldMap.m_vecNode.back().m_vecEntry.assign(1, cStageEntry());
  g_WorldMap.m_vecNode.back().m_vecEntry[0].m_nClearFlag = 7;
  GameSession().m_PlayData.m_StageEntry = StageEntryRef{static_cast<int>(g_WorldMap.m_vecNode.size()) - 1, 0};
  GameSession().m_PlayData.m_nStageNo = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << (c.marked ? " marked" : ""));
    GameSession().m_nPlayMode = c.mode;
    g_SystemData.m_bStoryPauseRetry = g_SystemData.m_bChallengePauseRetry = c.retry;
    g_SystemData.m_bStoryPauseMap = c.giveUp;
    GameSession().m_PlayData.m_MapProgress.at(7) = c.marked;
    GameSession().m_PlayData.m_StageClear.at(0).m_bCleared = c.marked;
    run->Frames(1, {kSpace});
    ASSERT_EQ(run->Phase(), PLAYPHASE_PAUSE);
    run->Frames(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(run->Scene()->m_vecPauseMenu[i].m_bEnable, c.enabled[i]) << i;
    run->Frames(1, {SDL_SCANCODE_X});
    run->Frames(1);
    ASSERT_EQ(run->Phase(), PLAYPHASE_PLAY);
  }
  GameSession().m_PlayData.m_StageEntry = StageEntryRef{};
  g_WorldMap.m_vecNode.pop_back();
}

TEST_F(PlayPhases, ADeathRetriesWhileALifeIsLeftThenTheGameIsOver) {
  PlayAsStory();
  g_SystemData.m_bStoryContinue = 0;
  GameSession().m_PlayData.m_nLives = 1;
  KillHero();
  ASSERT_TRUE(run->RunUntil([&] { return run->Phase() == PLAYPHASE_CAPTION; }, 120));
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 0);
  EXPECT_FALSE(run->Hero().m_bDead) << "the stage was set up again";
  ASSERT_TRUE(run->ReachPlay(400));
  KillHero();
  ASSERT_TRUE(run->RunUntil([&] { return run->Phase() == PLAYPHASE_GAMEOVER; }, 120));
  run->Frames(1, {kButton1});
  EXPECT_EQ(run->Phase(), PLAYPHASE_FADEOUT);
  EXPECT_EQ(cSceneManager::m_nNextScene, SCENE_TITLE);
}

TEST_F(PlayPhases, WithTheContinueMenuADeathAsksToRetryOrLeave) {
  PlayAsStory();
  g_SystemData.m_bStoryContinue = 1;
  GameSession().m_PlayData.m_nLives = 2;
  KillHero();
  ASSERT_TRUE(run->RunUntil([&] { return run->Phase() == PLAYPHASE_CONTINUE; }, 120));
  run->Frames(1);
  run->Frames(1, {kButton1});
  EXPECT_EQ(run->Phase(), PLAYPHASE_CAPTION) << "line 0 retries";
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 1);
}

TEST_F(PlayPhases, LeavingForTheMapFromTheContinueMenuSetsTheGiveUpMark) {
  PlayAsStory();
  g_SystemData.m_bStoryContinue = 1;
  GameSession().m_PlayData.m_nLives = 2;
  GameSession().m_PlayData.m_nMapValue2 = 0;
  KillHero();
  ASSERT_TRUE(run->RunUntil([&] { return run->Phase() == PLAYPHASE_CONTINUE; }, 120));
  run->Frames(1);
  run->Frames(1, {SDL_SCANCODE_DOWN});
  run->Frames(1, {kButton1});
  EXPECT_EQ(run->Phase(), PLAYPHASE_FADEOUT) << "line 1 leaves for the map";
  EXPECT_EQ(cSceneManager::m_nNextScene, SCENE_WORLDMAP);
  EXPECT_EQ(GameSession().m_PlayData.m_nMapValue2, 1) << "the map puts the hero back where he came from";
}

TEST_F(PlayPhases, TheTimeLimitCountsOncePerSixtyFramesAtAnyStepCount) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    Restage([level](cStageData& s) {
      s.m_bTimeLimit = 1;
      s.m_nTimeLimit = 5;
      s.m_nHitLevel = level;
    });
    ASSERT_EQ(GameSession().m_StageData.m_nStepsPerFrame, level);
    EXPECT_EQ(run->Scene()->m_Stage.TimeLimit().m_nTimeLeft, 5);
    run->Frames(59);
    EXPECT_EQ(run->Scene()->m_Stage.TimeLimit().m_nTimeLeft, 5);
    run->Frames(1);
    EXPECT_EQ(run->Scene()->m_Stage.TimeLimit().m_nTimeLeft, 4);
    run->Frames(60);
    EXPECT_EQ(run->Scene()->m_Stage.TimeLimit().m_nTimeLeft, 3);
  }
  run->Frames(180);
  EXPECT_EQ(run->Scene()->m_Stage.TimeLimit().m_nTimeLeft, 0);
  EXPECT_TRUE(run->Hero().m_bDead) << "time up kills the hero";
}

TEST_F(PlayPhases, TheBlockUnderTheHeroActsByItsEffect) {
  cPlayer& hero = run->Hero();
  // The floor cell under the hero's feet.
  cMapBlock& floor =
      run->Stage().GetMapCell(static_cast<int>(hero.m_dX + 8) / 32, static_cast<int>(hero.m_dBottom + 1) / 32);
  ASSERT_NE(floor.m_cHit, 0);

  floor.m_cEffect = BLOCKFX_JUMP;
  floor.m_nEffectValue = 4;
  // Standing still, the feet meet the floor every few logic steps: the block acts on the next meeting.
  EXPECT_TRUE(run->RunUntil([&] { return hero.m_dSpeedY < 0.0; }, 10)) << "a jump block throws the hero up";
  const auto& sounds = run->SoundsPlayed();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), 10), sounds.end());
  floor.m_cEffect = BLOCKFX_NONE;
  ASSERT_TRUE(run->RunUntil([&] { return hero.IsOnFloor() && hero.m_dSpeedY == 0.0; }, 200));

  floor.m_cEffect = BLOCKFX_NOJUMP;
  EXPECT_TRUE(run->RunUntil([&] { return hero.m_bOnActingBlock == 1; }, 10));
  floor.m_cEffect = BLOCKFX_SPEED;
  floor.m_nEffectValue = 50;
  EXPECT_TRUE(run->RunUntil([&] { return hero.m_nBlockEffect == BLOCKFX_SPEED; }, 10));
  EXPECT_EQ(hero.m_bOnActingBlock, 0);
  EXPECT_EQ(hero.m_nBlockEffect, BLOCKFX_SPEED);
  EXPECT_DOUBLE_EQ(hero.m_dBlockEffectValue, 0.5);

  for (int kind : {BLOCKFX_LEFT, BLOCKFX_RIGHT}) {
    floor.m_cEffect = static_cast<std::int8_t>(kind);
    floor.m_nEffectValue = 20;
    const double x = hero.m_dX;
    run->Frames(3);
    if (kind == BLOCKFX_LEFT)
      EXPECT_LT(hero.m_dX, x) << "a left block carries the hero left";
    else
      EXPECT_GT(hero.m_dX, x) << "a right block carries the hero right";
  }
}

}  // namespace
