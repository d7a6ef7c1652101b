// The options of the sample game in whole runs from the title: values edited with wrap-around,
// the sound level taking effect and given back on cancel, the ranking name typed in the name
// dialog, the music switch acting on the way out, the options file written by both ways out, a
// file that cannot be written said in a box, and the list drawn again after a display loss.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/paths/ProjectPaths.h"
#include "data/user/OptionData.h"
#include "gfx/device/Device.h"
#include "gfx/device/Restore.h"
#include "platform/Path.h"
#include "platform/SjisLiteral.h"
#include "platform/dialogs/Dialog.h"
#include "platform/input/Keyboard.h"
#include "scene/MenuCursor.h"
#include "scene/OptionScene.h"
#include "scene/SceneManager.h"
#include "scene/SceneSurfaces.h"
#include "scene/TitleScene.h"
#include "sound/Bgm.h"
#include "sound/DSound.h"
#include "sound/SoundTable.h"
#include "support/GameRun.h"
#include "support/ShownBoxes.h"

namespace {

constexpr int kNameEditId = 1003;

cTitleScene* OptionsTitle() { return dynamic_cast<cTitleScene*>(g_SceneManager.GetScene(SCENE_TITLE)); }
cOptionScene* Options() { return dynamic_cast<cOptionScene*>(g_SceneManager.GetScene(SCENE_OPTION)); }

// Up or down pressed over one frame, then let go.
struct Keys {
  static void Up(GameRun& run) { run.Tap(SDL_SCANCODE_UP); }
  static void Down(GameRun& run) { run.Tap(SDL_SCANCODE_DOWN); }
  static void Decide(GameRun& run) { run.Tap(SDL_SCANCODE_Z); }
  static void Cancel(GameRun& run) { run.Tap(SDL_SCANCODE_X); }
};

// From the start of the run: the title's options entry, frames until the options take keys.
void OpenOptions(GameRun& run) {
  ASSERT_TRUE(run.Started()) << run.Log();
  ASSERT_TRUE(run.RunUntil([] { return OptionsTitle() && OptionsTitle()->m_nPhase == 1; })) << run.Log();
  const cTitleScene* title = OptionsTitle();
  const int* end = title->m_anEntry + title->m_nEntryCount;
  const int row = static_cast<int>(std::find(title->m_anEntry, end, TITLE_OPTION) - title->m_anEntry);
  ASSERT_LT(row, title->m_nEntryCount) << "the title offers no options";
  for (int guard = 0; g_MenuCursor.Cur().nRow != row && guard < TITLE_ENTRY_COUNT; ++guard) Keys::Down(run);
  Keys::Decide(run);
  ASSERT_TRUE(run.RunUntil([] { return Options() && Options()->m_nPhase == 1; })) << run.Log();
}

// Moves to the row of the entry and decides it.
void ChooseEntry(GameRun& run, int entry) {
  const cOptionScene* options = Options();
  ASSERT_NE(options, nullptr);
  const int* end = options->m_anEntry + options->m_nEntryCount;
  const int row = static_cast<int>(std::find(options->m_anEntry, end, entry) - options->m_anEntry);
  ASSERT_LT(row, options->m_nEntryCount) << "entry " << entry << " is not listed";
  for (int guard = 0; g_MenuCursor.Cur().nRow != row && guard < OPTION_ENTRY_COUNT; ++guard) Keys::Down(run);
  Keys::Decide(run);
}

void BackAtTheTitle(GameRun& run) {
  ASSERT_TRUE(run.RunUntil([] { return OptionsTitle() && OptionsTitle()->m_nPhase == 1; })) << run.Log();
  EXPECT_EQ(cSceneManager::m_nPrevScene, SCENE_OPTION);
  EXPECT_EQ(g_MenuCursor.Depth(), 1u);
}

cOptionData SavedOptions() {
  cOptionData saved;
  saved.m_nSeVolume = -1;  // not a level the file can leave
  EXPECT_EQ(saved.LoadFromFile(g_PathTable[PATH_OPTION]), 1) << "Option.dat was not written";
  return saved;
}

// Every sound that has a buffer 0, with its volume.
std::vector<int> BufferVolumes() {
  std::vector<int> volumes;
  for (const DSSOUNDDATA& sound : g_SoundTable)
    if (!sound.vecBuffer.empty() && sound.vecBuffer[0]) volumes.push_back(DSGetVolume(sound, 0));
  return volumes;
}

bool AllAt(const std::vector<int>& volumes, int volume) {
  return !volumes.empty() && std::all_of(volumes.begin(), volumes.end(), [volume](int v) { return v == volume; });
}

TEST(OptionScene, ValuesWrapAtTheirEndsAndTheBackEntryWritesThemAll) {
  GameRun run;
  OpenOptions(run);
  ASSERT_EQ(g_OptionData.m_nPalette, 0);
  ASSERT_EQ(g_OptionData.m_nSeVolume, 7);

  // Palette: 0 down to 23, 23 up to 0, then one more; decide keeps it.
  ChooseEntry(run, OPTION_PALETTE);
  ASSERT_EQ(Options()->m_nStep, 2);
  struct Step {
    void (*key)(GameRun&);
    int value;
  };
  for (const Step& s : {Step{Keys::Down, 23}, Step{Keys::Up, 0}, Step{Keys::Up, 1}}) {
    s.key(run);
    EXPECT_EQ(g_OptionData.m_nPalette, s.value);
  }
  Keys::Decide(run);
  EXPECT_EQ(Options()->m_nStep, 1);
  EXPECT_EQ(g_OptionData.m_nPalette, 1);

  // Sound level: 7 up to 10, then 0; every buffer follows at once.
  ChooseEntry(run, OPTION_SEVOLUME);
  for (int level : {8, 9, 10, 0}) {
    Keys::Up(run);
    EXPECT_EQ(g_OptionData.m_nSeVolume, level);
    EXPECT_TRUE(AllAt(BufferVolumes(), SeLevelVolume(level))) << "level " << level;
  }
  Keys::Up(run);
  Keys::Decide(run);

  // Ranking mode 0 to 3 then 0 again, ending on 2.
  ChooseEntry(run, OPTION_RANKINGMODE);
  for (int mode : {3, 2}) {
    Keys::Down(run);
    EXPECT_EQ(g_OptionData.m_nRankingMode, mode);
  }
  Keys::Decide(run);

  // The ranking name in the name dialog, which shows the current one.
  std::string offered;
  plat::QueueDialogScript([&](plat::DialogDriver& driver) {
    offered = plat::GetWindowText(plat::GetDlgItem(driver.Dialog(), kNameEditId));
    driver.Type(kNameEditId, "あお");
    driver.Key(plat::VK_RETURN);
  });
  ChooseEntry(run, OPTION_RANKINGNAME);
  EXPECT_EQ(offered, "aaa");
  EXPECT_EQ(g_OptionData.m_strRankingName, "あお"_sj);
  EXPECT_EQ(Options()->m_nStep, 1) << "the name dialog leaves the row list as it was";

  // Music off: nothing changes until the scene is left.
  ChooseEntry(run, OPTION_BGM);
  Keys::Up(run);
  Keys::Decide(run);
  EXPECT_EQ(g_OptionData.m_bBgm, 0);
  EXPECT_EQ(g_Bgm.m_bInit, 1);

  ChooseEntry(run, OPTION_BACK);
  BackAtTheTitle(run);
  EXPECT_EQ(g_Bgm.m_bInit, 0) << "music switched off releases the music manager";
  const cOptionData saved = SavedOptions();
  EXPECT_EQ(saved.m_nPalette, 1);
  EXPECT_EQ(saved.m_bBgm, 0);
  EXPECT_EQ(saved.m_nSeVolume, 1);
  EXPECT_EQ(saved.m_nRankingMode, 2);
  EXPECT_EQ(saved.m_strRankingName, "あお"_sj);
}

TEST(OptionScene, CancelGivesBackTheLevelAndCancelOnTheListLeavesWithMusicOnAgain) {
  GameRun run([] {
    std::filesystem::create_directories("user_data");
    cOptionData off;
    off.m_bBgm = 0;
    ASSERT_EQ(off.SaveToFile("user_data\\Option.dat"), 1);
  });
  OpenOptions(run);
  ASSERT_EQ(g_Bgm.m_bInit, 0);
  ASSERT_TRUE(AllAt(BufferVolumes(), SeLevelVolume(7)));

  ChooseEntry(run, OPTION_SEVOLUME);
  Keys::Down(run);
  Keys::Down(run);
  ASSERT_TRUE(AllAt(BufferVolumes(), SeLevelVolume(5)));
  Keys::Cancel(run);
  EXPECT_EQ(Options()->m_nStep, 1);
  EXPECT_EQ(g_OptionData.m_nSeVolume, 7);
  EXPECT_TRUE(AllAt(BufferVolumes(), SeLevelVolume(7))) << "cancel gives the buffers their volume back";

  ChooseEntry(run, OPTION_BGM);
  Keys::Down(run);  // 0 down to 1
  Keys::Decide(run);
  Keys::Cancel(run);
  BackAtTheTitle(run);
  EXPECT_EQ(g_Bgm.m_bInit, 1) << "music switched on starts the music manager";
  ASSERT_TRUE(run.RunUntil([] { return g_Bgm.m_nCurTrack == 0; }, 30)) << "the title music plays";
  const cOptionData saved = SavedOptions();
  EXPECT_EQ(saved.m_bBgm, 1);
  EXPECT_EQ(saved.m_nSeVolume, 7);
}

TEST(OptionScene, AnOptionsFileThatCannotBeWrittenIsSaidInABoxAndTheSettingsStay) {
  GameRun run;
  OpenOptions(run);
  // A folder where the file should be: the write cannot replace it (permissions would not stop a
  // test run by root).
  const std::filesystem::path file = plat::ResolvePath(g_PathTable[PATH_OPTION]);
  std::filesystem::remove(file);
  std::filesystem::create_directories(file);
  ChooseEntry(run, OPTION_PALETTE);
  Keys::Up(run);
  Keys::Decide(run);
  Keys::Cancel(run);
  BackAtTheTitle(run);
  const std::string said = "オプション user_data\\Option.dat を保存できませんでした！" + ReasonLine(EISDIR);
  EXPECT_NE(run.Log().find(said), std::string::npos) << run.Log();
  EXPECT_EQ(run.Boxes(), std::vector<std::string>{said});
  EXPECT_EQ(g_OptionData.m_nPalette, 1);
  EXPECT_FALSE(run.CloseAsked());
  // Nothing half-written: the folder stays as it was and no temporary file is left beside it.
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_TRUE(std::filesystem::is_empty(file));
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("Option.dat."), std::string::npos) << entry.path();
}

TEST(OptionScene, TheListIsDrawnAgainAfterTheDisplayWasLost) {
  GameRun run([] { std::ofstream("System.ini") << "Direct3D=0\nWindowMode=1\nBpp=32\nVSync=0\nShowFps=0\nExit\n"; });
  OpenOptions(run);
  ASSERT_NE(lpDDCon, nullptr);
  run.Frames(1);
  const std::vector<std::uint32_t> before = run.FramePixels();
  DDLoseDevice(1);
  run.Frames(1);
  EXPECT_TRUE(run.FramePixels() == before) << "the list shows as before the loss";
  EXPECT_EQ(g_SceneSurfaces.back().bLost, 0);
}

}  // namespace
