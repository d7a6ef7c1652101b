// The title of the sample game in a whole run: the menu rows and where the cursor starts, the
// decide table driving the scene manager, the save-slot lists with their buzzers, and choices
// that lead to scenes not made yet.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "data/user/StorySlot.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/device/Restore.h"
#include "gfx/effects/FlashColor.h"
#include "platform/Path.h"
#include "platform/dialogs/Dialog.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "shell/Globals.h"
#include "sound/Bgm.h"
#include "sound/SoundTable.h"
#include "support/GameRun.h"
#include "support/PlaySessionReset.h"

namespace {

// What a scene not built yet stands in for: it only exists.
class StandInScene : public cScene {
  using cScene::cScene;
};
std::unique_ptr<cScene> MakeStandIn(cPlaySession& session) { return std::make_unique<StandInScene>(session); }

cTitleScene* Title() { return dynamic_cast<cTitleScene*>(g_SceneManager.GetScene(SCENE_TITLE)); }

// Runs the game until the title's menu takes keys.
void WaitForMenu(GameRun& run) {
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.RunUntil([] { return Title() && Title()->m_nPhase == 1; })) << run.Log();
}

// The menu row that shows the entry; -1 when it is not shown.
int RowOf(int entry) {
  const cTitleScene* title = Title();
  const int* end = title->m_anEntry + title->m_nEntryCount;
  const int* at = std::find(title->m_anEntry, end, entry);
  return at == end ? -1 : static_cast<int>(at - title->m_anEntry);
}

// Moves the cursor from its row to the entry's row with Down and decides.
void Choose(GameRun& run, int entry) {
  const int row = RowOf(entry);
  ASSERT_GE(row, 0) << "entry " << entry << " is not shown";
  while (g_MenuCursor.Cur().nRow != row) run.Tap(SDL_SCANCODE_DOWN);
  run.Tap(SDL_SCANCODE_Z);
}

bool Played(const GameRun& run, int sound) {
  const std::vector<int>& s = run.SoundsPlayed();
  return std::find(s.begin(), s.end(), sound) != s.end();
}

void SaveSlot(int slot) {
  cSaveData save;
  save.Reset(3);
  save.m_nScore = 1234;
  ASSERT_EQ(save.SaveStorySlot(slot), 1);
}

// Under Direct3D each frame of the menu turns the flash colours; drawing the menu again turns
// nothing and shows the same pixels.
TEST(TitleScene, TheMenuDrawnAgainShowsTheSamePixelsAndLeavesTheColoursAsTheyWere) {
  GameRun run([] { std::ofstream("System.ini") << "Direct3D=1\nWindowMode=1\nBpp=32\nVSync=0\nShowFps=0\nExit\n"; });
  WaitForMenu(run);
  ASSERT_NE(lpDTCon, nullptr);
  run.Frames(1);
  const std::vector<FLASHCOLOR> colours(std::begin(g_FlashColorTable), std::end(g_FlashColorTable));
  const auto same = [&] {
    return std::equal(colours.begin(), colours.end(), std::begin(g_FlashColorTable),
                      [](const FLASHCOLOR& a, const FLASHCOLOR& b) { return a.dwColor == b.dwColor; });
  };
  // Drawn twice, each time over a screen cleared to another colour.
  std::vector<std::vector<std::uint32_t>> drawn;
  for (int time = 0; time < 2; ++time) {
    DDFillSurface(&BackBuffer, time);
    Title()->Draw();
    drawn.push_back(run.FramePixels());
  }
  EXPECT_TRUE(drawn[0] == drawn[1]) << "the menu drawn again";
  EXPECT_TRUE(same()) << "drawing turned the flash colours";
  run.Frames(1);
  EXPECT_FALSE(same()) << "a frame turns them";
}

// A menu nobody moves is drawn once: the frames after it leave the back buffer as they found it
// (here scribbled over between frames) and show nothing new, until the cursor moves, the display
// palette turns or the display is lost and comes back; then the menu is drawn again.
TEST(TitleScene, AStillMenuIsDrawnOnceUntilWhatItShowsChanges) {
  const struct {
    const char* settings;
    bool palette;
  } modes[] = {{"Direct3D=1\nWindowMode=1\nBpp=32\n", false},
               {"Direct3D=0\nWindowMode=1\nBpp=32\n", false},
               {"Direct3D=0\nWindowMode=0\nBpp=8\n", true}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.settings);
    GameRun run([&] { std::ofstream("System.ini") << mode.settings << "VSync=0\nShowFps=0\nExit\n"; });
    WaitForMenu(run);
    run.Frames(2);
    const std::vector<std::uint32_t> menu = run.FramePixels();
    const auto scribbled = [&run] {
      const std::vector<std::uint32_t> pixels = run.FramePixels();
      return std::all_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p == pixels[0]; });
    };
    DDFillSurface(&BackBuffer, 3);
    run.Frames(3);
    EXPECT_TRUE(scribbled()) << "a still frame draws nothing";

    run.Tap(SDL_SCANCODE_DOWN);
    EXPECT_FALSE(scribbled()) << "the cursor moved";
    run.Tap(SDL_SCANCODE_UP);
    EXPECT_TRUE(run.FramePixels() == menu);

    if (mode.palette) {
      DDFillSurface(&BackBuffer, 3);
      PALETTEENTRY entry = lpDDPalette->entries[200];
      entry.peRed = static_cast<BYTE>(entry.peRed ^ 0xFF);
      lpDDPalette->SetEntries(200, 1, &entry);
      run.Frames(1);
      EXPECT_FALSE(scribbled()) << "the palette turned";
    }
    DDFillSurface(&BackBuffer, 3);
    DDLoseDevice(1);
    run.Frames(2);
    EXPECT_FALSE(scribbled()) << "the display came back";
  }
}

TEST(TitleScene, DownUpAndDecideStartANewGameInAFreeSlot) {
  GameRun run([] { RegisterScene(SCENE_WORLDMAP, MakeStandIn); });
  WaitForMenu(run);
  EXPECT_EQ(g_Bgm.m_nCurTrack, 0) << "the title music";
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 0);
  run.Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 1);
  run.Tap(SDL_SCANCODE_UP);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, 0);
  run.Tap(SDL_SCANCODE_Z);
  EXPECT_EQ(Title()->m_nPhase, 2) << "the new game's slot list";
  EXPECT_EQ(GameSession().m_nPlayMode, PLAYMODE_STORY);
  EXPECT_EQ(g_MenuCursor.Depth(), 2u);
  run.Tap(SDL_SCANCODE_DOWN);
  run.Tap(SDL_SCANCODE_Z);
  ASSERT_TRUE(run.RunUntil([] { return cSceneManager::m_nScene == SCENE_WORLDMAP; }));
  run.Frames(1);
  EXPECT_NE(g_SceneManager.GetScene(SCENE_WORLDMAP), nullptr);
  EXPECT_EQ(g_SceneManager.GetScene(SCENE_TITLE), nullptr);
  EXPECT_EQ(cSceneManager::m_nPrevScene, SCENE_TITLE);
  EXPECT_EQ(GameSession().m_nTitleSel, TITLE_NEW_GAME);
  EXPECT_EQ(GameSession().m_PlayData.m_nSaveSlot, 1);
  EXPECT_EQ(GameSession().m_PlayData.m_bAutoSave, 1);
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, g_SystemData.m_vecInitialLives[PLAYMODE_STORY] - 1);
  EXPECT_TRUE(Played(run, SE_DECIDE));
  EXPECT_EQ(g_MenuCursor.Depth(), 1u) << "the fade-out resets the cursor";
}

TEST(TitleScene, TheDecideTableLeadsEachEntryToItsScene) {
  struct Case {
    int entry;
    int scene;  // where the title's fade-out leads
    int playMode;
  } cases[] = {
      {TITLE_OPTION, SCENE_OPTION, -1},
      {TITLE_FREE, SCENE_PLAY, PLAYMODE_FREE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    GameRun run([] {
      for (SceneType type : {SCENE_WORLDMAP, SCENE_STAGESELECT, SCENE_PLAY, SCENE_OPTION})
        RegisterScene(type, MakeStandIn);
      // The free-play file dialog picks the sample's first stage.
      plat::QueueFileDialogScript([](const plat::FileDialogRequest&, std::string& path) {
        path = std::filesystem::absolute("data/stg4/Stage1.stg4_912").string();
        return true;
      });
    });
    WaitForMenu(run);
    Choose(run, c.entry);
    ASSERT_TRUE(run.RunUntil([&] { return cSceneManager::m_nScene == c.scene; })) << run.Log();
    EXPECT_EQ(GameSession().m_nTitleSel, c.entry);
    if (c.playMode >= 0) {
      EXPECT_EQ(GameSession().m_nPlayMode, c.playMode);
    }
  }
}

TEST(TitleScene, ACancelledFileDialogKeepsTheMenu) {
  GameRun run([] { RegisterScene(SCENE_PLAY, MakeStandIn); });
  WaitForMenu(run);
  Choose(run, TITLE_FREE);
  run.Frames(3);
  EXPECT_EQ(Title()->m_nPhase, 1);
  EXPECT_EQ(cSceneManager::m_nScene, SCENE_TITLE);

  Choose(run, TITLE_QUIT);
  EXPECT_TRUE(run.CloseAsked());
}

TEST(TitleScene, SlotListsRefuseTheWrongSlotsAndAFailedLoadKeepsThePlay) {
  GameRun run([] {
    RegisterScene(SCENE_WORLDMAP, MakeStandIn);
    SaveSlot(0);
  });
  WaitForMenu(run);
  // New game on the used slot 01: the buzzer, the list stays.
  Choose(run, TITLE_NEW_GAME);
  run.Tap(SDL_SCANCODE_Z);
  EXPECT_TRUE(Played(run, SE_BUZZER));
  EXPECT_EQ(Title()->m_nPhase, 2);
  // Back to the menu on its row, then continue: the free slot 02 is refused.
  run.Tap(SDL_SCANCODE_X);
  EXPECT_EQ(Title()->m_nPhase, 1);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, RowOf(TITLE_NEW_GAME));
  Choose(run, TITLE_CONTINUE);
  EXPECT_EQ(Title()->m_nPhase, 3);
  run.Tap(SDL_SCANCODE_DOWN);
  const std::size_t before = run.SoundsPlayed().size();
  run.Tap(SDL_SCANCODE_Z);
  EXPECT_EQ(Title()->m_nPhase, 3);
  EXPECT_TRUE(std::count(run.SoundsPlayed().begin() + before, run.SoundsPlayed().end(), SE_BUZZER) == 1);
  // Slot 01 was listed as used, but its file is gone by the time it is chosen.
  run.Tap(SDL_SCANCODE_UP);
  GameSession().m_PlayData.m_nScore = 77;
  ASSERT_TRUE(std::filesystem::remove(plat::ResolvePath(MakeStorySlotPath(0))));
  run.Tap(SDL_SCANCODE_Z);
  EXPECT_EQ(Title()->m_nPhase, 3);
  EXPECT_EQ(GameSession().m_PlayData.m_nScore, 77);
}

TEST(TitleScene, TheCursorStartsOnTheLastChoiceOrOnTopAfterADirectStart) {
  struct Case {
    int titleSel, returnToTitle;
    int entryOnRow;  // the entry under the cursor at start
  } cases[] = {{TITLE_OPTION, 0, TITLE_OPTION}, {TITLE_OPTION, 1, TITLE_NEW_GAME}, {TITLE_FREE, 0, TITLE_FREE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titleSel);
    GameRun run([&] {
      GameSession().m_nTitleSel = c.titleSel;
      GameSession().m_bReturnToTitle = c.returnToTitle;
      g_bDirectStart = c.returnToTitle;
    });
    WaitForMenu(run);
    EXPECT_EQ(Title()->m_anEntry[g_MenuCursor.Cur().nRow], c.entryOnRow);
    EXPECT_EQ(GameSession().m_bReturnToTitle, 0);
    EXPECT_EQ(g_bDirectStart, 0);
  }
}

TEST(TitleScene, TheMenuShowsOnlyTheSevenKnownEntriesAndNewGameWhenNoneIsOffered) {
  struct Case {
    const char* name;
    std::function<void(std::vector<cCmd>&)> change;
    std::vector<int> rows;
  } cases[] = {
      {"every entry switched off",
       [](std::vector<cCmd>& menu) {
         for (cCmd& cmd : menu) cmd.m_bEnable = 0;
       },
       {TITLE_NEW_GAME}},
      {"an eighth entry from a damaged file",
       [](std::vector<cCmd>& menu) {
         for (cCmd& cmd : menu) cmd.m_bEnable = 1;
         menu[TITLE_CHALLENGE].m_bEnable = 0;
         menu.push_back(menu[0]);
       },
       {0, 1, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    ASSERT_TRUE(run.Started());
    c.change(g_SystemData.m_vecTitleMenu);
    WaitForMenu(run);
    EXPECT_EQ(std::vector<int>(Title()->m_anEntry, Title()->m_anEntry + Title()->m_nEntryCount), c.rows);
  }
}

}  // namespace
