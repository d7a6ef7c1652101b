// The scene-music request.
#include "platform/Message.h"
#include "scene/SceneManager.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"

void cSceneManager::RequestBgm(int nSetting, int bKeep, int nSlot) {
  // The world map and its menu share a slot: moving between them keeps the music playing.
  if (nSetting != 0 && bKeep && nSetting == m_nLastBgm && m_bLastBgmKeep) return;
  m_nLastBgm = nSetting;
  m_bLastBgmKeep = bKeep;
  plat::SendMessage(g_hWnd, WMU_PLAYBGM, static_cast<WPARAM>(nSlot), 0);
}
