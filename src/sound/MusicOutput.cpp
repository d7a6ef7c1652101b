// Opening the shared audio device for music.
#include "sound/MusicOutput.h"

#include <atomic>

#include "platform/audio/Audio.h"
#include "shell/Report.h"

bool OpenMusicOutput() {
  if (plat::AudioOpen()) return true;
  static std::atomic<bool> logged{false};
  if (!logged.exchange(true)) ReportPrintfEcho("Music is off: no audio device can be opened");
  return false;
}
