// Frame pacing from System.ini to the present: every VSync setting through the screen-mode rules
// into the graphics set-up, in every drawing mode, with a display that never waits (headless);
// the frames counted on a fake clock.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/ScreenMode.h"
#include "data/system/SystemIni.h"
#include "gfx/GfxMode.h"
#include "scene/SceneManager.h"
#include "scene/TestScenes.h"
#include "shell/Timing.h"
#include "support/FakeClock.h"
#include "support/FrameWork.h"

namespace {

constexpr std::uint32_t kStart = 5000;

// Runs frames until `ms` simulated milliseconds have passed; the frames that ended before then.
// Frames that never wait stop the run after as many frames as milliseconds.
int FramesIn(const ScopedFakeClock& clock, std::uint32_t ms) {
  int frames = 0;
  for (std::uint32_t run = 0; clock.now() - kStart < ms && run <= ms; ++run) {
    EXPECT_EQ(g_SceneManager.Frame(), 1);
    if (clock.now() - kStart < ms) ++frames;
  }
  return frames;
}

class FramePacing : public ::testing::Test {
 protected:
  void TearDown() override {
    g_SceneManager.DeleteScenes();
    cSceneManager::m_nFps = 60;
    ResetTimingState();
  }

  // Graphics as start-up brings them up from System.ini's Direct3D, WindowMode, Bpp and VSync.
  static bool StartMode(const GfxMode& mode, int vsync) {
    SYSTEMINIDATA ini;
    ini.Direct3D = mode.bDirect3D;
    ini.WindowMode = mode.bWindow;
    ini.Bpp = mode.nBpp;
    ini.VSync = vsync;
    const int bpp = ChooseScreenMode(ini, ScreenModeFacts{});
    return bpp == mode.nBpp && DDInit(mode.bDirect3D, nullptr, 640, 480, bpp, ini.VSync != 0, mode.bWindow, 1, 60,
                                      ini.VSync != 0, nullptr, nullptr, 0, 0);
  }

  TestScenes scenes_;
};

// Whether DirectDraw flips or copies follows the display's refresh rate (0, 1 or 1,000 Hz, or
// none): either way the game runs at its own rate.
TEST_F(FramePacing, EveryVSyncSettingRunsSixtyFramesASecondInEveryMode) {
  for (const GfxMode& mode : AllModes())
    for (int vsync : {0, 1, 2})
      for (int copy : {0, 1}) {
        SCOPED_TRACE(testing::Message() << mode.name << " VSync=" << vsync << " copy=" << copy);
        ScopedFakeClock clock(kStart);
        ResetTimingState();
        cSceneManager::m_nFps = 60;
        g_bPresentByCopy = copy;
        ASSERT_TRUE(StartMode(mode, vsync));
        EXPECT_EQ(FramesIn(clock, 1000), 60);
        DDRelease();
        g_SceneManager.DeleteScenes();
      }
  g_bPresentByCopy = 0;
}

// The mode whose present once skipped the gate with VSync on (Direct3D in a window), and
// DirectDraw's full-screen flip: exactly 60 a second after ten minutes.
TEST_F(FramePacing, NoDriftOverTenMinutes) {
  for (const GfxMode& mode : {GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"DD32Full", 0, 32, 0}}) {
    SCOPED_TRACE(mode.name);
    ScopedFakeClock clock(kStart);
    ResetTimingState();
    cSceneManager::m_nFps = 60;
    ASSERT_TRUE(StartMode(mode, 2));
    EXPECT_EQ(FramesIn(clock, 10 * 60 * 1000), 10 * 60 * 60);
    DDRelease();
    g_SceneManager.DeleteScenes();
  }
}

// Under Direct3D the present lets frame k of a second through at k * 1000 / 60 ms, not rounded:
// on a millisecond clock at the first millisecond that reaches it (17, 34 ...), or as the frame's
// work ends when that is later; never at the rounded-down 16, 33 that would show a frame whose work
// ended there up to 0.67 ms early.
TEST_F(FramePacing, Direct3DPresentsFrameKAtExactlyKTimes1000Over60) {
  for (const GfxMode& mode : {GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"D3D32Full", 1, 32, 0}}) {
    SCOPED_TRACE(mode.name);
    ScopedFakeClock clock(kStart);
    ResetTimingState();
    cSceneManager::m_nFps = 60;
    ASSERT_TRUE(StartMode(mode, 0));
    FrameWork work(clock);
    std::uint32_t ended = 0;
    g_OnRun = [&](cScene&) { ended = work.Do() - kStart; };
    ExactSixtyASecond exact;
    for (int frame = 0; frame <= 180; ++frame) {
      ended = clock.now() - kStart;  // a frame whose scene does not run has no work
      ASSERT_EQ(g_SceneManager.Frame(), 1);
      ASSERT_EQ(clock.now() - kStart, exact.Next(ended)) << "frame " << frame << ", its work ended at " << ended;
    }
    g_OnRun = nullptr;
    DDRelease();
    g_SceneManager.DeleteScenes();
  }
}

// A stage's own frame rate paces the game, slower or faster than the display's 60.
TEST_F(FramePacing, AStagesFrameRatePacesTheGame) {
  for (const GfxMode& mode : {GfxMode{"D3D32Full", 1, 32, 0}, GfxMode{"DD32Window", 0, 32, 1}})
    for (int fps : {30, 120}) {
      SCOPED_TRACE(testing::Message() << mode.name << " " << fps);
      ScopedFakeClock clock(kStart);
      ResetTimingState();
      ASSERT_TRUE(StartMode(mode, 1));
      cSceneManager::m_nFps = fps;
      EXPECT_EQ(FramesIn(clock, 2000), 2 * fps);
      DDRelease();
      g_SceneManager.DeleteScenes();
    }
}

}  // namespace
