// The end of a process a test started: waited for with a bound, never for ever.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "support/ScratchDir.h"

// The child's wait status once it ended; -1 when it was still running after `limit` (it is then
// killed, so that it holds nothing of the test's up) or is no longer this process's child (it
// ended and was waited for already).
inline int WaitForChild(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return status;
    if (ended < 0 && errno == EINTR) continue;
    if (ended < 0) return -1;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Still this process's child (not yet waited for), so the id cannot have passed to another process.
  kill(pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return -1;
}

// Waits until the scratch folder's file `file` (the child's error stream) holds `text`; false
// after a minute or once the child ended, which is left for WaitForChild to take.
inline bool WaitForText(const std::string& file, const std::string& text, pid_t pid) {
  for (int i = 0; i < 6000; ++i) {
    if (ScratchDir::Read(file).find(text) != std::string::npos) return true;
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}
