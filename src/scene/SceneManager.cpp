// The game thread's frame: pacing, restore, input, the current scene, the frame-rate text and
// the present.
#include "scene/SceneManager.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "data/stage/StageData.h"
#include "data/system/SystemIni.h"
#include "gfx/device/Device.h"
#include "gfx/device/GraphicsOwner.h"
#include "gfx/device/Present.h"
#include "platform/Clock.h"
#include "platform/window/FrameHandover.h"
#include "platform/window/Message.h"
#include "scene/SceneSurfaces.h"
#include "shell/Input.h"
#include "shell/KeyConfig.h"
#include "shell/MainWindow.h"
#include "shell/Timing.h"
#include "stage/Stage.h"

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
    UpdateInput(m_Session.m_Input);
    SwitchScene(m_nScene);
    m_lpLookScene = nullptr;
    m_bKeepFrame = false;
    if (cScene* scene = GetScene(m_nScene)) scene->Run();
    m_dwFps = CountFps(1);
    m_dwFrameTime = FrameTimerElapsed(1);
    if (g_SystemIni.ShowFps) DrawFrameRate();
    if (m_bKeepFrame) {
      // Direct3D paces its frames in its present: a frame kept waits for its time all the same.
      DDKeepFrame(m_nFps);
    } else {
      ForgetShownFrame();
      if (ShowFrame() && m_lpLookScene) {
        m_lpShownScene = m_lpLookScene;
        m_ShownLook = m_Look;
        if (lpDDCon && nBpp == 8 && lpDDPalette)
          std::copy(std::begin(lpDDPalette->entries), std::end(lpDDPalette->entries), m_ShownPalette);
      }
    }
    m_lpLookScene = nullptr;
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
  const cStage* stage = play ? play->Stage() : nullptr;
  return stage && stage->Data().m_nFps > 60;
}

void cSceneManager::EndFrame() {
  Present();
  if (m_fnPresented) m_fnPresented();
}

void cSceneManager::Present() {
  // Another thread's frame (a wait's drawing): what the screen shows is no scene's look.
  ForgetShownFrame();
  ShowFrame();
}

bool cSceneManager::ShowFrame() {
  // A lost device is restored at the top of a later frame (RestoreLostSurfaces).
  if (lpDTCon) return DDPresent(m_nFps) != 0;
  // There is no vertical blank to wait for on this system: in a window the frame gate alone
  // paces the frames, so a fast stage needs nothing different there.
  if (lpDDCon) return DDPresentPrimary(PresentsByCopy() ? 0 : 1) == DD_OK;
  static const std::vector<std::uint32_t> black(640 * 480, 0);
  plat::PresentFrame(black.data(), 640, 480, 640 * 4);
  return false;
}

bool cSceneManager::PresentsByCopy() const {
  return lpDTCon || (lpDDCon && (bWindow || g_bPresentByCopy || FastStage()));
}

bool cSceneManager::PaletteAsShown() const {
  if (!lpDDCon || nBpp != 8 || !lpDDPalette) return true;
  return std::equal(std::begin(lpDDPalette->entries), std::end(lpDDPalette->entries), m_ShownPalette,
                    [](const PALETTEENTRY& a, const PALETTEENTRY& b) {
                      return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
                    });
}

bool cSceneManager::KeepFrame(const SceneLook& look) {
  const cScene* scene = GetScene(m_nScene);
  m_lpLookScene = scene;
  m_Look = look;
  m_bKeepFrame = scene && m_lpShownScene == scene && m_ShownLook == look && !g_SystemIni.ShowFps && PresentsByCopy() &&
                 PaletteAsShown();
  return m_bKeepFrame;
}
