// Start-up, the game frame and shutdown: the steps whose subsystems exist so far.
#include "app/App.h"

#include "data/DataRecord.h"
#include "data/WorkFolders.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Keyboard.h"
#include "scene/SceneManager.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"
#include "shell/MainWindow.h"
#include "shell/Random.h"
#include "shell/Report.h"

namespace {
// 「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。
constexpr char kDataFolderFailed[] =
    "\x81\x75\x64\x61\x74\x61\x81\x76\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xcc\x8d\xec\x90\xac\x82\xc9\x8e\xb8"
    "\x94\x73\x81\x63\x0a\x81\x75\x64\x65\x66\x61\x75\x6c\x74\x81\x76\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xc9"
    "\x96\xe2\x91\xe8\x82\xaa\x82\xa0\x82\xe9\x89\xc2\x94\x5c\x90\xab\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb7"
    "\x81\x42";
constexpr char kKeyConfigPath[] = "user_data\\KeyConfig.dat";
}  // namespace

bool AppInit(const std::string&, int) {
  GameSrand(plat::TimeGetTime());
  g_nCurDataVer = kDataVersion;
  g_bStripCR = 1;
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

int AppFrame() { return g_SceneManager.Frame(); }
