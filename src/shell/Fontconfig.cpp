// Fontconfig's process-wide start.
#include "shell/Fontconfig.h"

#include <fontconfig/fontconfig.h>

// Runs FcInit on the first call and repeats that answer afterwards, even a failure.
bool StartFontconfig() {
  static const bool started = FcInit();
  return started;
}
