// Sample step: the game's folder tree, as the player's working folders.
#include <cstdio>
#include <filesystem>
#include <string>

#include "SampleStep.h"
#include "data/paths/WorkFolders.h"

namespace {

bool WriteTree(const std::filesystem::path& outDir) {
  // Takes no path: main has already made outDir the current folder, so the loop below looks for
  // the folders there.
  CreateWorkFolders();
  for (const char* const* folder = g_WorkFolderTable; *folder; ++folder) {
    std::string name = *folder;
    // Outside Windows a backslash is an ordinary filename character, so is_directory would look
    // for one oddly named folder.
    for (char& c : name)
      if (c == '\\') c = '/';
    if (!std::filesystem::is_directory(outDir / name)) {
      std::fprintf(stderr, "make-sample: folder %s missing\n", name.c_str());
      return false;
    }
  }
  return true;
}

const SampleStepRegistrar kTree{10, "folder tree", &WriteTree};

}  // namespace
