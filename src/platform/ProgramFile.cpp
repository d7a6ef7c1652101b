// The running program's file, held open, and where it came from.
#include "platform/ProgramFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/FileFailure.h"

namespace plat {

namespace {

bool IsRunnableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? std::string() : absolute.string();
}

}  // namespace

std::string FindProgramFile(const std::string& argv0, std::string& why) {
  if (argv0.empty()) {
    why = "the program was started without a name";
    return {};
  }
  if (argv0.find('/') != std::string::npos) {
    const std::string path = Absolute(argv0);
    if (!path.empty() && IsRunnableFile(path)) return path;
    why = argv0 + " is no program file that can be run";
    return {};
  }
  const char* searched = std::getenv("PATH");
  std::string_view folders = searched ? searched : "";
  while (searched) {
    const std::size_t end = folders.find(':');
    // An empty entry is the working folder, as the shell that started the program read it.
    const std::string_view folder = folders.substr(0, end);
    const std::string path = Absolute((folder.empty() ? std::string(".") : std::string(folder)) + "/" + argv0);
    if (!path.empty() && IsRunnableFile(path)) return path;
    if (end == std::string_view::npos) break;
    folders.remove_prefix(end + 1);
  }
  why = argv0 + " is not found on PATH";
  return {};
}

std::string CodeFilePath() {
  const auto here = reinterpret_cast<std::uintptr_t>(&CodeFilePath);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // start-end perms offset device inode   path
    std::uintptr_t start = 0, end = 0;
    int pathAt = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " %*s %*s %*s %*s %n", &start, &end, &pathAt) < 2 ||
        pathAt == 0)
      continue;
    if (here >= start && here < end) return line.substr(static_cast<std::size_t>(pathAt));
  }
  return {};
}

int HoldProgramFile(const std::string& argv0, std::string& why) {
  std::array<char, 4096> link{};
  const ssize_t linked = readlink("/proc/self/exe", link.data(), link.size() - 1);
  const std::string running = linked > 0 ? std::string(link.data(), static_cast<std::size_t>(linked)) : "";
  const std::string code = CodeFilePath();
  // Only a path to the file is kept: it needs no leave to be read, only to be run.
  if (code.empty() || code == running) {
    const int fd = open("/proc/self/exe", O_PATH | O_CLOEXEC);
    if (fd >= 0) return fd;
    why = "/proc/self/exe cannot be opened: " + SystemReason(errno);
    return -1;
  }
  // The loader or a checker runs this program: that file would not show a box.
  const int fd = open(code.c_str(), O_PATH | O_CLOEXEC);
  if (fd >= 0) return fd;
  const std::string codeWhy = code + " cannot be opened: " + SystemReason(errno);
  const std::string named = FindProgramFile(argv0, why);
  if (named.empty()) {
    why = codeWhy + "; " + why;
    return -1;
  }
  const int held = open(named.c_str(), O_PATH | O_CLOEXEC);
  if (held < 0) why = named + " cannot be opened: " + SystemReason(errno);
  return held;
}

std::string HeldFilePath(int fd) { return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(fd); }

}  // namespace plat
