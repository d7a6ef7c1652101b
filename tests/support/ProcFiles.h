// What the system tells of processes and threads that may end while a test looks at them.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

// The text of a file under /proc; empty when the process or thread it describes has gone. A task
// that ends between the listing of its folder and the read fails the read itself ("no such
// process"), which a stream would throw as an error reading the file.
inline std::string ReadProcFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // Part of a file whose task ended during the read says nothing sure of it.
    if (got < 0) text.clear();
    break;
  }
  close(fd);
  return text;
}

// The folders of a process's threads ("/proc/PID/task/TID"); none once the process has gone.
inline std::vector<std::filesystem::path> ProcTasks(const std::string& process) {
  std::vector<std::filesystem::path> tasks;
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc/" + process + "/task", ec), end; !ec && it != end;
       it.increment(ec))
    tasks.push_back(it->path());
  return tasks;
}

// The state letter of a process or thread from its stat file ("/proc/PID/stat",
// "/proc/self/task/TID/stat"); 0 when it has gone.
inline char ProcState(const std::string& statPath) {
  const std::string stat = ReadProcFile(statPath);
  // The name in brackets may hold any character, a bracket or a space too: the state follows the last one.
  const std::size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

// The value of one "Name:\tvalue" line of a status file; empty when the thread has gone.
inline std::string ProcStatusField(const std::filesystem::path& task, const std::string& name) {
  const std::string status = ReadProcFile((task / "status").string());
  const std::size_t at = status.find("\n" + name + ":\t");
  if (at == std::string::npos) return {};
  const std::size_t begin = at + name.size() + 3;
  return status.substr(begin, status.find('\n', begin) - begin);
}
