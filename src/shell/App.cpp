// Start-up and shutdown: the steps whose subsystems exist so far.
#include "shell/App.h"

#include "platform/Display.h"
#include "scene/SceneManager.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"

bool AppInit(const std::string&, int) {
  cSceneManager::m_nFps = 60;
  cSceneManager::m_nFadeSpeed = 10;
  g_hWnd = g_MainWindow.m_hWnd;
  g_bWindowMode = 1;
  g_nScreenBpp = 32;
  plat::SetDisplayTitle("");
  plat::ShowDisplay();
  return true;
}

void AppRelease() {}
