// Start-up, the game frame and shutdown: the steps whose subsystems exist so far.
#include "app/App.h"

#include "data/DataRecord.h"
#include "data/WorkFolders.h"
#include "gfx/DialogMode.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Keyboard.h"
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
constexpr char kKeyConfigPath[] = "user_data\\KeyConfig.dat";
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

  cSceneManager::m_nFps = 60;
  cSceneManager::m_nFadeSpeed = 10;
  g_hWnd = g_MainWindow.m_hWnd;
  g_bWindowMode = 1;
  g_nScreenBpp = 32;
  plat::SetDisplayTitle("");
  plat::ShowDisplay();

  for (cInput& input : g_Input) input.InitJoyButtons();
  if (!LoadKeyConfig(kKeyConfigPath, g_KeyConfig)) DefaultKeyConfig(g_KeyConfig);
  // Without joysticks the keyboard still plays.
  if (!plat::InitInputDevices()) ReportPrintf("%s", "Joystick init failed");
  return true;
}

void AppRelease() { plat::ReleaseInputDevices(); }

void SetGameReadOptions() { g_bStripCR = 1; }

int AppFrame() { return g_SceneManager.Frame(); }
