// The frame step: pacing, input, statistics and presentation of the (so far blank) frame.
#include "scene/SceneManager.h"

#include <mutex>
#include <vector>

#include "platform/Clock.h"
#include "platform/FrameHandover.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"
#include "shell/Timing.h"

cSceneManager g_SceneManager;

namespace {
std::mutex g_backEndMutex;
SceneBackEnd g_backEnd;

SceneBackEnd BackEnd() {
  std::lock_guard<std::mutex> lock(g_backEndMutex);
  return g_backEnd;
}
}  // namespace

void SetSceneBackEnd(const SceneBackEnd& backEnd) {
  std::lock_guard<std::mutex> lock(g_backEndMutex);
  g_backEnd = backEnd;
}

int cSceneManager::Frame() {
  SceneBackEnd backEnd = BackEnd();
  if (backEnd.directDraw) {
    while (!IsFrameTime(m_nFps)) plat::Sleep(1);
    if (backEnd.restoreLostSurfaces && !backEnd.restoreLostSurfaces()) return 0;
  }
  FrameTimerStart();
  if (g_KeyConfig.nMode != 0)
    g_Input[0].PollInputConfig(1, 60);
  else
    g_Input[0].PollInputFixed(0, 3, 60);
  m_dwFps = CountFps(1);
  m_dwFrameTime = FrameTimerElapsed(1);
  Present();
  return 1;
}

void cSceneManager::Present() {
  SceneBackEnd backEnd = BackEnd();
  if (backEnd.present) {
    backEnd.present();
    return;
  }
  static const std::vector<std::uint32_t> black(640 * 480, 0);
  plat::PresentFrame(black.data(), 640, 480, 640 * 4);
}
