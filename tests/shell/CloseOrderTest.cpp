// Closing the main window: the pause thread ends alone first; then the workers end in order.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"
#include "shell/WorkerThreads.h"

namespace {

std::mutex g_endedMutex;
std::vector<std::string> g_ended;

// A message-driven worker: notes its name when WM_QUIT reaches it.
unsigned Worker(void* name) {
  plat::MSG msg;
  for (;;) {
    if (!plat::PeekMessage(msg)) {
      plat::WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      std::lock_guard<std::mutex> lock(g_endedMutex);
      g_ended.push_back(static_cast<const char*>(name));
      return 1;
    }
  }
}

void Start(cThread& thread, const char* name) {
  ASSERT_EQ(thread.Create(Worker, const_cast<char*>(name)), 1);
  StartHandshake(thread);
}

std::vector<std::string> Ended() {
  std::lock_guard<std::mutex> lock(g_endedMutex);
  return g_ended;
}

// Runs what is queued for the main window; true when the main loop would now see WM_QUIT.
bool Pump() {
  plat::MSG msg;
  while (plat::PeekMessage(msg)) {
    if (msg.message == WM_QUIT) return true;
    plat::DispatchMessage(msg);
  }
  return false;
}

TEST(CloseOrder, PauseThreadEndsFirstThenWorkersInTheirOrder) {
  g_ended.clear();
  g_MainWindow.m_hWnd = plat::CreateWindow(WndProc);
  g_hWnd = g_MainWindow.m_hWnd;
  HWND window = g_hWnd;
  Start(thGame, "game");
  Start(thRanking, "ranking");
  Start(thStageLoad, "stage load");
  Start(thPause, "pause");
  thGame.Suspend();  // as around a dialog: the close must still reach it

  // While the pause thread runs, a close only ends that thread; the window stays.
  plat::PostMessage(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(Pump());
  thPause.Wait();  // the play scene waits for it, then closes again
  EXPECT_EQ(Ended(), std::vector<std::string>{"pause"});
  EXPECT_TRUE(plat::IsWindow(window));

  plat::PostMessage(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Pump());
  EXPECT_EQ(Ended(), (std::vector<std::string>{"pause", "stage load", "ranking", "game"}));
  EXPECT_FALSE(plat::IsWindow(window));
  EXPECT_EQ(g_hWnd.load(), nullptr);
  for (cThread* t : {&thGame, &thRanking, &thStageLoad, &thPause}) EXPECT_EQ(t->m_hThread, nullptr);
}

}  // namespace
