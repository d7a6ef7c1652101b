// A game file that arrives slowly, as from a slow disk: it becomes a pipe, and whoever reads it
// waits until the test hands its bytes over. It is an ordinary file again once the object goes.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "support/ScratchDir.h"

class SlowFile {
 public:
  explicit SlowFile(const std::string& path) : m_path(path), m_bytes(ScratchDir::Read(path)) {
    m_bMade = !m_bytes.empty() && std::filesystem::remove(path) && mkfifo(path.c_str(), 0644) == 0;
  }
  ~SlowFile() {
    if (m_pipe >= 0) close(m_pipe);
    std::error_code ec;
    if (m_bMade && std::filesystem::remove(m_path, ec)) ScratchDir::Write(m_path, m_bytes);
  }
  SlowFile(const SlowFile&) = delete;
  SlowFile& operator=(const SlowFile&) = delete;

  bool Made() const { return m_bMade; }
  // True once the file is being read (a reader waiting to open the pipe already counts); false
  // after 30 seconds.
  bool WaitForTheReader() {
    for (int i = 0; i < 3000 && m_pipe < 0; ++i) {
      m_pipe = open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
      if (m_pipe < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_pipe >= 0;
  }
  // Hands over the whole file; false when the reader went on without it and closed the pipe.
  bool Feed() {
    signal(SIGPIPE, SIG_IGN);
    fcntl(m_pipe, F_SETFL, 0);
    const bool whole = write(m_pipe, m_bytes.data(), m_bytes.size()) == static_cast<ssize_t>(m_bytes.size());
    close(m_pipe);
    m_pipe = -1;
    signal(SIGPIPE, SIG_DFL);
    return whole;
  }
  // Once the file is being read, runs `meanwhile` (a close arriving while the reader waits), then
  // hands the file over; false when no reader came or it did not take the whole file. For a
  // reader in this process, run it on a thread of its own.
  bool FeedOnceRead(const std::function<void()>& meanwhile) {
    if (!WaitForTheReader()) return false;
    meanwhile();
    return Feed();
  }

 private:
  std::string m_path;
  std::string m_bytes;
  bool m_bMade = false;
  int m_pipe = -1;
};
