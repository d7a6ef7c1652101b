// The game loop and the frame: no frames while inactive, paced frames per back end, a failed
// restore of lost surfaces closing the program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "ClosingWindow.h"
#include "TestScenes.h"
#include "gfx/GfxMode.h"
#include "gfx/device/Restore.h"
#include "gfx/pictures/BitmapLoad.h"
#include "gfx/pictures/BitmapWrite.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "platform/window/Message.h"
#include "scene/SceneSurfaces.h"
#include "shell/Globals.h"
#include "shell/Timing.h"
#include "shell/WinMain.h"
#include "shell/WorkerThreads.h"
#include "support/FakeClock.h"
#include "support/ScratchDir.h"

namespace {

class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTimingState();
    cSceneManager::m_nFps = 60;
  }
  void TearDown() override {
    thGame.Exit();
    g_SceneManager.DeleteScenes();
    g_bAppActive = 0;
  }

  ClosingWindow window_;
  TestScenes scenes_;
  // The game thread runs the scene manager's frame, as in the player.
  PlayerHooks hooks_{nullptr, nullptr, [] { return g_SceneManager.Frame(); }, nullptr};
};

// Under the fake clock only the inactive loop's own 1 ms sleeps move time on, so 100 simulated
// milliseconds are 100 turns of the loop.
TEST_F(GameLoopTest, RunsNoFrameWhileInactiveAndEndsOnQuit) {
  ScopedFakeClock clock;
  g_bAppActive = 0;
  ASSERT_TRUE(thGame.Create(GameLoop, &hooks_));
  StartHandshake(thGame);
  // The real-time bound only keeps a loop that never sleeps from hanging the suite.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (clock.now() < 100 && g_nRuns.load() == 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::yield();
  EXPECT_EQ(g_nRuns.load(), 0);
  EXPECT_GE(clock.now(), 100u) << "the inactive loop does not sleep";
  // Ended by its WM_QUIT alone, waited for without a limit: the fake clock would spend a limit in an instant.
  ASSERT_TRUE(plat::PostThreadMessage(plat::GetThreadId(thGame.Handle()), WM_QUIT, 0, 0));
  thGame.Wait();
  EXPECT_EQ(thGame.Handle(), nullptr);
  EXPECT_EQ(window_.Closes(), 0);
}

// A picture of the scene's own whose file has gone cannot come back after the display was lost:
// the frame fails and the loop closes the main window.
TEST_F(GameLoopTest, AFailedRestoreClosesTheMainWindow) {
  ScratchDir dir;
  ScopedFakeClock clock;
  GfxModeScope mode({"DD32Window", 0, 32, 1});
  ASSERT_TRUE(mode.Ok());
  BitmapImage img;
  img.nWidth = img.nHeight = 4;
  img.nBitCount = 24;
  img.vecPixel.assign(16, 0xFF102030u);
  std::vector<BYTE> bytes;
  ASSERT_TRUE(WriteBmp(img, 24, false, bytes));
  ScratchDir::Write("Pic.bmp", std::string(bytes.begin(), bytes.end()));
  g_SceneSurfaces.emplace_back();
  ASSERT_EQ(DDCreateSurfaceFromFile(&g_SceneSurfaces.back(), "Pic.bmp", 0, nBpp, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0,
                                    0, 0, 0),
            0);
  g_OnRun = [](cScene&) {
    if (g_nRuns == 3) {
      std::remove("Pic.bmp");
      DDLoseDevice(1);
    }
  };
  g_bAppActive = 1;
  ASSERT_TRUE(thGame.Create(GameLoop, &hooks_));
  thGame.Wait();  // the loop ends by itself
  EXPECT_EQ(g_nRuns.load(), 3);
  EXPECT_EQ(window_.Closes(), 1);
  DDReleaseSurfaceVector(g_SceneSurfaces);
}

// Clock readings at which the scene ran in five frames.
std::vector<std::uint32_t> RunTimes() {
  std::vector<std::uint32_t> times;
  g_OnRun = [&](cScene&) { times.push_back(plat::TimeGetTime()); };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g_SceneManager.Frame(), 1);
  g_OnRun = nullptr;
  return times;
}

TEST_F(GameLoopTest, FramesArePacedToTheFrameRateOnEveryBackEnd) {
  // DirectDraw (and no graphics yet) waits before the frame, its due times rounded down to whole
  // milliseconds; Direct3D inside the present, after the scene has run, not before k * 1000 / 60.
  struct Case {
    const char* name;
    GfxMode mode;
    std::vector<std::uint32_t> runs;
  } cases[] = {
      {"none", {}, {0, 16, 33, 50, 66}},
      {"DD32Window", {"DD32Window", 0, 32, 1}, {0, 16, 33, 50, 66}},
      {"DD8Full", {"DD8Full", 0, 8, 0}, {0, 16, 33, 50, 66}},
      {"D3D32Window", {"D3D32Window", 1, 32, 1}, {0, 0, 17, 34, 50}},
  };
  for (const Case& c : cases) {
    ScopedFakeClock clock;
    ResetTimingState();
    std::unique_ptr<GfxModeScope> mode;
    if (c.mode.name) {
      mode = std::make_unique<GfxModeScope>(c.mode);
      ASSERT_TRUE(mode->Ok()) << c.name;
    }
    EXPECT_EQ(RunTimes(), c.runs) << c.name;
    g_SceneManager.DeleteScenes();
  }
}

}  // namespace
