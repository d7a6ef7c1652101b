// Opening the shared audio device for music.
#include "sound/MusicOutput.h"

#include <atomic>

#include "platform/audio/Audio.h"
#include "shell/LoadingStop.h"
#include "shell/Report.h"

bool OpenMusicOutput() {
  // A close decided opens no device: a synth that comes ready as the player ends would open it
  // again after the sound effects' release closed it, and the end would wait for that close too.
  if (LoadingStopped()) return false;
  if (plat::AudioOpen()) return true;
  static std::atomic<bool> logged{false};
  if (!logged.exchange(true)) ReportPrintfEcho("Music is off: no audio device can be opened");
  return false;
}
