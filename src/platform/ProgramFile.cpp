// The running program's file, from its argv[0] and PATH, and held open.
#include "platform/ProgramFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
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

int HoldProgramFile(const std::string& argv0, std::string& why) {
  std::string named = FindProgramFile(argv0, why);
  // Only a path to it is kept: the file needs no leave to be read, only to be run.
  if (!named.empty()) {
    const int fd = open(named.c_str(), O_PATH | O_CLOEXEC);
    if (fd >= 0) return fd;
    why = named + " cannot be opened: " + SystemReason(errno);
  }
  const int fd = open("/proc/self/exe", O_PATH | O_CLOEXEC);
  if (fd >= 0) return fd;
  why += "; /proc/self/exe cannot be opened: " + SystemReason(errno);
  return -1;
}

std::string HeldFilePath(int fd) { return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(fd); }

}  // namespace plat
