// make-sample OUT_DIR: writes the sample game project into OUT_DIR by running every registered step.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "SampleStep.h"
#include "data/DataRecord.h"
#include "platform/Path.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-sample OUT_DIR\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  const std::filesystem::path outDir = std::filesystem::absolute(argv[1], ec);
  if (ec || (std::filesystem::current_path(outDir, ec), ec)) {
    std::fprintf(stderr, "make-sample: cannot use %s as output folder: %s\n", argv[1], ec.message().c_str());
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
  return 0;
}
