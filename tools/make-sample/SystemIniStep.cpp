// Sample step: System.ini, so the sample plays in a window with Direct3D and without the
// frame-rate text.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "SampleStep.h"

namespace {

bool WriteSystemIni(const std::filesystem::path& outDir) {
  std::ofstream out(outDir / "System.ini", std::ios::binary);
  out << "Direct3D=1\r\nWindowMode=1\r\nBpp=0\r\nVSync=0\r\nShowFps=0\r\nExit\r\n";
  if (!out.flush()) {
    std::fprintf(stderr, "make-sample: cannot write System.ini\n");
    return false;
  }
  return true;
}

const SampleStepRegistrar kSystemIni{205, "System.ini", &WriteSystemIni};

}  // namespace
