// The world-map menu in a whole run of the sample game, entered straight from the title as the
// world map enters it: the auto-save switch with and without a slot, saving from the slot list,
// slot writes that fail, and the ways back to the map and on to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "data/user/StorySlot.h"
#include "scene/MapMenuScene.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "sound/PlaySe.h"
#include "support/GameKeys.h"
#include "support/GameRun.h"
#include "support/PlaySessionReset.h"

namespace {

class MapStandIn : public cScene {
  using cScene::cScene;
};
std::unique_ptr<cScene> MakeMapStandIn(cPlaySession& session) { return std::make_unique<MapStandIn>(session); }

cMapMenuScene* MapMenu() { return dynamic_cast<cMapMenuScene*>(g_SceneManager.GetScene(SCENE_MAPMENU)); }
cTitleScene* TitleOfMapMenuRun() { return dynamic_cast<cTitleScene*>(g_SceneManager.GetScene(SCENE_TITLE)); }

constexpr int kSavedSound = 5;

// A story game in progress with the given current slot, its menu opened over the title.
void OpenMapMenu(GameRun& run, int slot) {
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.RunUntil([] { return TitleOfMapMenuRun() && TitleOfMapMenuRun()->m_nPhase == 1; }));
  GameSession().m_PlayData.Reset(g_SystemData.m_nStageCount);
  GameSession().m_PlayData.m_nSaveSlot = slot;
  GameSession().m_PlayData.m_bAutoSave = 0;
  GameSession().m_PlayData.m_nScore = 4321;
  GameSession().m_nPlayMode = PLAYMODE_STORY;
  cSceneManager::m_nScene = SCENE_MAPMENU;
  ASSERT_TRUE(run.RunUntil([] { return MapMenu() && MapMenu()->m_nPhase == 1; })) << run.Log();
}

int MenuRowOf(int entry) {
  const cMapMenuScene* menu = MapMenu();
  const int* end = menu->m_anEntry + menu->m_nEntryCount;
  return static_cast<int>(std::find(menu->m_anEntry, end, entry) - menu->m_anEntry);
}

// From the menu: the entry's row, then decide.
void ChooseMapMenuEntry(GameRun& run, int entry) {
  const int row = MenuRowOf(entry);
  ASSERT_LT(row, MapMenu()->m_nEntryCount);
  for (int guard = 0; g_MenuCursor.Cur().nRow != row && guard < MAPMENU_ENTRY_COUNT; ++guard)
    run.Tap(SDL_SCANCODE_DOWN);
  ASSERT_EQ(g_MenuCursor.Cur().nRow, row);
  run.Tap(kButton1);
  ASSERT_EQ(MapMenu()->m_nPhase, entry + 2);
}

std::size_t CountSound(const GameRun& run, std::size_t from, int sound) {
  const std::vector<int>& s = run.SoundsPlayed();
  return static_cast<std::size_t>(std::count(s.begin() + static_cast<long>(from), s.end(), sound));
}

bool SlotFileExists(int slot) {
  std::string path = MakeStorySlotPath(slot);
  std::replace(path.begin(), path.end(), '\\', '/');
  return std::filesystem::is_regular_file(path);
}

// In the open slot list: the question on the cursor's slot answered with its first row.
void SaveOnCursorSlot(GameRun& run) {
  run.Tap(kButton1);
  ASSERT_EQ(MapMenu()->m_nStep, 2) << "the question";
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 1) << "the question opens on its second row";
  run.Tap(SDL_SCANCODE_UP);
  run.Tap(kButton1);
}

TEST(MapMenuScene, AutoSaveWithoutASlotOnlyTellsSoAndWithOneSavesAtOnce) {
  GameRun run;
  OpenMapMenu(run, -1);
  ChooseMapMenuEntry(run, MAPMENU_AUTOSAVE);
  EXPECT_EQ(MapMenu()->m_nStep, 2) << "the message alone";
  run.Tap(kButton1);
  EXPECT_EQ(MapMenu()->m_nPhase, 1);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, MenuRowOf(MAPMENU_AUTOSAVE)) << "back on its row";
  EXPECT_EQ(g_MenuCursor.Depth(), 1u);
  EXPECT_EQ(GameSession().m_PlayData.m_bAutoSave, 0);
  for (int slot = 0; slot < STORY_SLOT_COUNT; ++slot) ASSERT_FALSE(SlotFileExists(slot)) << slot;

  // With slot 05 known, the question opens on "off" and "on" saves there.
  GameSession().m_PlayData.m_nSaveSlot = 4;
  ChooseMapMenuEntry(run, MAPMENU_AUTOSAVE);
  EXPECT_EQ(MapMenu()->m_nStep, 1);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 1);
  const std::size_t before = run.SoundsPlayed().size();
  run.Tap(SDL_SCANCODE_UP);
  run.Tap(kButton1);
  EXPECT_EQ(GameSession().m_PlayData.m_bAutoSave, 1);
  EXPECT_TRUE(SlotFileExists(4));
  EXPECT_EQ(CountSound(run, before, kSavedSound), 1u);
  cSaveData saved;
  ASSERT_TRUE(saved.LoadFromFile(MakeStorySlotPath(4).c_str()));
  EXPECT_EQ(saved.m_bAutoSave, 1) << "the slot continues with auto-save on";
  EXPECT_EQ(saved.m_nSaveSlot, 4);
  // And off again, which writes nothing.
  ChooseMapMenuEntry(run, MAPMENU_AUTOSAVE);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 0);
  run.Tap(SDL_SCANCODE_DOWN);
  run.Tap(kButton1);
  EXPECT_EQ(GameSession().m_PlayData.m_bAutoSave, 0);
  EXPECT_EQ(MapMenu()->m_nPhase, 1);
}

TEST(MapMenuScene, SavingKeepsTheListOpenAndASecondSaveMovesTheCurrentSlot) {
  GameRun run;
  OpenMapMenu(run, -1);
  ChooseMapMenuEntry(run, MAPMENU_SAVE);
  EXPECT_EQ(MapMenu()->m_nStep, 1);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 0) << "no slot yet: slot 01";
  EXPECT_EQ(MapMenu()->m_nSlotTop, 0);

  // The question's second row saves nothing.
  run.Tap(kButton1);
  run.Tap(kButton1);
  EXPECT_EQ(MapMenu()->m_nStep, 1);
  EXPECT_FALSE(SlotFileExists(0));
  EXPECT_EQ(GameSession().m_PlayData.m_nSaveSlot, -1);

  std::size_t before = run.SoundsPlayed().size();
  SaveOnCursorSlot(run);
  EXPECT_EQ(MapMenu()->m_nStep, 1) << "the list stays open";
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 0) << "on the saved slot";
  EXPECT_EQ(GameSession().m_PlayData.m_nSaveSlot, 0);
  EXPECT_TRUE(g_SaveSlots[0].m_bUsed) << "the list marks the slot";
  EXPECT_TRUE(SlotFileExists(0));
  EXPECT_EQ(CountSound(run, before, kSavedSound), 1u);

  run.Tap(SDL_SCANCODE_DOWN);
  run.Tap(SDL_SCANCODE_DOWN);
  SaveOnCursorSlot(run);
  EXPECT_EQ(GameSession().m_PlayData.m_nSaveSlot, 2);
  EXPECT_TRUE(g_SaveSlots[2].m_bUsed);
  cSaveData saved;
  ASSERT_TRUE(saved.LoadFromFile(MakeStorySlotPath(2).c_str()));
  EXPECT_EQ(saved.m_nSaveSlot, 2);
  EXPECT_EQ(saved.m_nScore, 4321);

  // Cancel: the menu on the save row; the list opens again at the current slot, at its top.
  run.Tap(kButton2);
  EXPECT_EQ(MapMenu()->m_nPhase, 1);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, MenuRowOf(MAPMENU_SAVE));
  ChooseMapMenuEntry(run, MAPMENU_SAVE);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 2);
  EXPECT_EQ(MapMenu()->m_nSlotTop, 2);
}

TEST(MapMenuScene, AFailedSlotWriteBuzzesAndKeepsTheCurrentSlot) {
  struct Case {
    const char* name;
    int entry;
  } cases[] = {{"menu save", MAPMENU_SAVE}, {"auto-save", MAPMENU_AUTOSAVE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder where slot 02's file goes: the file cannot be written.
    GameRun run([] {
      std::string path = MakeStorySlotPath(1);
      std::replace(path.begin(), path.end(), '\\', '/');
      std::filesystem::create_directories(path + "/held");
    });
    // The save goes to slot 02 from the list opened on slot 01; auto-save writes the current slot.
    OpenMapMenu(run, c.entry == MAPMENU_SAVE ? 0 : 1);
    ChooseMapMenuEntry(run, c.entry);
    const std::size_t before = run.SoundsPlayed().size();
    if (c.entry == MAPMENU_SAVE) {
      run.Tap(SDL_SCANCODE_DOWN);
      SaveOnCursorSlot(run);
      EXPECT_EQ(GameSession().m_PlayData.m_nSaveSlot, 0);
      EXPECT_FALSE(g_SaveSlots[1].m_bUsed);
      EXPECT_EQ(MapMenu()->m_nStep, 1);
    } else {
      run.Tap(SDL_SCANCODE_UP);
      run.Tap(kButton1);
      EXPECT_EQ(GameSession().m_PlayData.m_nSaveSlot, 1);
      EXPECT_EQ(GameSession().m_PlayData.m_bAutoSave, 0) << "auto-save stays off";
    }
    EXPECT_EQ(CountSound(run, before, SE_BUZZER), 1u);
    EXPECT_EQ(CountSound(run, before, kSavedSound), 0u);
    EXPECT_NE(run.Log().find("Story slot 2 could not be saved"), std::string::npos) << run.Log();
  }
}

TEST(MapMenuScene, CancelGoesBackToTheMapAndQuittingSavesNothing) {
  {
    GameRun run([] { RegisterScene(SCENE_WORLDMAP, MakeMapStandIn); });
    OpenMapMenu(run, 0);
    run.Tap(kButton2);
    EXPECT_EQ(MapMenu()->m_nPhase, 4 + 2) << "fading out";
    ASSERT_TRUE(run.RunUntil([] { return cSceneManager::m_nScene == SCENE_WORLDMAP; })) << run.Log();
    EXPECT_EQ(cSceneManager::m_nNextScene, SCENE_WORLDMAP);
    EXPECT_EQ(cSceneManager::m_nPrevScene, SCENE_MAPMENU);
  }
  GameRun run;
  OpenMapMenu(run, 0);
  ChooseMapMenuEntry(run, MAPMENU_TITLE);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 1) << "the question opens on staying";
  run.Tap(kButton1);
  EXPECT_EQ(MapMenu()->m_nPhase, 1);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, MenuRowOf(MAPMENU_TITLE));
  ChooseMapMenuEntry(run, MAPMENU_TITLE);
  run.Tap(SDL_SCANCODE_UP);
  run.Tap(kButton1);
  EXPECT_EQ(cSceneManager::m_nNextScene, SCENE_TITLE);
  ASSERT_TRUE(run.RunUntil([] { return TitleOfMapMenuRun() != nullptr; })) << run.Log();
  EXPECT_EQ(cSceneManager::m_nPrevScene, SCENE_MAPMENU);
  EXPECT_FALSE(SlotFileExists(0)) << "quitting never saves";
}

}  // namespace
