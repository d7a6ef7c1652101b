// The request flags and the sender's wait, on a condition rather than a polling loop.
#include "shell/MainRequest.h"

#include <condition_variable>
#include <mutex>

#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"

std::atomic<int> g_bReqDone{0};
std::atomic<int> g_bReqResult{0};
std::atomic<int> g_bNameDlgDone{0};

namespace {
std::mutex g_mutex;
std::condition_variable g_done;
bool g_closed = false;
}  // namespace

bool SendRequest(UINT msg, WPARAM wParam, LPARAM lParam) {
  std::atomic<int>& flag = msg == WMU_NAMEDIALOG ? g_bNameDlgDone : g_bReqDone;
  flag = 0;
  if (msg != WMU_NAMEDIALOG) g_bReqResult = 0;
  plat::SendMessage(g_hWnd, msg, wParam, lParam);
  // The send returns once the procedure has run, or at once when the window is gone; a close
  // that ends the window meanwhile must not leave this thread waiting for a flag nobody sets.
  std::unique_lock<std::mutex> lock(g_mutex);
  g_done.wait(lock, [&] { return flag.load() != 0 || g_closed || !g_hWnd.load(); });
  return flag.load() != 0;
}

void SetRequestDone(std::atomic<int>& flag) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    flag = 1;
  }
  g_done.notify_all();
}

void CloseRequests() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_closed = true;
  }
  g_done.notify_all();
}

void OpenRequests() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_closed = false;
}
