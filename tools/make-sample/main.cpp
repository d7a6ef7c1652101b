// make-sample [--kit-defaults] OUT_DIR: writes the sample game project into OUT_DIR by running
// every registered step. With --kit-defaults the game is then left at the kit's defaults: the
// system data as a new project has it and a System.ini without a setting, with the sample's
// databases, pictures, sounds and stages (for checking the player on a game that sets nothing).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "SampleStep.h"
#include "data/DataRecord.h"
#include "data/paths/ProjectPaths.h"
#include "data/system/SystemData.h"
#include "platform/Path.h"

namespace {

bool LeaveAtKitDefaults() {
  cSystemData defaults;
  defaults.SetDefaults();
  if (!defaults.SaveToFile(g_PathTable[PATH_SYSTEM])) {
    std::fprintf(stderr, "make-sample: %s could not be written\n", g_PathTable[PATH_SYSTEM]);
    return false;
  }
  if (!std::ofstream("System.ini", std::ios::binary | std::ios::trunc).flush()) {
    std::fprintf(stderr, "make-sample: cannot write System.ini\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool kitDefaults = argc == 3 && std::strcmp(argv[1], "--kit-defaults") == 0;
  if (argc != 2 && !kitDefaults) {
    std::fprintf(stderr, "usage: make-sample [--kit-defaults] OUT_DIR\n");
    return 2;
  }
  const char* const out = argv[argc - 1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  const std::filesystem::path outDir = std::filesystem::absolute(out, ec);
  if (ec || (std::filesystem::current_path(outDir, ec), ec)) {
    std::fprintf(stderr, "make-sample: cannot use %s as output folder: %s\n", out, ec.message().c_str());
    return 1;
  }
  plat::InvalidatePathCache();
  g_nCurDataVer = kDataVersion;

  for (const SampleStep& step : SampleSteps()) {
    if (!step.run(outDir)) {
      std::fprintf(stderr, "make-sample: step \"%s\" failed\n", step.name);
      return 1;
    }
  }
  return kitDefaults && !LeaveAtKitDefaults() ? 1 : 0;
}
