// The scene-music request.
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "scene/SceneManager.h"
#include "shell/Checked.h"
#include "sound/BgmRequest.h"

void cSceneManager::RequestBgm(int nSetting, int bKeep, int nSlot) {
  // The world map and its menu share a slot: moving between them keeps the music playing.
  if (nSetting != 0 && bKeep && nSetting == m_nLastBgm && m_bLastBgmKeep) return;
  m_nLastBgm = nSetting;
  m_bLastBgmKeep = bKeep;
  RequestMusic(m_Session.m_PlayData, static_cast<WPARAM>(nSlot), 0);
}

void cSceneManager::RequestSceneBgm(int nSlot) {
  RequestBgm(CheckedAt(g_SystemData.m_vecBgm, nSlot), CheckedAt(g_SystemData.m_vecBgmLoop, nSlot), nSlot);
}
