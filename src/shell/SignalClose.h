// SIGINT, SIGTERM and SIGHUP close the player as a confirmed close does, without a question.
#pragma once

#include <thread>

#include "platform/Types.h"

// While it lives, the three signals close the main window: the handler only writes to a pipe,
// and a watcher thread turns that into a close that asks nothing (a logout or a service stop
// must not wait for a click). A signal that arrives before the window exists, or before the
// watcher starts, is kept and delivered once both do.
class SignalClose {
 public:
  SignalClose();
  ~SignalClose();
  // Starts the watcher thread, the program's first: RunPlayer lists what runs before it.
  void Watch();
  SignalClose(const SignalClose&) = delete;
  SignalClose& operator=(const SignalClose&) = delete;

 private:
  std::thread m_watcher;
};

// The main window now exists (or is gone: null): a signal that came earlier reaches it.
void SetSignalCloseTarget(HWND window);
