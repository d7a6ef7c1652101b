// Start-up and shutdown of a whole game in the test process: the sample starts and releases
// everything; each fatal step, and a close, stops it with a clean release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "data/records/WorldMapData.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/system/SystemIni.h"
#include "data/user/OptionData.h"
#include "data/user/SaveData.h"
#include "gfx/device/Device.h"
#include "gfx/device/DeviceCaps.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/Path.h"
#include "platform/SjisLiteral.h"
#include "platform/audio/Audio.h"
#include "platform/window/Message.h"
#include "scene/SceneManager.h"
#include "scene/SceneSurfaces.h"
#include "scene/play/StageStart.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"
#include "shell/Report.h"
#include "sound/Bgm.h"
#include "sound/SoundTable.h"
#include "support/GameRun.h"
#include "support/PlaySessionReset.h"
#include "support/SampleGame.h"
#include "support/ScratchDir.h"
#include "support/ShownBoxes.h"
#include "support/SlowFile.h"

namespace {

// The sample's own settings with some keys changed.
void WriteSystemIni(const std::string& lines) {
  std::ofstream("System.ini") << "Direct3D=1\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\n" << lines << "Exit\n";
}

void Truncate(const char* path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); }

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteSampleGame());
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    ASSERT_TRUE(g_MainWindow.Create());
  }
  void TearDown() override { ResetGameGlobals(); }

  // AppInit as the entry runs it and, once it started, what it leaves for the game thread to load
  // before the first frame; `check` on what they made (or what a failed start left), then AppRelease; its result.
  // The boxes shown, the run log and the pictures there were before the first frame are kept.
  bool Start(
      const std::string& commandLine = "", const std::function<void()>& check = [] {}) {
    bool started;
    {
      ShownBoxes answer(m_boxes);
      started = AppInit(commandLine, 1);
      m_nPicturesBeforeFirstFrame = LoadedPictures();
      m_nSoundsBeforeFirstFrame = LoadedSounds();
      started = started && LoadBeforeFirstFrame();
      check();
      AppRelease();
    }
    m_log = ScratchDir::Read("Report_Game.txt");
    ExpectReleased();
    return started;
  }

  static void ExpectReleased() {
    EXPECT_EQ(SoftSurface::LiveCount(), 0);
    EXPECT_TRUE(TextureList.empty());
    EXPECT_TRUE(FontList.empty());
    EXPECT_FALSE(bDDInit);
    EXPECT_EQ(lpDTCon, nullptr);
    EXPECT_EQ(lpDDCon, nullptr);
    EXPECT_EQ(g_Bgm.m_bInit, 0);
    for (const DSSOUNDDATA& sound : g_SoundTable) EXPECT_TRUE(sound.vecBuffer.empty());
  }
  bool Logged(const std::string& text) const { return m_log.find(text) != std::string::npos; }
  static int LoadedSounds() {
    return static_cast<int>(std::count_if(g_SoundTable.begin(), g_SoundTable.end(),
                                          [](const DSSOUNDDATA& sound) { return !sound.vecBuffer.empty(); }));
  }
  static int LoadedPictures() {
    return static_cast<int>(std::count_if(std::begin(g_SurfaceTable), std::end(g_SurfaceTable),
                                          [](const DDSURFACEDATA& sd) { return sd.lpDT || sd.lpDDS; }));
  }

  ScratchDir m_dir;
  int m_nPicturesBeforeFirstFrame = 0;
  int m_nSoundsBeforeFirstFrame = 0;
  std::vector<std::string> m_boxes;
  std::string m_log;
};

TEST_F(StartUpTest, TheSampleGameStartsWithEverythingInPlaceAndReleasesIt) {
  // The eight background pictures start-up loads from the game folder, which the sample leaves
  // out (a stage entry puts its own layers in their slots), so that every slot has a picture.
  std::vector<unsigned char> picture;
  ASSERT_TRUE(plat::ReadWholeFile("bmp\\WorldBack.bmp", picture));
  for (int k = 1; k <= 8; ++k) {
    const std::string file = "背景その"_sj + std::to_string(k) + ".bmp";
    ASSERT_TRUE(plat::WriteFileAtomic(file, picture.data(), picture.size()));
  }
  for (const char* mode :
       {"", "WindowMode=2\n", "Direct3D=0\n", "Direct3D=0\nWindowMode=0\nBpp=16\n", "WindowMode=0\nBpp=16\n"}) {
    SCOPED_TRACE(mode);
    WriteSystemIni(mode);
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    for (DDSURFACEINFO& row : g_SurfaceInfoTable) row.lpShareSD = nullptr;
    m_boxes.clear();
    EXPECT_TRUE(Start("", [] {
      EXPECT_EQ(LoadedPictures(), SURFACE_TABLE_SIZE);
      EXPECT_EQ(g_SoundTable.size(), g_Database.m_vecSound.size() + 16);
      EXPECT_EQ(LoadedSounds(), static_cast<int>(g_SoundTable.size()));
      EXPECT_EQ(FontList.size(), 3u);
      for (const DDSURFACEDATA& strip : g_NumberSheets) EXPECT_GT(strip.nWidth, 0);
      EXPECT_EQ(g_SurfaceInfoTable[3].lpShareSD, lpDTCon ? &g_SurfaceTable[2] : nullptr);
      EXPECT_EQ(cSceneManager::m_dScaleX, 1.0);
      EXPECT_EQ(GameSession().m_PlayData.m_nSaveSlot, -1);
      EXPECT_EQ(GameSession().m_PlayData.m_nStageReached, 1);
      EXPECT_FALSE(g_WorldMap.m_vecNode.empty());
      EXPECT_EQ(g_bDirectStart, 0);
      EXPECT_EQ(g_Bgm.m_bInit, g_OptionData.m_bBgm);
    }));
    // Opening on its title, start-up itself loads the loading picture and those text draws with;
    // the sounds and the rest wait for the game thread.
    EXPECT_EQ(m_nPicturesBeforeFirstFrame, 4);
    EXPECT_EQ(m_nSoundsBeforeFirstFrame, 0);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(Logged("Bpp : ")) << m_log;
    for (const char* failure : {"失敗", "Err", "none", "unreadable"}) EXPECT_FALSE(Logged(failure)) << m_log;
  }
}

TEST_F(StartUpTest, EachFatalStepStopsWithItsMessageAndReleasesWhatWasMade) {
  struct Case {
    const char* damage;
    std::function<void()> make;
    std::string message;
    bool logged;
    // A folder put where this file should be: no one can read it, root included, whom
    // permissions would not stop. It goes again after the case.
    const char* folder = nullptr;
  } cases[] = {
      {"a database file missing", [] { std::filesystem::remove("data/database/Anime.dat"); },
       "データベースの読み込みに失敗…", true},
      {"system data cut short", [] { Truncate("data/System.dat"); },
       "data\\System.dat の読み込みに失敗…\n(damaged data file, string count beyond the file (at byte 1283))", true},
      {"system data that is a folder", [] {}, "data\\System.dat の読み込みに失敗…" + ReasonLine(EISDIR), true,
       "data/System.dat"},
      {"a window of another depth", [] { WriteSystemIni("Bpp=16\n"); },
       "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！", false},
      {"8 bits under Direct3D", [] { WriteSystemIni("WindowMode=0\nBpp=8\n"); },
       "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！", false},
      {"the palette picture missing", [] { std::filesystem::remove("bmp/plt/Palette.bmp"); },
       "bmp\\plt\\Palette.bmp の読み込みに失敗！" + ReasonLine(ENOENT), true},
      {"a fixed picture missing", [] { std::filesystem::remove("bmp/Block.bmp"); },
       "bmp\\Block.bmp の読み込みに失敗！" + ReasonLine(ENOENT), true},
      {"a fixed picture that is a folder", [] {}, "bmp\\Block.bmp の読み込みに失敗！" + ReasonLine(EISDIR), true,
       "bmp/Block.bmp"},
      {"a fixed picture of garbage", [] { std::ofstream("bmp/Title.bmp") << "not a picture"; },
       "bmp\\Title.bmp の読み込みに失敗！\n(not a BMP file)", true},
      {"a fixed picture cut short", [] { Truncate("bmp/Title.bmp"); },
       "bmp\\Title.bmp の読み込みに失敗！\n(file is truncated)", true},
      {"a blend table of the 8-bit mode missing",
       [] {
         WriteSystemIni("Direct3D=0\nWindowMode=0\nBpp=8\n");
         std::filesystem::remove("bmp/hbt/hbt00.dat");
       },
       "bmp\\hbt\\hbt00.dat の読み込みに失敗！" + ReasonLine(ENOENT), true},
      {"the world map missing", [] { std::filesystem::remove("data/WorldMap.dat"); },
       "data\\WorldMap.dat のロードに失敗！" + ReasonLine(ENOENT), true},
      {"the common palette cut short", [] { Truncate("data/CommonPalette.cplt4"); },
       "data\\CommonPalette.cplt4 のロードに失敗！\n"
       "(damaged data file, inherit flag count larger than the rest of the file (at byte 3798))",
       true},
      {"a start file that is no stage",
       [] {
         WriteSystemIni("FreeStage=data\\stg4\\Bad.stg4\n");
         ScratchDir::Write("data/stg4/Bad.stg4_912", "garbage");
       },
       // "garb", the file's first four bytes, read as its version.
       "ステージファイル data\\stg4\\Bad.stg4_912 の読み込みに失敗しました！\n"
       "(data version 1651663207 is newer than 912, the file is not read)",
       true},
      {"a start file cut short",
       [] {
         WriteSystemIni("FreeStage=data\\stg4\\Stage2.stg4\n");
         Truncate("data/stg4/Stage2.stg4_912");
       },
       "ステージファイル data\\stg4\\Stage2.stg4_912 が破損しています！\n"
       "(damaged data file, the stage's end mark is missing (file of " +
           std::to_string(std::filesystem::file_size("data/stg4/Stage2.stg4_912") / 2) + " bytes))",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    ASSERT_TRUE(WriteSampleGame());
    WriteSystemIni("");
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    g_DDDeviceCaps = DDDEVICECAPS();
    c.make();
    if (c.folder) {
      std::filesystem::remove(c.folder);
      std::filesystem::create_directory(c.folder);
    }
    m_boxes.clear();
    EXPECT_FALSE(Start());
    EXPECT_NE(std::find(m_boxes.begin(), m_boxes.end(), c.message), m_boxes.end()) << m_boxes.front();
    EXPECT_EQ(Logged(c.message), c.logged) << m_log;
    if (c.folder) std::filesystem::remove(c.folder);
  }
}

TEST_F(StartUpTest, DirectDrawTakesOverWhenDirect3DCannotStart) {
  g_DDDeviceCaps.nDriverDdiVersion = 8;
  EXPECT_TRUE(Start("", [] {
    EXPECT_EQ(g_SystemIni.Direct3D, 0);
    EXPECT_NE(lpDDCon, nullptr);
    EXPECT_EQ(g_SurfaceInfoTable[3].lpShareSD, nullptr);
    EXPECT_GT(g_SurfaceTable[48].nWidth, 0);
  }));
  EXPECT_TRUE(m_boxes.empty());
  EXPECT_TRUE(Logged("DirectDraw takes over")) << m_log;
}

TEST_F(StartUpTest, AStartFileStartsItsStageAndAMissingOneLeavesTheTitle) {
  struct Case {
    const char* name;
    bool testPlay;
    std::string commandLine, freeStage;
    int directStart, scene;
    const char* logged;
  } cases[] = {
      {"FreeStage names a missing stage", false, "", "data\\stg4\\Nope", 0, SCENE_TITLE,
       "「data\\stg4\\Nope」の読み込みに失敗しました！"},
      {"FreeStage names a stage", false, "", "data\\stg4\\Stage2.stg4", 1, SCENE_PLAY, nullptr},
      {"a test play's stage file", true, "data/stg4/Stage1.stg4_912", "", 1, SCENE_PLAY, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSystemIni(c.freeStage.empty() ? "" : "FreeStage=" + c.freeStage + "\n");
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    g_bTestPlay = c.testPlay;
    g_bDirectStart = 0;
    cSceneManager::m_nScene = SCENE_TITLE;
    EXPECT_TRUE(Start(c.commandLine, [&] {
      EXPECT_EQ(g_bDirectStart, c.directStart);
      EXPECT_EQ(cSceneManager::m_nScene, c.scene);
      if (!c.directStart) return;
      EXPECT_NE(GameSession().m_strStageFile.find(".stg4_912"), std::string::npos) << GameSession().m_strStageFile;
      EXPECT_EQ(GameSession().m_nPlayMode, PLAYMODE_FREE);
      EXPECT_EQ(GameSession().m_nTitleSel, 3);
      EXPECT_EQ(GameSession().m_bRanking, 1);
      EXPECT_EQ(GameSession().m_PlayData.m_bFirstStageTag, 0);
    }));
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged)) << m_log;
    }
    // A start file's stage draws the fixed pictures and may sound in its first frame: none of them
    // waits.
    EXPECT_GT(m_nPicturesBeforeFirstFrame, 4);
    EXPECT_EQ(m_nSoundsBeforeFirstFrame, static_cast<int>(g_SoundTable.size()));
  }
}

TEST_F(StartUpTest, AnInterruptedSaveIsClearedAwayAndItsOldFileKept) {
  ScratchDir::Write("user_data/Option.dat.saving-Ab12Cd", "half");
  ScratchDir::Write("user_data/Option.dat.backup", "mine");
  EXPECT_TRUE(Start());
  EXPECT_FALSE(std::filesystem::exists("user_data/Option.dat.saving-Ab12Cd"));
  EXPECT_TRUE(std::filesystem::exists("user_data/Option.dat.backup"));
  EXPECT_TRUE(Logged("Option.dat.saving-Ab12Cd: left by an interrupted save, removed")) << m_log;
}

// A close while start-up loads (the picture or sound it waits for arriving slowly, as from a slow
// disk) stops it before its next item, whichever way the close came: the close box or Escape,
// which start-up serves between its items, or a signal's stop. The pictures and sounds after that
// one, the game files and the stage file are never loaded, the release leaves nothing behind, and
// nothing is saved.
TEST_F(StartUpTest, ACloseDuringStartUpStopsItBeforeItsNextItem) {
  // Taken here: the window's thread writes the object's handle as it handles each message.
  const HWND window = g_MainWindow.m_hWnd;
  const auto closeBox = [window] { plat::PostMessage(window, WM_CLOSE, 0, 0); };
  const auto escape = [window] { plat::PostMessage(window, WM_KEYDOWN, 0x1B, 1); };
  const auto signal = [] { cMainWindow::CloseWithoutAsking(); };
  constexpr int kItemSlots = 41;  // bmp\Item.bmp fills slots 40 and 41
  constexpr int kDamageSound = 7;
  const struct {
    const char* close;
    std::function<void()> raise;
    const char* slowFile;
    int lastPicture, lastSound;  // the last slot and sound that may have been loaded
    bool device;                 // whether the sound device was open by then
  } cases[] = {
      {"close box", closeBox, "bmp/Item.bmp", kItemSlots, -1, false},
      {"Escape", escape, "bmp/Item.bmp", kItemSlots, -1, false},
      // After the fonts, before the sound device and the music's output, which may wait on a
      // sound server.
      {"signal at the keys", signal, "user_data/KeyConfig.dat", SURFACE_TABLE_SIZE - 1, -1, false},
      {"signal", signal, "wave/Damage.wav", SURFACE_TABLE_SIZE - 1, kDamageSound, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.close);
    ASSERT_TRUE(WriteSampleGame());
    WriteSystemIni("");
    // A key set-up that keeps its first field only: the rest are the defaults.
    ScratchDir::Write("user_data/KeyConfig.dat", std::string(4, '\0'));
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    // A test play's stage draws every fixed picture and may sound in its first frame: start-up
    // loads them all.
    g_bTestPlay = 1;
    g_bCloseDecided = 0;
    m_boxes.clear();
    SlowFile slow(c.slowFile);
    ASSERT_TRUE(slow.Made());
    g_MainWindow.BeginStartUp();
    std::future<bool> fed = std::async(std::launch::async, [&] { return slow.FeedOnceRead(c.raise); });
    std::vector<int> pictures, sounds;
    bool gameFiles = false, stageFile = false, device = false;
    const bool started = Start("data/stg4/Stage1.stg4_912", [&] {
      device = plat::AudioIsOpen();
      for (int slot = 0; slot < SURFACE_TABLE_SIZE; ++slot)
        if (g_SurfaceTable[slot].lpDT || g_SurfaceTable[slot].lpDDS) pictures.push_back(slot);
      for (std::size_t i = 0; i < g_SoundTable.size(); ++i)
        if (!g_SoundTable[i].vecBuffer.empty()) sounds.push_back(static_cast<int>(i));
      gameFiles = !g_WorldMap.m_vecNode.empty();
      stageFile = !GameSession().m_strStageFile.empty();
    });
    EXPECT_TRUE(fed.get()) << "the slow file was not read, or not wholly";
    g_MainWindow.EndStartUp();
    EXPECT_FALSE(started);
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures.front(), 0);
    for (int slot : pictures) EXPECT_TRUE(slot <= c.lastPicture || slot == SURFACE_LOADING) << "picture " << slot;
    for (int sound : sounds) EXPECT_LE(sound, c.lastSound) << "sound " << sound;
    EXPECT_EQ(device, c.device);
    EXPECT_FALSE(gameFiles);
    EXPECT_FALSE(stageFile);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(plat::IsWindow(g_MainWindow.m_hWnd)) << "the entry's failure path ends the window";
    for (const auto& entry : std::filesystem::recursive_directory_iterator("user_data"))
      EXPECT_TRUE(entry.is_directory() || entry.path() == "user_data/KeyConfig.dat") << entry.path() << " was saved";
  }
}

}  // namespace
