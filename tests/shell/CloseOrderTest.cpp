// Closing the main window: one close ends the workers in their order, the wait-drawing thread among them.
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

TEST(CloseOrder, OneCloseEndsEveryWorkerInItsOrderAPauseRunningOrNot) {
  g_ended.clear();
  g_MainWindow.m_hWnd = plat::CreateWindow(WndProc);
  g_hWnd = g_MainWindow.m_hWnd;
  HWND window = g_hWnd;
  Start(thGame, "game");
  Start(thRanking, "ranking");
  Start(thStageLoad, "stage load");
  Start(thWaitDraw, "wait draw");
  thGame.Suspend();  // as around a dialog: the close must still reach it

  // The close does not leave the rest to the game thread's next frame, which a window in the
  // background never runs.
  plat::PostMessage(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Pump());
  EXPECT_EQ(Ended(), (std::vector<std::string>{"stage load", "wait draw", "ranking", "game"}));
  EXPECT_FALSE(plat::IsWindow(window));
  EXPECT_EQ(g_hWnd.load(), nullptr);
  for (cThread* t : {&thGame, &thRanking, &thStageLoad, &thWaitDraw}) EXPECT_EQ(t->Handle(), nullptr);
  g_bCloseDecided = 0;
}

}  // namespace
