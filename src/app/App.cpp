// Start-up, the game frame and shutdown.
#include "app/App.h"

#include "app/MainWindowServices.h"
#include "app/ScreenMode.h"
#include "app/StartDlg.h"
#include "app/StartFile.h"
#include "app/StartGraphics.h"
#include "data/DataRecord.h"
#include "data/paths/ProjectPaths.h"
#include "data/paths/WorkFolders.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "data/records/WorldMapData.h"
#include "data/system/SystemData.h"
#include "data/system/SystemIni.h"
#include "data/user/OptionData.h"
#include "data/user/SaveData.h"
#include "data/user/WindowData.h"
#include "gfx/device/Device.h"
#include "gfx/device/DeviceCaps.h"
#include "gfx/device/DialogMode.h"
#include "gfx/device/DisplayReport.h"
#include "gfx/pictures/PicturesAhead.h"
#include "gfx/text/MessageSurfaces.h"
#include "platform/Clock.h"
#include "platform/Path.h"
#include "platform/Sjis.h"
#include "platform/SjisLiteral.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Display.h"
#include "scene/HbtPalette.h"
#include "scene/MapMenuScene.h"
#include "scene/OptionScene.h"
#include "scene/SceneManager.h"
#include "scene/StageSelectScene.h"
#include "scene/TitleScene.h"
#include "scene/WorldMapScene.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"
#include "shell/LoadingStop.h"
#include "shell/MainWindow.h"
#include "shell/Random.h"
#include "shell/Report.h"
#include "shell/ReportSystem.h"
#include "shell/ui/Hook.h"
#include "shell/ui/MesBox.h"
#include "sound/Bgm.h"
#include "sound/DSound.h"
#include "sound/SoundTable.h"
#include "sound/midi/MidiSynth.h"
#include "stage/objects/RunTimeTables.h"

namespace {
constexpr const auto& kDataFolderFailed =
    "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。"_sj;
constexpr const auto& kDatabaseFailed = "データベースの読み込みに失敗…"_sj;
constexpr const auto& kLoadFailed = "%s の読み込みに失敗…"_sj;
constexpr const auto& kGameFileFailed = "%s のロードに失敗！"_sj;
constexpr const auto& kInitSucceeded = "DDInit成功"_sj;

// The player's own files of an earlier run: the defaults stand when one is missing, and a
// damaged one is named in the run log before the defaults take its place.
void LoadPlayerFile(cDataRecord& record, int path) {
  const char* file = g_PathTable[path];
  if (plat::FileExists(file) && !record.LoadFromFile(file)) ReportPrintf("%s: unreadable, defaults used", file);
}

// A Direct3D window scales its picture to whatever size it is given, so it can be maximised; a
// DirectDraw window keeps 640 x 480.
bool MaximisableWindow() { return lpDTCon && g_bWindowMode; }

// The saved placement, in a window only: the position, and under Direct3D with a resizable
// window (WindowMode 2) the client size. True when the window was maximised and can be again.
// The window is still hidden: it appears there, once.
bool PlaceMainWindow() {
  // No saved placement yet is the first run, not a fault worth a run-log line.
  const char* path = g_PathTable[PATH_WINDOW];
  if (!g_SystemIni.WindowMode || !plat::FileExists(path) || !g_WindowData.LoadFromFile(path)) return false;
  const bool sized = lpDTCon && g_SystemIni.WindowMode == 2;
  RECT client{};
  if (!plat::GetDisplayRect(client)) return false;
  plat::PlaceDisplayFrame(g_WindowData.m_nX, g_WindowData.m_nY,
                          sized ? g_WindowData.m_nWidth : client.right - client.left,
                          sized ? g_WindowData.m_nHeight : client.bottom - client.top);
  return g_WindowData.m_bMaximised != 0 && MaximisableWindow();
}

// The least window the game is played in: its 640 x 480 picture at half size, every second row and
// column shown. A saved 1 x 1 would otherwise give a window nobody can play in, saved back for good.
constexpr int kLeastClientWidth = 320, kLeastClientHeight = 240;

void PrepareMainWindow() {
  plat::SetDisplayTitle(plat::SjisToUtf8(g_SystemData.m_strTitle));
  // The desktop maximises only a window whose frame resizes it: with WindowMode 1 too, a
  // Direct3D window has one.
  plat::SetDisplayResizable(MaximisableWindow());
  plat::SetDisplayLeastSize(kLeastClientWidth, kLeastClientHeight);
}

// The window appears once it has a picture to show: the loading picture; maximised, after it
// has appeared at its normal place, where a restore brings it back.
void ShowMainWindow(bool maximised) {
  plat::ShowDisplay();
  if (maximised) plat::MaximiseDisplay();
}

// Loads the project's data: the database and its tables, then the system data.
bool LoadProjectData() {
  if (!g_Database.LoadFiles()) {
    ReportError("%s", kDatabaseFailed);
    return false;
  }
  PrepareDatabaseTables();
  if (!g_SystemData.LoadFromFile(g_PathTable[PATH_SYSTEM])) {
    ReportError(kLoadFailed, g_PathTable[PATH_SYSTEM]);
    return false;
  }
  return true;
}

bool ChooseMode() {
  const ScreenModeFacts facts{g_SystemData.m_bFullColour, g_SystemData.m_nD3DColourDepth, g_SystemData.m_nDDColourDepth,
                              g_DDDeviceCaps.nDesktopBpp, IsWindowsVersionAtLeast(6, 0)};
  g_bWindowMode = g_SystemIni.WindowMode != 0;
  g_nScreenBpp = ChooseScreenMode(g_SystemIni, facts);
  return g_nScreenBpp != 0;
}

// DirectDraw full screen flips only when it can wait for a display that keeps up with the game.
void ChoosePresentation() {
  if (lpDTCon) return;
  g_bPresentByCopy = g_bWindowMode || !g_SystemIni.VSync || plat::GetDesktopRefreshRate() < cSceneManager::m_nFps;
}

// Whether the game thread has run its first frame since start-up.
bool g_bFirstFrameShown = false;

bool LoadGameFiles() {
  for (auto [record, path] : {std::pair<cDataRecord*, int>{&g_WorldMap, PATH_WORLDMAP},
                              std::pair<cDataRecord*, int>{&g_CommonPalette, PATH_COMMONPALETTE}}) {
    if (LoadingStopped()) return false;
    if (!record->LoadFromFile(g_PathTable[path])) {
      ReportError(kGameFileFailed, g_PathTable[path]);
      return false;
    }
  }
  return true;
}
}  // namespace

bool AppInit(const std::string& commandLine, int) {
  g_bFirstFrameShown = false;
  // The music's soundfont is the largest thing start-up would read: it waits for the first frame.
  HoldMidiSynthLoading(true);
  SetDialogModeBox(DDDialogModeBox);
  GameSrand(plat::TimeGetTime());
  g_nCurDataVer = kDataVersion;
  SetGameReadOptions();
  g_bNewerDataFile = 0;
  if (!CreateDefaultData(g_MainWindow.m_hWnd)) {
    ReportError("%s", kDataFolderFailed);
    return false;
  }
  CreateWorkFolders();
  for (const std::string& name : plat::RemoveInterruptedWrites(g_PathTable[PATH_USERDATA]))
    ReportPrintf("%s%s: left by an interrupted save, removed", g_PathTable[PATH_USERDATA], name.c_str());
  // A close stops start-up between two of its items (records, pictures, sounds, the stage file):
  // here, inside the loads of pictures and sounds, and around the game files.
  if (!LoadProjectData() || LoadingStopped()) return false;
  // The fonts' faces open meanwhile: they need the system data's face and nothing later.
  PrepareGameFonts();
  InitSystemIni("System.ini", g_SystemIni, g_SystemData.m_vecSysIniKey);
  if (!ChooseDrawingMode(g_SystemIni)) return false;
  const std::string startFile = ChooseStartFile(commandLine);

  RegisterTitleScene();
  RegisterMapMenuScene();
  RegisterStageSelectScene();
  RegisterPlayScene();
  RegisterOptionScene();
  RegisterWorldMapScene();
  cSceneManager::m_nFps = 60;
  cSceneManager::m_dScaleX = cSceneManager::m_dScaleY = 1.0;
  cSceneManager::m_nFadeSpeed = 10;
  // The application plays on the scene manager's session and hands it to what acts on the play.
  cPlaySession& session = g_SceneManager.Session();
  for (cInput& input : session.m_Input) input.SetRepeat(18, 6);
  if (!ChooseMode()) return false;

  g_MainWindow.Init();
  static cAppWindowServices services(session);
  SetMainWindowServices(&services);
  g_hWnd = g_MainWindow.m_hWnd;
  if (g_nScreenBpp == 8) g_SystemIni.DD_VideoStretch = 0;
  if (!StartGraphicsBackEnd()) return false;
  // The least size comes before the saved placement, which it bounds.
  PrepareMainWindow();
  const bool maximised = PlaceMainWindow();
  ReportDisplayInfo(1);
  DebugLogPrintf("%s", kInitSucceeded);
  if (!LoadBasePalette()) return false;
  ChoosePresentation();
  if (!LoadLoadingPicture()) return false;
  ShowMainWindow(maximised);
  // A close decided by now opens nothing more: no input device, no sound device, no music output.
  if (!LoadFixedPictures(startFile.empty()) || !CreateGameFonts() || LoadingStopped()) return false;

  for (cInput& input : session.m_Input) input.InitJoyButtons();
  if (!LoadKeyConfig(g_PathTable[PATH_KEYCONFIG], g_KeyConfig)) DefaultKeyConfig(g_KeyConfig);
  plat::InitInputDevices();
  LoadPlayerFile(g_OptionData, PATH_OPTION);
  if (g_nScreenBpp == 8 && !LoadHbtPalette(g_OptionData.m_nPalette)) return false;

  if (!g_bWindowMode) g_SystemIni.Midi_DirectMusic = 0;
  // A look before each of the music's output and the sound device opens, either of which connects
  // to a sound server at once (the music's looks itself, as it may open later too).
  if (LoadingStopped()) return false;
  if (g_OptionData.m_bBgm)
    g_Bgm.Init(1, g_OggTrackTable, g_MidiTrackTable, BGM_TRACK_COUNT, g_SystemIni.Midi_DirectMusic);
  if (LoadingStopped()) return false;
  // A game that opens on its title plays no sound in its first frame: its sounds load after it.
  SoundAppInit(g_hWnd, g_OptionData.m_nSeVolume, startFile.empty());
  if (!LoadGameFiles() || LoadingStopped()) return false;
  session.m_PlayData.Reset(g_SystemData.m_nStageCount);
  return startFile.empty() || StartWithFile(session, startFile);
}

void AppRelease() {
  DDDropPicturesAhead();
  ReportFontCaches();
  DSRelease();
  g_Bgm.Release();
  g_SceneManager.DeleteScenes();
  // The scenes took their messages with them; whatever another owner left goes before the device.
  ReleaseMessageSurfaceList();
  ReleaseGameFonts();
  if (g_bWindowMode)
    DDEnd();
  else
    DDRelease();
  cHook::UnhookKeyboard();
  SetMainWindowServices(nullptr);
  plat::ReleaseInputDevices();
  // The music's synths are gone: a load they held back never started.
  HoldMidiSynthLoading(false);
}

void SetGameReadOptions() { g_bStripCR = 1; }

bool LoadBeforeFirstFrame() {
  LoadDeferredSounds();
  return LoadDeferredFixedPictures();
}

int AppFrame() {
  // What start-up left loads before the first frame, the loading picture still shown: the title's
  // first frame begins its fade-in, whose first, almost black step stayed on the screen while
  // they loaded after it (a second on a slow machine) before the fade went on.
  if (!g_bFirstFrameShown && !LoadBeforeFirstFrame()) {
    NoteLoadFailed();
    return 0;
  }
  const int running = g_SceneManager.Frame();
  g_bFirstFrameShown = true;
  // A frame is shown: what start-up left to load in the background goes on now.
  HoldMidiSynthLoading(false);
  return running;
}
