// Runs the make-sample tool that the build puts beside the test programs.
#include "support/SampleGame.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

std::string BuiltProgram(const char* name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

bool WriteSampleGame(const std::string& folder) {
  const std::string tool = BuiltProgram("make-sample");
  if (!std::filesystem::exists(tool)) {
    std::fprintf(stderr, "%s is missing\n", tool.c_str());
    return false;
  }
  // Appended piece by piece: GCC 12 at -O3 warns wrongly about a string built from a literal.
  std::string command = "'";
  command += tool;
  command += "' '";
  command += folder;
  command += "' >/dev/null";
  return std::system(command.c_str()) == 0;
}

pid_t StartPlayer(const std::vector<std::string>& args, const std::string& errorFile) {
  std::string exe = BuiltProgram("player");
  std::vector<std::string> owned(args);
  std::vector<char*> argv{exe.data()};
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!errorFile.empty()) {
      const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || dup2(fd, 2) < 0) _exit(126);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}
