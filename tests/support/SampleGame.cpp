// Runs the make-sample tool that the build puts beside the test programs.
#include "support/SampleGame.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

std::string BuiltProgram(const char* name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

namespace {

bool RunMakeSample(const std::string& tool, const std::string& folder) {
  // Appended piece by piece: GCC 12 at -O3 warns wrongly about a string built from a literal.
  std::string command = "'";
  command += tool;
  command += "' '";
  command += folder;
  command += "' >/dev/null";
  return std::system(command.c_str()) == 0;
}

// The copies of the game written by earlier builds of the tool go once this build's copy is in
// place: no program of this build reads them.
void RemoveOlderCopies(const std::filesystem::path& written) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> older;
  for (const fs::directory_entry& entry : fs::directory_iterator(written.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("sample-game-", 0) == 0 && name.find(".part") == std::string::npos && entry.path() != written)
      older.push_back(entry.path());
  }
  for (const fs::path& copy : older) fs::remove_all(copy, error);
}

}  // namespace

// Every test program of one build gets the same game from make-sample, and writing it (pictures,
// music) costs far more than copying it: the first program to ask writes it once beside the
// programs, under a name that changes with each build of the tool, and the others copy that.
// The copy appears whole or not at all, by a rename from a folder of the writer's own.
bool WriteSampleGame(const std::string& folder) {
  namespace fs = std::filesystem;
  const std::string tool = BuiltProgram("make-sample");
  std::error_code error;
  const auto built = fs::last_write_time(tool, error);
  if (error) {
    std::fprintf(stderr, "%s is missing\n", tool.c_str());
    return false;
  }
  const auto stamp = static_cast<unsigned long long>(built.time_since_epoch().count());
  const fs::path written = fs::path(tool).parent_path() / ("sample-game-" + std::to_string(stamp));
  if (!fs::is_directory(written)) {
    const fs::path mine = written.string() + ".part" + std::to_string(getpid());
    fs::remove_all(mine, error);
    const bool made = RunMakeSample(tool, mine.string());
    if (made) {
      fs::rename(mine, written, error);  // fails when a program that got there first wrote the same game
      if (!error) RemoveOlderCopies(written);
    }
    fs::remove_all(mine, error);
    if (!made) return false;
  }
  fs::copy(written, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  if (error) std::fprintf(stderr, "copying the sample game: %s\n", error.message().c_str());
  return !error;
}

pid_t StartPlayer(const std::vector<std::string>& args, const std::string& errorFile, const char* program,
                  const char* videoDriver) {
  std::string exe = BuiltProgram(program);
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
    setenv("SDL_VIDEODRIVER", videoDriver, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}
