// The entry of a scene on its first frame.
#include "scene/Scene.h"

#include "shell/Globals.h"
#include "shell/Report.h"

bool cScene::EnterOnFirstRun() {
  if (m_nPhase == -1) {
    m_bEnterFailed = false;
    try {
      Enter();
    } catch (const char* text) {
      DebugLogFatal(g_hWnd, "%s", text);
      m_bEnterFailed = true;
    }
    m_nPhase = 0;
  }
  return !m_bEnterFailed;
}
