// Lives through a play in whole runs of the sample game: a new game's lives on the world map and
// in its stages, a miss with the continue menu, a clear saved with the lives it left, the
// lives-carry switch, a challenge world and a free play of counted lives, a story slot carrying any
// life count through a stage's extend, and damaged life counts at a stage's start.
#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "StoryRun.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/WorldMapData.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "data/user/StorySlot.h"
#include "scene/SceneManager.h"
#include "scene/StageSelectScene.h"
#include "scene/TitleScene.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/GameRun.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"
#include "support/TitleMenu.h"

namespace playlives {
namespace {

using namespace storyrun;

constexpr int kStartingLives = 3;
constexpr int kDown = SDL_SCANCODE_DOWN;

// The play mode's lives counted from 3, with the switches a case asks for.
void CountLives(cSystemData& system, int playMode) {
  system.m_vecInitialLives[static_cast<std::size_t>(playMode)] = kStartingLives;
  system.m_vecUnlimitedLives[static_cast<std::size_t>(playMode)] = 0;
}

// The hero killed in main play, then frames until the scene has settled the miss.
void Miss(GameRun& run) {
  ASSERT_TRUE(run.RunUntil(PlayRuns)) << run.Log();
  cStageScene& play = *PlayNow();
  ASSERT_FALSE(play.m_Stage.Players().empty());
  play.m_Stage.KillChara(play.m_Stage.Players()[0]);
  ASSERT_TRUE(run.RunUntil([] { return !PlayNow() || PlayNow()->m_nPhase != PLAYPHASE_PLAY; })) << run.Log();
}

TEST(PlayLives, AStoryPlaysEachStageWithTheLivesTheMapShowedAndSavesWhatIsLeft) {
  for (const int carry : {1, 0}) {
    SCOPED_TRACE(carry ? "the lives carried from stage to stage" : "each stage with the starting lives");
    GameRun run([carry] {
      ASSERT_TRUE(ChangeSystemData([carry](cSystemData& system) {
        CountLives(system, PLAYMODE_STORY);
        system.m_bStoryKeepLives = carry;
        system.m_bStoryContinue = 1;
      }));
    });
    ASSERT_NO_FATAL_FAILURE(NewGameToMap(run));
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, 2) << "the map: three lives, none in play yet";

    for (int i = 0; i < 4; ++i) run.Tap(kRight);  // onto stage 1, which asks at once
    ASSERT_NO_FATAL_FAILURE(PlayStageHere(run));
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, 2) << "stage 1's status bar: one of the three in play";
    ASSERT_NO_FATAL_FAILURE(ClearThePlay(run));
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, 2) << "the map after a clear without a miss";
    cSaveData slot;
    ASSERT_TRUE(slot.LoadFromFile(MakeStorySlotPath(0).c_str()));
    EXPECT_EQ(slot.m_nLives, 2) << "slot 01, saved automatically";

    // Round the bend to stage 2, which may be walked onto before it is played.
    for (const int key : {kRight, kRight, kRight, kDown, kDown, kDown, kRight, kRight, kRight}) run.Tap(key);
    ASSERT_NO_FATAL_FAILURE(PlayStageHere(run));
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, 2) << "the two left carried, or three afresh, one in play";
    ASSERT_NO_FATAL_FAILURE(Miss(run));
    EXPECT_EQ(PlayNow()->m_nPhase, PLAYPHASE_CONTINUE);
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, 1);
    run.Tap(kDown);  // "マップへ戻る"
    run.Tap(kButton1);
    ASSERT_TRUE(run.RunUntil(MapTakesKeys)) << run.Log();
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, 1) << "the map after the miss";

    // The retreat put the hero off the stage: one step back on and the question again.
    run.Tap(kRight);
    ASSERT_NO_FATAL_FAILURE(PlayStageHere(run));
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, carry ? 1 : 2);
  }
}

TEST(PlayLives, AChallengeWorldStartsWithTheChallengeLivesAndKeepsWhatIsLeftInItsFile) {
  GameRun run([] {
    ASSERT_TRUE(ChangeSystemData([](cSystemData& system) {
      CountLives(system, PLAYMODE_CHALLENGE);
      system.m_vecTitleMenu[TITLE_CHALLENGE].m_bEnable = 1;
    }));
  });
  const auto listTakesKeys = [] {
    const cScene* list = g_SceneManager.GetScene(SCENE_STAGESELECT);
    return list && list->m_nPhase == 1;
  };
  ASSERT_TRUE(ChooseTitleEntry(run, TITLE_CHALLENGE)) << run.Log();
  for (const int lost : {1, 0}) {
    SCOPED_TRACE(lost ? "a world played with a miss" : "the world again");
    ASSERT_TRUE(run.RunUntil(listTakesKeys)) << run.Log();
    run.Tap(kButton1);  // world 1
    ASSERT_TRUE(run.RunUntil(PlayRuns, 900)) << run.Log();
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, 2);
    if (lost) {
      ASSERT_NO_FATAL_FAILURE(Miss(run));
      EXPECT_EQ(PlayNow()->m_nPhase, PLAYPHASE_CAPTION) << "a challenge offers no continue menu";
      EXPECT_EQ(GameSession().m_PlayData.m_nLives, 1);
      ASSERT_TRUE(run.RunUntil(PlayRuns)) << run.Log();
    }
    PlayNow()->m_Stage.Outcome().m_nStageEnd = STAGEEND_CLEAR;
    for (int i = 0; i < 400 && PlayNow(); ++i) run.Tap(kButton1);
    ASSERT_TRUE(run.RunUntil(listTakesKeys)) << run.Log();
    cSaveData saved;
    ASSERT_TRUE(saved.LoadFromFile(g_PathTable[PATH_CHALLENGE]));
    EXPECT_EQ(saved.m_nLives, lost ? 1 : 2);
  }
}

TEST(PlayLives, AFreePlayOfCountedLivesStartsEachPlayOfItsFileWithThem) {
  StageRun run(
      StageRun::Options{.fromTitle = true, .prepare = [] {
                          ASSERT_TRUE(ChangeSystemData([](cSystemData& system) { CountLives(system, PLAYMODE_FREE); }));
                        }});
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 2);
  run.Stage().KillChara(run.Hero());
  ASSERT_TRUE(run.RunUntil([&] { return run.Phase() == PLAYPHASE_CAPTION; })) << run.Log();
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 1);
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  // A clear of a file outside a series plays the file again, as a fresh play.
  run.Stage().Outcome().m_nStageEnd = STAGEEND_CLEAR;
  for (int i = 0; i < 400 && run.Phase() != PLAYPHASE_FADEOUT; ++i) {
    run.Frames(1, {kButton1});
    run.Frames(1);
  }
  ASSERT_TRUE(run.RunUntil([&] { return run.Phase() == PLAYPHASE_CAPTION; })) << run.Log();
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 2);
}

// A story continued from a slot whose carried-over lives are anything a damaged or hand-edited
// file may hold: the stage plays with them, its clear gives an extend that never lowers the count (150 stays 150),
// and the slot saves what is left, without overflow (the sanitizer build stops at one).
TEST(PlayLives, AStorySlotOfAnyCarriedLifeCountPlaysAnExtendAndSaves) {
  constexpr int kLivesGroup = 23;
  const struct {
    int saved, afterExtend;
  } cases[] = {{0, 1},
               {-5, -4},
               {150, 150},
               {SAVE_UNLIMITED_LIVES, SAVE_UNLIMITED_LIVES},
               {INT_MAX - 1, INT_MAX - 1},
               {INT_MAX, INT_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    GameRun run([] {
      ASSERT_TRUE(ChangeSystemData([](cSystemData& system) {
        CountLives(system, PLAYMODE_STORY);
        system.m_bStoryKeepLives = 1;
        system.m_bExtendByScore = 1;
        system.m_nExtendScore = 100;
        system.m_vecCarryOver.assign(SAVE_CARRYGROUP_COUNT, 0);
        system.m_vecCarryOver[kLivesGroup] = 1;
      }));
      ChangeStageFile("data/stg4/Stage1.stg4_912", [](cStageData& stage) { stage.m_bRestoreCarryOver = 1; });
    });
    ASSERT_TRUE(run.Started()) << run.Log();
    cSaveData slot;
    slot.Reset(g_SystemData.m_nStageCount);
    slot.m_nMapX = g_WorldMap.m_nStartX;
    slot.m_nMapY = g_WorldMap.m_nStartY;
    slot.m_nLives2 = slot.m_nLives = c.saved;
    slot.m_nSaveSlot = 0;
    slot.m_bAutoSave = 1;
    slot.m_bCarryOver = 1;
    slot.m_SaveChara.resize(1);
    slot.m_SaveChara[0].m_nValue4 = c.saved;
    slot.m_CarryStored[kLivesGroup] = 1;
    ASSERT_EQ(slot.SaveStorySlot(0), 1);

    ASSERT_TRUE(ChooseTitleEntry(run, TITLE_CONTINUE)) << run.Log();
    run.Tap(kButton1);  // slot 01
    ASSERT_TRUE(run.RunUntil(MapTakesKeys)) << run.Log();
    for (int i = 0; i < 4; ++i) run.Tap(kRight);  // onto stage 1, which asks at once
    ASSERT_NO_FATAL_FAILURE(PlayStageHere(run));
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, c.saved) << "carried into the stage";
    GameSession().m_PlayData.m_nScore = 100;  // one step of the extend
    ASSERT_NO_FATAL_FAILURE(ClearThePlay(run));
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, c.afterExtend);
    cSaveData saved;
    ASSERT_TRUE(saved.LoadFromFile(MakeStorySlotPath(0).c_str()));
    EXPECT_EQ(saved.m_nLives, c.afterExtend) << "slot 01, saved automatically";
  }
}

TEST(PlayLives, ADamagedLifeCountAtStartNeitherGoesNegativeNorOverflows) {
  StageRun run;
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.ReachPlay()) << run.Log();
  // A story stage entered from the map, as the scene enters it: the count reset, a life taken.
  g_bDirectStart = 0;
  GameSession().m_nPlayMode = PLAYMODE_STORY;
  const struct {
    int atStart, left;
  } cases[] = {{3, 2},
               {1, 0},
               {0, 0},
               {-3, 0},
               {INT_MIN, 0},
               {SAVE_UNLIMITED_LIVES, SAVE_UNLIMITED_LIVES},
               {INT_MAX, INT_MAX - 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.atStart);
    GameSession().m_PlayData.m_nLives = 5;  // what the play before left
    GameSession().m_PlayData.m_nLives2 = c.atStart;
    run.Scene()->ResetForNewStage();
    cStageScene::TakeLife(GameSession().m_PlayData);
    EXPECT_EQ(GameSession().m_PlayData.m_nLives, c.left);
  }
  // None left: a miss ends the game, and the count stays at 0.
  GameSession().m_PlayData.m_nLives = 0;
  g_SystemData.m_bStoryContinue = 0;
  run.Scene()->m_nPhase = PLAYPHASE_PLAY;
  run.Stage().KillChara(run.Hero());
  ASSERT_TRUE(run.RunUntil([&] { return run.Phase() == PLAYPHASE_GAMEOVER; })) << run.Log();
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 0);
}

}  // namespace
}  // namespace playlives
