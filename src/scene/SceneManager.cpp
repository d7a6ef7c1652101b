// The game thread's frame: pacing, restore, input, the current scene, the frame-rate text and
// the present.
#include "scene/SceneManager.h"

#include <cstdint>

#include "data/StageData.h"
#include "data/SystemIni.h"
#include "gfx/Device.h"
#include "gfx/GraphicsOwner.h"
#include "gfx/Present.h"
#include "platform/Clock.h"
#include "platform/FrameHandover.h"
#include "platform/Message.h"
#include "scene/SceneSurfaces.h"
#include "stage/PlayScene.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"
#include "shell/MainWindow.h"
#include "shell/Report.h"
#include "shell/Timing.h"

cSceneManager g_SceneManager;
int g_bPresentByCopy = 0;

namespace {
constexpr const char kFpsFormat[] = "FPS%2d(%2d)";
}  // namespace

int cSceneManager::Frame() {
  {
    // Handed back before the frame's end is announced: between frames others may draw (a test).
    const cGraphicsClaim claim;
    WaitNextFrame();
    FrameTimerStart();
    if (!RestoreLostSurfaces()) return 0;
    UpdateInput(g_Input);
    try {
      SwitchScene(m_nScene);
    } catch (const char* text) {
      DebugLogFatal(g_hWnd, "%s", text);
    }
    if (cScene* scene = GetScene(m_nScene)) scene->Run();
    m_dwFps = CountFps(1);
    m_dwFrameTime = FrameTimerElapsed(1);
    if (g_SystemIni.ShowFps) DrawFrameRate();
    Present();
  }
  if (m_fnPresented) m_fnPresented();
  return 1;
}

void cSceneManager::WaitNextFrame() {
  // Direct3D waits inside its present. Before graphics start the black frames are paced here too.
  if (lpDTCon) return;
  while (!IsFrameTime(m_nFps)) plat::Sleep(FrameTimeLeft());
}

void cSceneManager::UpdateInput(std::vector<cInput>& input) {
  if (input.empty()) return;
  if (g_KeyConfig.nMode != 0)
    input[0].PollInputConfig(1, 60);
  else
    input[0].PollInputFixed(0, 3, 60);
}

void cSceneManager::DrawFrameRate() {
  m_dwFrameTimes[m_nFrameTimePos] = m_dwFrameTime;
  if (++m_nFrameTimePos == 16) {
    m_nFrameTimePos = 0;
    DWORD sum = 0;
    for (DWORD t : m_dwFrameTimes) sum += t;
    m_dwFrameTimeAverage = sum >> 4;
  }
  if (!lpDTCon && !lpDDCon) return;  // no back buffer before graphics start
  const int fps = static_cast<int>(m_dwFps), average = static_cast<int>(m_dwFrameTimeAverage);
  if (g_SystemIni.ShowFps == 2)
    g_Font[0].DrawF(&BackBuffer, 549, 469, kFpsFormat, fps, average);
  else
    g_Font[1].DrawTextBoxF(&BackBuffer, 495, 463, 0, 0, kFpsFormat, fps, average);
}

bool cSceneManager::FastStage() const {
  cScene* play = GetScene(SCENE_PLAY);
  const cPlayScene* stage = play ? play->Stage() : nullptr;
  return stage && stage->Data().m_nFps > 60;
}

void cSceneManager::EndFrame() {
  Present();
  if (m_fnPresented) m_fnPresented();
}

void cSceneManager::Present() {
  if (lpDTCon) {
    // A lost device is restored at the top of a later frame (RestoreLostSurfaces).
    DDPresent(m_nFps);
    return;
  }
  if (lpDDCon) {
    // There is no vertical blank to wait for on this system: in a window the frame gate alone
    // paces the frames, so a fast stage needs nothing different there.
    const bool copy = bWindow || g_bPresentByCopy || FastStage();
    DDPresentPrimary(copy ? 0 : 1);
    return;
  }
  static const std::vector<std::uint32_t> black(640 * 480, 0);
  plat::PresentFrame(black.data(), 640, 480, 640 * 4);
}
