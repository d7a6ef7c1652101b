// The game loop: no frames while inactive, paced frames while active, close on a failed frame.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/Message.h"
#include "scene/SceneManager.h"
#include "shell/Globals.h"
#include "shell/Timing.h"
#include "shell/WinMain.h"
#include "shell/WorkerThreads.h"
#include "support/FakeClock.h"

namespace {

std::atomic<int> g_presents{0};
std::atomic<int> g_closes{0};
std::atomic<bool> g_restoreFails{false};

void CountPresent() { ++g_presents; }
int Restore() { return g_restoreFails ? 0 : 1; }
LRESULT CountCloses(HWND, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) ++g_closes;
  return 0;
}

class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_presents = 0;
    g_closes = 0;
    g_restoreFails = false;
    ResetTimingState();
    cSceneManager::m_nFps = 60;
    SetSceneBackEnd(SceneBackEnd{true, Restore, CountPresent});
    g_hWnd = plat::CreateWindow(CountCloses);
  }
  void TearDown() override {
    thGame.Exit();
    SetSceneBackEnd(SceneBackEnd{});
    g_bAppActive = 0;
    plat::DestroyWindow(g_hWnd);
    g_hWnd = nullptr;
  }
  int Closes() {
    plat::MSG msg;
    while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
    return g_closes;
  }

  // The game thread runs the scene manager's frame, as in the player.
  PlayerHooks hooks_{nullptr, nullptr, [] { return g_SceneManager.Frame(); }, nullptr};
};

TEST_F(GameLoopTest, RunsNoFrameWhileInactiveAndEndsOnQuit) {
  g_bAppActive = 0;
  ASSERT_TRUE(thGame.Create(GameLoop, &hooks_));
  StartHandshake(thGame);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(g_presents.load(), 0);
  thGame.Exit();
  EXPECT_EQ(thGame.m_hThread, nullptr);
  EXPECT_EQ(Closes(), 0);
}

TEST_F(GameLoopTest, AFailedFrameClosesTheMainWindow) {
  ScopedFakeClock clock;
  g_bAppActive = 1;
  ASSERT_TRUE(thGame.Create(GameLoop, &hooks_));
  while (g_presents < 3) std::this_thread::yield();
  g_restoreFails = true;
  thGame.Wait();  // the loop ends by itself
  EXPECT_EQ(Closes(), 1);
}

TEST(SceneFrame, FramesArePacedToTheFrameRate) {
  ScopedFakeClock clock;
  ResetTimingState();
  cSceneManager::m_nFps = 60;
  std::vector<std::uint32_t> starts;
  static std::vector<std::uint32_t>* record;
  record = &starts;
  SetSceneBackEnd(SceneBackEnd{true, nullptr, [] { record->push_back(plat::TimeGetTime()); }});
  cSceneManager manager;
  for (int i = 0; i < 5; ++i) ASSERT_EQ(manager.Frame(), 1);
  EXPECT_EQ(starts, (std::vector<std::uint32_t>{0, 16, 32, 48, 64}));
  // Under Direct3D the present step paces: the frame itself does not wait.
  SetSceneBackEnd(SceneBackEnd{false, nullptr, [] { record->push_back(plat::TimeGetTime()); }});
  starts.clear();
  manager.Frame();
  manager.Frame();
  EXPECT_EQ(starts, (std::vector<std::uint32_t>{64, 64}));
  SetSceneBackEnd(SceneBackEnd{});
}

}  // namespace
