// The signal handler's pipe, its watcher thread and the close it hands to the main window.
#include "shell/SignalClose.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/Thread.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Message.h"
#include "shell/MainWindow.h"

namespace {

int g_signalPipe[2] = {-1, -1};
std::atomic<bool> g_closeRequested{false};
std::atomic<HWND> g_closeTarget{nullptr};

void OnSignal(int) {
  const int saved = errno;
  char byte = 's';
  ssize_t ignored = write(g_signalPipe[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

void CloseTarget(HWND target) {
  g_MainWindow.CloseWithoutAsking();
  plat::PostMessage(target, WM_CLOSE, 0, 0);
}

// The next byte on the pipe; false at its end or an error. The wait is a poll, which the thread
// checker counts as a blocking call: a signal the kernel hands this thread runs its handler there
// and then, where a handler deferred past a read restarted by the kernel would never run.
bool NextByte(char& byte) {
  pollfd pipe{g_signalPipe[0], POLLIN, 0};
  while (poll(&pipe, 1, -1) < 0)
    if (errno != EINTR) return false;
  return read(g_signalPipe[0], &byte, 1) == 1;
}

void WatchSignals() {
  plat::NameCurrentThread("signals");
  char byte;
  while (NextByte(byte) && byte == 's') {
    g_closeRequested = true;
    if (HWND target = g_closeTarget.load()) CloseTarget(target);
    // A box waiting for a click (an error, the quit question, the second copy's question) would
    // hold the end up: it takes its close box's answer, as every later one does.
    plat::SetMessageBoxesCancelled(true);
  }
}

}  // namespace

SignalClose::SignalClose() {
  if (pipe2(g_signalPipe, O_CLOEXEC) != 0) return;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int signal : plat::kEndRequestSignals) sigaction(signal, &sa, nullptr);
}

void SignalClose::Watch() {
  if (g_signalPipe[0] >= 0 && !m_watcher.joinable()) m_watcher = std::thread(WatchSignals);
}

SignalClose::~SignalClose() {
  if (g_signalPipe[0] < 0) return;
  for (int signal : plat::kEndRequestSignals) ::signal(signal, SIG_DFL);
  if (m_watcher.joinable()) {
    char stop = 'q';
    ssize_t ignored = write(g_signalPipe[1], &stop, 1);
    (void)ignored;
    m_watcher.join();
  }
  close(g_signalPipe[0]);
  close(g_signalPipe[1]);
  g_signalPipe[0] = g_signalPipe[1] = -1;
  g_closeRequested = false;
  plat::SetMessageBoxesCancelled(false);
}

void SetSignalCloseTarget(HWND window) {
  g_closeTarget = window;
  if (window && g_closeRequested) CloseTarget(window);
}
