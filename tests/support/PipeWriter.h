// The writing end of a named pipe a test feeds a reader through, as a slow disk would.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

class PipeWriter {
 public:
  PipeWriter() = default;
  ~PipeWriter() { Close(); }
  PipeWriter(const PipeWriter&) = delete;
  PipeWriter& operator=(const PipeWriter&) = delete;

  // Opens the pipe once a reader has it open (a reader waiting to open it already counts); false
  // when none came within `patience`, or once `giveUp` is raised.
  bool OpenOnceRead(const std::string& path, std::chrono::milliseconds patience,
                    const std::atomic<bool>& giveUp = kNever) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Opening without waiting fails with ENXIO until the reader comes; a pipe that is not there
    // fails at once.
    while ((m_fd = open(path.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO && !giveUp &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Left without waiting: each write waits for room itself, with a bound.
    return m_fd >= 0;
  }
  bool IsOpen() const { return m_fd >= 0; }

  // Writes all the bytes as the reader takes them; false when the reader closed its end first, or
  // took nothing for `patience` (it hung). `written`, when given, tells how many went in.
  // That write fails with EPIPE instead of ending the process: SIGPIPE is held back on this
  // thread alone while it writes, and the one the failed write raised is taken away, so neither
  // the process's handling of the signal nor its other threads are touched.
  bool Write(const void* data, std::size_t size, std::size_t* written = nullptr,
             std::chrono::milliseconds patience = std::chrono::seconds(60)) {
    sigset_t pipeSignal, mask;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &mask);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    const char* bytes = static_cast<const char*>(data);
    bool whole = true;
    bool broken = false;
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = write(m_fd, bytes + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) {
        pollfd room{m_fd, POLLOUT, 0};
        const int ready = poll(&room, 1, static_cast<int>(patience.count()));
        if (ready > 0 || (ready < 0 && errno == EINTR)) continue;
        whole = false;
        break;
      }
      if (n <= 0) {
        broken = n < 0 && errno == EPIPE;
        whole = false;
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    if (broken && !alreadyPending) {
      const timespec now{};
      sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    if (written) *written = done;
    return whole;
  }
  // The reader sees the file's end.
  void Close() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
  }

 private:
  static inline const std::atomic<bool> kNever{false};
  int m_fd = -1;
};
