// A game file that arrives slowly, as from a slow disk: it becomes a pipe, and whoever reads it
// waits until the test hands its bytes over. It is an ordinary file again once the object goes.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include "support/PipeWriter.h"
#include "support/ScratchDir.h"

class SlowFile {
 public:
  explicit SlowFile(const std::string& path) : m_path(path), m_bytes(ScratchDir::Read(path)) {
    std::error_code ec;
    if (m_bytes.empty() || !std::filesystem::remove(path, ec)) return;
    m_bMade = mkfifo(path.c_str(), 0644) == 0;
    // A pipe that could not be made leaves the file as it was.
    if (!m_bMade) ScratchDir::Write(path, m_bytes);
  }
  ~SlowFile() {
    m_pipe.Close();
    std::error_code ec;
    if (m_bMade && std::filesystem::remove(m_path, ec)) ScratchDir::Write(m_path, m_bytes);
  }
  SlowFile(const SlowFile&) = delete;
  SlowFile& operator=(const SlowFile&) = delete;

  bool Made() const { return m_bMade; }
  // True once the file is being read (a reader waiting to open the pipe already counts); false
  // after 30 seconds.
  bool WaitForTheReader() { return m_pipe.IsOpen() || m_pipe.OpenOnceRead(m_path, std::chrono::seconds(30)); }
  // Hands over the whole file; false when the reader went on without it and closed the pipe. A
  // reader may close the file unread and open it again (a picture's reader looks at its size
  // first, which a pipe does not have): the rest goes to its next opening, when one comes within
  // a few seconds. The pipe stays open meanwhile, which keeps what it already holds for that one.
  bool Feed() {
    if (!m_pipe.IsOpen()) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::size_t done = 0, written = 0;
    while (!m_pipe.Write(m_bytes.data() + done, m_bytes.size() - done, &written) &&
           std::chrono::steady_clock::now() < deadline) {
      done += written;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_pipe.Close();
    return done + written == m_bytes.size();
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
  PipeWriter m_pipe;
};
