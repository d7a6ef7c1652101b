// The entry of a scene on its first frame.
#include "scene/Scene.h"

#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/effects/Fade.h"
#include "gfx/pictures/Palette.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "shell/Input.h"
#include "shell/LoadingStop.h"

bool cScene::EnterOnFirstRun() {
  if (m_nPhase == -1) {
    Enter();
    m_nPhase = 0;
    // An entry that a close cut short left the scene half built: it must not run.
    m_bEnterFailed = LoadingStopped();
  }
  return !m_bEnterFailed;
}

bool cScene::BeginMenuFrame(int latchMask) {
  cInput& input = m_Session.m_Input[0];
  input.UpdateKeyRepeat();
  input.UpdateButtonLatch(latchMask);
  return EnterOnFirstRun();
}

bool cScene::FadeOutToNextScene(int self) {
  if (!DDFadeOut(ScreenPal, 0, 255, 0, 0, 0, cSceneManager::m_nFadeSpeed, BasePal, false)) return false;
  DDFillSurface(&BackBuffer, 16);
  g_MenuCursor.Reset();
  cSceneManager::m_nPrevScene = self;
  cSceneManager::m_nScene = cSceneManager::m_nNextScene;
  m_nPhase = -1;
  return true;
}
