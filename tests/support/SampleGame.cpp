// Runs the make-sample tool that the build puts beside the test programs.
#include "support/SampleGame.h"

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
