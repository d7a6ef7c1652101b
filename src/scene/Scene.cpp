// The entry of a scene on its first frame.
#include "scene/Scene.h"

#include "platform/Thread.h"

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
    // An entry that a close cut short left the scene half built: it must not run.
    if (plat::IsStopRequested()) m_bEnterFailed = true;
  }
  return !m_bEnterFailed;
}
