// Fontconfig's process-wide start.
#include "shell/Fontconfig.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

bool StartFontconfig() {
  static const bool started = FcInit() && std::atexit(FcFini) == 0;
  return started;
}
