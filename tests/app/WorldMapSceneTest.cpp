// The world map in a whole run of the sample game: which entry a node offers, walking, the
// question before a stage, the way back from a play or the menu, the lives shown, and a story
// game from the title through a cleared stage and its auto-save.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "StoryRun.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/WorldMapData.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "data/user/StorySlot.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "platform/Path.h"
#include "platform/dialogs/Dialog.h"
#include "scene/MapMenuScene.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "scene/WorldMapLayout.h"
#include "scene/WorldMapScene.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "support/GameKeys.h"
#include "support/GameRun.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace worldmaptest {
namespace {

using namespace storyrun;

cTitleScene* TitleNow() { return dynamic_cast<cTitleScene*>(g_SceneManager.GetScene(SCENE_TITLE)); }

constexpr int kStartCol = 2, kStartRow = 7;  // the sample map's start, on its road

bool Played(const GameRun& run, int sound) {
  const std::vector<int>& s = run.SoundsPlayed();
  return std::find(s.begin(), s.end(), sound) != s.end();
}

int HeroCol() { return g_MenuCursor.Cur().nCol; }
int HeroRow() { return g_MenuCursor.Cur().nRow; }

// The hero put on a cell between frames, his view following.
void PutHero(cWorldMapScene& map, int col, int row) {
  g_MenuCursor.Cur().nCol = col;
  g_MenuCursor.Cur().nRow = row;
  map.m_nViewX = col - 9;
  map.m_nViewY = row - 7;
  map.FindHere();
}

// A node of one entry at a cell off the sample's nodes, added for a case.
cStageEntry& AddNode(int col, int row) {
  cWorldNode node;
  node.m_nX = col;
  node.m_nY = row;
  node.m_vecEntry.assign(1, cStageEntry());
  node.m_vecEntry[0].m_strStagePath = "data\\stg4\\Stage1.stg4";
  g_WorldMap.m_vecNode.push_back(node);
  return g_WorldMap.m_vecNode.back().m_vecEntry[0];
}

TEST(WorldMapScene, AnEntryIsAvailableWhenItsStageItsVariableAndTheTotalScoreAllow) {
  GameRun run;
  NewGameToMap(run);
  struct Case {
    const char* name;
    int needFlag, var, value, compare, needScore;
    bool available;
  } cases[] = {
      {"nothing asked", 0, 0, 0, 0, 0, true},
      {"required stage cleared", 4, 0, 0, 0, 0, true},
      {"required stage open", 5, 0, 0, 0, 0, false},
      {"required stage past the flags", 5000, 0, 0, 0, 0, false},
      {"required stage negative", -3, 0, 0, 0, 0, false},
      {"= holds", 0, 10, 6, 0, 0, true},
      {"= fails", 0, 10, 5, 0, 0, false},
      {"!= holds", 0, 10, 5, 1, 0, true},
      {"!= fails", 0, 10, 6, 1, 0, false},
      {">= holds", 0, 10, 6, 2, 0, true},
      {">= fails", 0, 10, 7, 2, 0, false},
      {"<= holds", 0, 10, 6, 3, 0, true},
      {"<= fails", 0, 10, 5, 3, 0, false},
      {"> fails", 0, 10, 6, 4, 0, false},
      {"> holds", 0, 10, 5, 4, 0, true},
      {"< holds", 0, 10, 7, 5, 0, true},
      {"< fails", 0, 10, 6, 5, 0, false},
      {"multiple of a negative holds", 0, 11, 3, 6, 0, true},
      {"multiple of 0 holds", 0, 11, 0, 6, 0, true},
      {"multiple fails", 0, 11, 4, 6, 0, false},
      {"not multiple holds", 0, 11, 4, 7, 0, true},
      {"not multiple fails", 0, 11, 3, 7, 0, false},
      {"not multiple of 0 fails", 0, 11, 0, 7, 0, false},
      {"unknown operator fails", 0, 10, 6, 8, 0, false},
      {"variable past the list reads 0", 0, 5000, 0, 0, 0, true},
      {"variable past the list is not 6", 0, 5000, 6, 0, 0, false},
      {"total score reached", 0, 0, 0, 0, 300, true},
      {"total score short", 0, 0, 0, 0, 301, false},
  };
  GameSession().m_PlayData.m_MapProgress[4] = 1;
  GameSession().m_PlayData.m_CommonVar[10] = 6;
  GameSession().m_PlayData.m_CommonVar[11] = -6;
  GameSession().m_PlayData.m_nTotalScore = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cWorldNode node;
    node.m_vecEntry.assign(2, cStageEntry());
    cStageEntry& first = node.m_vecEntry[0];
    first.m_nNeedFlag = c.needFlag;
    first.m_nCondVar = c.var;
    first.m_nCondValue = c.value;
    first.m_nCondCompare = c.compare;
    first.m_nNeedTotalScore = c.needScore;
    node.m_vecEntry[1].m_nNeedFlag = 5;  // never available while stage 5 is open
    EXPECT_EQ(cWorldMapScene::FindAvailableEntry(&node, GameSession().m_PlayData), c.available ? &first : nullptr);
  }
  cWorldNode second;
  second.m_vecEntry.assign(2, cStageEntry());
  second.m_vecEntry[0].m_nNeedFlag = 5;
  EXPECT_EQ(cWorldMapScene::FindAvailableEntry(&second, GameSession().m_PlayData), &second.m_vecEntry[1])
      << "the first that holds";
  EXPECT_EQ(cWorldMapScene::FindAvailableEntry(nullptr, GameSession().m_PlayData), nullptr);
}

TEST(WorldMapScene, CellIndexClampsXAndYAndANegativeYGivesXAlone) {
  GameRun run;
  NewGameToMap(run);
  const int shift = g_WorldMap.m_nPitchShift;  // the sample's 20 columns: pitch 32
  const struct {
    int x, y, index;
  } cases[] = {
      {3, 2, 3 + (2 << shift)},
      {-4, 2, 2 << shift},
      {25, 2, 19 + (2 << shift)},
      {3, 40, 3 + (14 << shift)},
      {3, -1, 3},
      {-4, -9, 0},
      {25, -1, 19},
  };
  for (const auto& c : cases) EXPECT_EQ(CellIndex(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST(WorldMapScene, MovingTakesTheFirstDirectionAndABlockedStepStillTurnsTheHero) {
  GameRun run;
  NewGameToMap(run);
  cWorldMapScene& map = *MapNow();
  // A wall entry on the road east of the start.
  AddNode(kStartCol + 1, kStartRow).m_nKind = STAGEENTRY_WALL;
  struct Case {
    const char* name;
    int direction;
    int col, row, dir;  // where the hero ends and which way he faces
  } cases[] = {
      {"left and right: left, into the mountain", INPUT_LEFT | INPUT_RIGHT, kStartCol, kStartRow, MAPDIR_LEFT},
      {"right and up: right, onto the wall", INPUT_RIGHT | INPUT_UP, kStartCol, kStartRow, MAPDIR_RIGHT},
      {"up and down: up, into the forest", INPUT_UP | INPUT_DOWN, kStartCol, kStartRow, MAPDIR_UP},
      {"down into the forest", INPUT_DOWN, kStartCol, kStartRow, MAPDIR_DOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutHero(map, kStartCol, kStartRow);
    map.Move(c.direction);
    EXPECT_EQ(HeroCol(), c.col);
    EXPECT_EQ(HeroRow(), c.row);
    EXPECT_EQ(map.m_nHeroDir, c.dir);
    EXPECT_EQ(g_MenuCursor.Cur().x, 288);
    EXPECT_EQ(g_MenuCursor.Cur().y, 224);
  }
  // The wall gone, the step east is made; the view follows and the old cell is kept.
  g_WorldMap.m_vecNode.pop_back();
  PutHero(map, kStartCol, kStartRow);
  map.Move(INPUT_RIGHT | INPUT_DOWN);
  EXPECT_EQ(HeroCol(), kStartCol + 1);
  EXPECT_EQ(map.m_nViewX, kStartCol + 1 - 9);
  EXPECT_EQ(GameSession().m_PlayData.m_nMapValue1, MAPDIR_RIGHT);
  EXPECT_EQ(GameSession().m_PlayData.m_nMapValue3, kStartCol);
  EXPECT_EQ(GameSession().m_PlayData.m_nMapValue4, kStartRow);
  // An impassable cell holding a node with an available stage may be entered.
  AddNode(kStartCol + 1, kStartRow - 1).m_nClearSwitch = 1;
  map.Move(INPUT_UP);
  EXPECT_EQ(HeroRow(), kStartRow - 1);
  g_WorldMap.m_vecNode.pop_back();
}

TEST(WorldMapScene, Button1OnAClearedStageAsksOnlyWithTheReplayFlag) {
  GameRun run;
  NewGameToMap(run);
  cWorldMapScene& map = *MapNow();
  GameSession().m_PlayData.m_MapProgress[1] = 1;  // stage 1 cleared
  cStageEntry& stage1 = g_WorldMap.m_vecNode.at(0).m_vecEntry.at(0);
  for (const int replay : {0, 1}) {
    SCOPED_TRACE(replay);
    stage1.m_nValue5 = replay;
    PutHero(map, 6, 7);
    run.Frames(2);
    EXPECT_EQ(map.m_nPhase, kMapPhase) << "a cleared stage is not asked for at once";
    run.Tap(SDL_SCANCODE_Z);
    EXPECT_EQ(map.m_nPhase, replay ? kQuestionPhase : kMapPhase);
    if (replay) {
      run.Tap(SDL_SCANCODE_X);  // declined: a passable stage keeps the hero
      EXPECT_EQ(map.m_nPhase, kMapPhase);
      EXPECT_EQ(HeroCol(), 6);
      EXPECT_EQ(g_MenuCursor.Depth(), 1u);
    }
  }
}

TEST(WorldMapScene, FadeInRoutesByRetreatMenuPlayAndAFailedLoad) {
  GameRun run;
  NewGameToMap(run);
  cWorldMapScene& map = *MapNow();
  cStageEntry& stage1 = g_WorldMap.m_vecNode.at(0).m_vecEntry.at(0);
  const std::string goodPath = stage1.m_strStagePath;
  struct Case {
    const char* name;
    int retreat, prevScene;
    bool badFile;
    int phase, col;  // the phase after the fade-in and where the hero stands
    bool box;
  } cases[] = {
      {"retreat: back to the previous cell", 1, SCENE_PLAY, false, kMapPhase, 5, false},
      {"from the menu: the question comes from the map", 0, SCENE_MAPMENU, false, kMapPhase, 6, false},
      {"from a play: the stage starts again", 0, SCENE_PLAY, false, kFadeOutPhase, 6, false},
      {"unreadable stage: the map stays, off the stage", 0, SCENE_PLAY, true, kMapPhase, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t boxes = run.Boxes().size();
    stage1.m_strStagePath = c.badFile ? "data\\stg4\\Missing.stg4" : goodPath;
    GameSession().m_PlayData.m_nMapValue2 = c.retreat;
    GameSession().m_PlayData.m_nMapValue3 = 5;
    GameSession().m_PlayData.m_nMapValue4 = 7;
    cSceneManager::m_nPrevScene = c.prevScene;
    PutHero(map, 6, 7);
    map.m_nPhase = 0;
    for (int i = 0; i < 100 && map.m_nPhase == 0; ++i) map.FadeIn();
    EXPECT_EQ(map.m_nPhase, c.phase);
    EXPECT_EQ(HeroCol(), c.col);
    EXPECT_EQ(GameSession().m_PlayData.m_nMapValue2, 0) << "the mark is used once";
    EXPECT_EQ(run.Boxes().size() > boxes, c.box);
    if (c.box) {
      EXPECT_NE(run.Boxes().back().find("Missing.stg4"), std::string::npos) << run.Boxes().back();
    }
    if (c.phase == kFadeOutPhase) {
      EXPECT_EQ(cSceneManager::m_nNextScene, SCENE_PLAY);
      EXPECT_EQ(GameSession().m_PlayData.StageEntry(), &stage1);
      EXPECT_EQ(GameSession().m_PlayData.m_nStageValue, stage1.m_nClearFlag);
      EXPECT_EQ(GameSession().m_PlayData.m_nMapValue3, 5) << "a retreat from this play leads off the stage";
    }
  }
  EXPECT_FALSE(run.CloseAsked()) << "an unreadable stage leaves the program running";
}

TEST(WorldMapScene, AStoryStageStartsWithCarriedOrFreshLives) {
  GameRun run;
  NewGameToMap(run);
  const struct {
    int carry, unlimited, lives, start;
  } cases[] = {
      {1, 0, 4, 5},
      {1, 1, 4, SAVE_UNLIMITED_LIVES},
      {0, 0, 4, 3},
      {0, 1, 4, SAVE_UNLIMITED_LIVES},
      {1, 0, INT_MAX, INT_MAX},
  };
  for (const auto& c : cases) {
    g_SystemData.m_bStoryKeepLives = c.carry;
    g_SystemData.m_vecUnlimitedLives[PLAYMODE_STORY] = c.unlimited;
    GameSession().m_PlayData.m_nLives = c.lives;
    EXPECT_EQ(StoryStartLives(GameSession().m_PlayData), c.start) << c.carry << c.unlimited;
  }
}

// A damaged or hand-edited WorldMap.dat whose chips name pictures far past any sheet: the map is
// drawn as with chips that name no picture, also when such numbers reach the drawing unbounded.
TEST(WorldMapScene, ChipPictureNumbersPastEverySheetDrawNothing) {
  using Graphics = std::vector<std::int32_t>;  // the sample's forest, road and mountain
  // From about 3.4 x 10^8 a number scaled to the sheet's pixels overflows an int.
  const Graphics damaged = {INT_MAX, 335544320, INT_MIN};
  GameRun run([&damaged] {
    cWorldMapData map;
    ASSERT_TRUE(map.LoadFromFile(g_PathTable[PATH_WORLDMAP]));
    ASSERT_EQ(map.m_vecChip.size(), damaged.size());
    for (std::size_t i = 0; i < damaged.size(); ++i) map.m_vecChip[i].m_nGraphic = damaged[i];
    ASSERT_TRUE(map.SaveToFile(g_PathTable[PATH_WORLDMAP]));
  });
  NewGameToMap(run);
  // The map drawn again with the chips' numbers as given (none: as read), the hero's cell left
  // out, as his walk changes its picture.
  const auto frame = [&run](const Graphics& graphics) {
    for (std::size_t i = 0; i < graphics.size(); ++i) g_WorldMap.m_vecChip.at(i).m_nGraphic = graphics[i];
    g_SurfaceTable[SURFACE_MAP_CANVAS].bLost = 1;
    run.Frames(1);
    std::vector<std::uint32_t> pixels = run.FramePixels();
    for (int y = kHeroY; y < kHeroY + kCell; ++y) std::fill_n(pixels.begin() + y * 640 + kHeroX, kCell, 0u);
    return pixels;
  };
  const std::vector<std::uint32_t> asRead = frame({});
  const std::vector<std::uint32_t> noPicture = frame({-1, -1, -1});
  EXPECT_TRUE(asRead == noPicture) << "the numbers read draw nothing";
  EXPECT_TRUE(frame(damaged) == noPicture) << "unbounded numbers draw nothing either";
  EXPECT_FALSE(frame({0, 1, 2}) == noPicture) << "the sample's chips draw";
}

// The leftmost column of row 26 (through the lives box) that the box changes.
int LivesBoxLeft(GameRun& run) {
  g_SystemData.m_bMapShowLives = 0;
  run.Frames(1);
  std::vector<std::uint32_t> without;
  for (int x = 0; x < 640; ++x) without.push_back(run.PixelAt(x, 26));
  g_SystemData.m_bMapShowLives = 1;
  run.Frames(1);
  for (int x = 0; x < 640; ++x)
    if (run.PixelAt(x, 26) != without[static_cast<std::size_t>(x)]) return x;
  return -1;
}

// A map nobody walks on is drawn once: the frames after it leave the back buffer as they found it
// (here scribbled over before each frame) and show nothing new, except when the hero's walk turns
// his picture (twice in its cycle of 80 frames), he turns, or the lives change.
TEST(WorldMapScene, AStillMapIsDrawnOnlyWhenWhatItShowsChanges) {
  GameRun run([] { WriteWindowSystemIni(1); });
  NewGameToMap(run);
  run.Frames(2);
  const auto scribbled = [&run] {
    const std::vector<std::uint32_t> pixels = run.FramePixels();
    return std::all_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p == pixels[0]; });
  };
  const auto drawn = [&] {
    DDFillSurface(&BackBuffer, 3);
    run.Frames(1);
    return !scribbled();
  };
  int frames = 0;
  for (int i = 0; i < 80; ++i) frames += drawn();
  EXPECT_EQ(frames, 2) << "the two turns of the walk's picture";
  GameSession().m_PlayData.m_nLives += 1;
  EXPECT_TRUE(drawn()) << "the lives changed";
  EXPECT_FALSE(drawn());
  // Up from the start: a step, or at least a turn from facing down.
  DDFillSurface(&BackBuffer, 3);
  run.Tap(SDL_SCANCODE_UP);
  EXPECT_FALSE(scribbled()) << "the hero moved or turned";
}

TEST(WorldMapScene, UnlimitedLivesShowInAOneCharacterBox) {
  GameRun run([] { WriteWindowSystemIni(1); });
  NewGameToMap(run);
  // The box grows 16 pixels to the left for each digit; "∞" takes one.
  GameSession().m_PlayData.m_nLives = 2;
  const int oneDigit = LivesBoxLeft(run);
  ASSERT_GT(oneDigit, 0);
  const struct {
    int lives, left;
  } cases[] = {{SAVE_UNLIMITED_LIVES, oneDigit}, {12, oneDigit - 16}, {123456, oneDigit - 80}};
  for (const auto& c : cases) {
    GameSession().m_PlayData.m_nLives = c.lives;
    EXPECT_EQ(LivesBoxLeft(run), c.left) << c.lives;
  }
}

TEST(WorldMapScene, ANewGameWalksToStage1ClearsItAndIsSavedBackOnTheMap) {
  for (const bool kitDefaults : {false, true}) {
    SCOPED_TRACE(kitDefaults ? "System.ini empty, system data at the kit's defaults" : "the sample");
    GameRun run([kitDefaults] {
      if (!kitDefaults) return;
      ASSERT_TRUE(LeaveAtKitDefaults());
    });
    NewGameToMap(run);
    EXPECT_EQ(HeroCol(), kStartCol);
    for (int i = 0; i < 3; ++i) run.Tap(SDL_SCANCODE_RIGHT);
    // Stage 1's node, the cell east of the hero, in its open picture.
    const std::uint32_t open = run.PixelAt(320 + 16, 224 + 16);
    run.Tap(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(MapNow()->m_nPhase, kQuestionPhase) << "stage 1 is asked for at once";
    EXPECT_EQ(GameSession().m_PlayData.m_nMapX, 6) << "the question stores where the hero stands";
    run.Tap(SDL_SCANCODE_UP);  // "ステージに挑む"
    run.Tap(SDL_SCANCODE_Z);
    ClearThePlay(run);
    ASSERT_TRUE(MapNow()) << run.Log();
    EXPECT_EQ(GameSession().m_PlayData.m_MapProgress[1], 1);
    cWorldMapScene& map = *MapNow();
    EXPECT_EQ(HeroCol(), 6) << "a cleared stage keeps the hero";
    EXPECT_EQ(map.m_nPhase, kMapPhase);
    const cStageEntry* stage2 =
        cWorldMapScene::FindAvailableEntry(&g_WorldMap.m_vecNode.at(1), GameSession().m_PlayData);
    ASSERT_NE(stage2, nullptr);
    EXPECT_EQ(stage2->m_nKind, STAGEENTRY_STAGE) << "stage 2 is open";
    EXPECT_FALSE(Played(run, SE_BUZZER)) << run.Log();
    if (!kitDefaults) {
      cSaveData slot;
      ASSERT_TRUE(slot.LoadFromFile(MakeStorySlotPath(0).c_str())) << "slot 01 auto-saved";
      EXPECT_EQ(slot.m_MapProgress[1], 1);
      EXPECT_EQ(slot.m_nMapX, 6);
    }
    // One step back west: the node shows its cleared picture now.
    run.Tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(HeroCol(), 5);
    EXPECT_NE(run.PixelAt(320 + 16, 224 + 16), open);
  }
}

// A story play names its replay for the stage the map chose: F1 offers that name.
TEST(WorldMapScene, F1InAStoryPlayOffersTheReplayOfTheMapsStage) {
  GameRun run;
  NewGameToMap(run);
  for (int i = 0; i < 4; ++i) run.Tap(SDL_SCANCODE_RIGHT);
  run.Tap(SDL_SCANCODE_UP);
  run.Tap(SDL_SCANCODE_Z);
  ASSERT_TRUE(run.RunUntil([] { return PlayNow() && PlayNow()->m_nPhase == PLAYPHASE_PLAY; }, 900)) << run.Log();
  run.Frames(10);
  std::string offered;
  plat::QueueFileDialogScript([&offered](const plat::FileDialogRequest& request, std::string&) {
    offered = request.proposedName;
    return false;
  });
  run.Tap(SDL_SCANCODE_F1);
  EXPECT_NE(offered.find("Stage1__"), std::string::npos) << "offered: " << offered;
}

cMapMenuScene* MenuNow() { return dynamic_cast<cMapMenuScene*>(g_SceneManager.GetScene(SCENE_MAPMENU)); }

// The cursor moved with taps of the down key to `row` of a list whose cursor is the menu cursor.
void TapDownTo(GameRun& run, int row) {
  for (int guard = 0; g_MenuCursor.Cur().nRow != row && guard < 100; ++guard) run.Tap(SDL_SCANCODE_DOWN);
}

// The story goes on another day: after a clear, the map menu saves it to slot 02 and quits to the
// title without saving; continuing from slot 02 puts the hero on the same cell with the same
// progress.
TEST(WorldMapScene, AStorySavedFromTheMapMenuContinuesFromItsSlot) {
  GameRun run;
  NewGameToMap(run);
  for (int i = 0; i < 4; ++i) run.Tap(SDL_SCANCODE_RIGHT);
  ASSERT_EQ(MapNow()->m_nPhase, kQuestionPhase);
  run.Tap(SDL_SCANCODE_UP);
  run.Tap(SDL_SCANCODE_Z);
  ClearThePlay(run);
  run.Tap(SDL_SCANCODE_LEFT);
  const int col = HeroCol(), row = HeroRow();

  run.Tap(SDL_SCANCODE_X);
  ASSERT_TRUE(run.RunUntil([] { return MenuNow() && MenuNow()->m_nPhase == 1; })) << run.Log();
  const cMapMenuScene& menu = *MenuNow();
  const auto rowOf = [&menu](int entry) {
    return static_cast<int>(std::find(menu.m_anEntry, menu.m_anEntry + menu.m_nEntryCount, entry) - menu.m_anEntry);
  };
  TapDownTo(run, rowOf(MAPMENU_SAVE));
  run.Tap(SDL_SCANCODE_Z);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 0) << "the slot list opens at the current slot, 01";
  run.Tap(SDL_SCANCODE_DOWN);
  run.Tap(SDL_SCANCODE_Z);
  run.Tap(SDL_SCANCODE_UP);  // "セーブする"
  run.Tap(SDL_SCANCODE_Z);
  EXPECT_EQ(GameSession().m_PlayData.m_nSaveSlot, 1) << run.Log();
  run.Tap(SDL_SCANCODE_X);  // the slot list, back to the menu
  const int savedProgress = GameSession().m_PlayData.m_MapProgress[1];
  GameSession().m_PlayData.m_MapProgress[1] = 0;  // a change after the save, which quitting must not keep
  TapDownTo(run, rowOf(MAPMENU_TITLE));
  run.Tap(SDL_SCANCODE_Z);
  run.Tap(SDL_SCANCODE_UP);  // "タイトルへ戻る"
  run.Tap(SDL_SCANCODE_Z);
  ASSERT_TRUE(run.RunUntil([] { return TitleNow() && TitleNow()->m_nPhase == 1; })) << run.Log();
  cSaveData slot;
  ASSERT_TRUE(slot.LoadFromFile(MakeStorySlotPath(1).c_str())) << "slot 02 written";
  EXPECT_EQ(slot.m_MapProgress[1], savedProgress) << "quitting saved nothing";

  const cTitleScene* title = TitleNow();
  TapDownTo(run, static_cast<int>(std::find(title->m_anEntry, title->m_anEntry + title->m_nEntryCount, TITLE_CONTINUE) -
                                  title->m_anEntry));
  run.Tap(SDL_SCANCODE_Z);
  run.Tap(SDL_SCANCODE_DOWN);  // slot 02
  run.Tap(SDL_SCANCODE_Z);
  ASSERT_TRUE(run.RunUntil([] { return MapNow() && MapNow()->m_nPhase == kMapPhase; })) << run.Log();
  EXPECT_EQ(HeroCol(), col);
  EXPECT_EQ(HeroRow(), row);
  EXPECT_EQ(GameSession().m_PlayData.m_MapProgress[1], 1) << "stage 1 cleared, as saved";
  EXPECT_EQ(GameSession().m_PlayData.m_nSaveSlot, 1);
  EXPECT_FALSE(Played(run, SE_BUZZER)) << run.Log();
}

}  // namespace
}  // namespace worldmaptest
