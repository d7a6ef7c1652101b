// Start-up, the game frame and shutdown: the steps whose subsystems exist so far.
#include "app/App.h"

#include "app/MainWindowServices.h"
#include "data/DataRecord.h"
#include "data/ProjectPaths.h"
#include "data/SystemData.h"
#include "data/SystemIni.h"
#include "data/WindowData.h"
#include "data/WorkFolders.h"
#include "gfx/Device.h"
#include "gfx/DialogMode.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Keyboard.h"
#include "platform/Path.h"
#include "platform/Sjis.h"
#include "platform/SjisLiteral.h"
#include "scene/SceneManager.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"
#include "shell/MainWindow.h"
#include "shell/MesBox.h"
#include "shell/Random.h"
#include "shell/Report.h"

namespace {
constexpr const auto& kDataFolderFailed =
    "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。"_sj;
constexpr const auto& kLoadFailed = "%s の読み込みに失敗…"_sj;
constexpr char kKeyConfigPath[] = "user_data\\KeyConfig.dat";

// The saved placement, in a window only: the position, and under Direct3D with a resizable
// window (WindowMode 2) the client size. True when the window was maximised.
bool PlaceMainWindow() {
  // No saved placement yet is the first run, not a fault worth a run-log line.
  const char* path = g_PathTable[PATH_WINDOW];
  if (!g_SystemIni.WindowMode || !plat::FileExists(path) || !g_WindowData.LoadFromFile(path)) return false;
  g_MainWindow.MoveTo(g_WindowData.m_nX, g_WindowData.m_nY);
  if (lpDTCon && g_SystemIni.WindowMode == 2)
    g_MainWindow.SetPosAndClientSize(g_WindowData.m_nX, g_WindowData.m_nY, g_WindowData.m_nWidth,
                                     g_WindowData.m_nHeight);
  return g_WindowData.m_bMaximised != 0;
}
}  // namespace

bool AppInit(const std::string&, int) {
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
  if (!g_SystemData.LoadFromFile(g_PathTable[PATH_SYSTEM])) {
    ReportError(kLoadFailed, g_PathTable[PATH_SYSTEM]);
    return false;
  }
  InitSystemIni("System.ini", g_SystemIni, g_SystemData.m_vecSysIniKey);

  cSceneManager::m_nFps = 60;
  cSceneManager::m_nFadeSpeed = 10;
  g_bWindowMode = g_SystemIni.WindowMode != 0;
  g_nScreenBpp = 32;
  g_MainWindow.Init();
  SetMainWindowServices(&g_AppWindowServices);
  g_hWnd = g_MainWindow.m_hWnd;
  plat::SetDisplayTitle(plat::SjisToUtf8(g_SystemData.m_strTitle));
  const bool maximised = PlaceMainWindow();
  if (!g_bWindowMode) plat::SetDisplayFullScreen(true);
  plat::ShowDisplay();
  if (maximised) plat::MaximiseDisplay();

  for (cInput& input : g_Input) input.InitJoyButtons();
  if (!LoadKeyConfig(kKeyConfigPath, g_KeyConfig)) DefaultKeyConfig(g_KeyConfig);
  // Without joysticks the keyboard still plays.
  if (!plat::InitInputDevices()) ReportPrintf("%s", "Joystick init failed");
  return true;
}

void AppRelease() {
  SetMainWindowServices(nullptr);
  plat::ReleaseInputDevices();
}

void SetGameReadOptions() { g_bStripCR = 1; }

int AppFrame() { return g_SceneManager.Frame(); }
