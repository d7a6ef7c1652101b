// The music request of the scenes (WMU_PLAYBGM), carried out on the main thread.
#pragma once

#include "platform/Types.h"

// What a music request asks of the music manager.
class cMusicControl {
 public:
  virtual ~cMusicControl() = default;
  virtual int SetTrack(int track, const char* file, int volume) = 0;
  virtual int Play(int channel, int track, int loop, int pauseOther, int force) = 0;
  virtual void Stop() = 0;
};

// Slots 0 to 3 (title, world map, challenge, options) play the system data's music of the slot
// with its loop flag, or stop for none; slot 4 plays music record `number` for the stage with
// the play data's loop flag (storing the number in the play data), or stops for 0. Later
// slots do nothing. Bad record numbers go through the guarded access.
void CarryOutBgmRequest(cMusicControl& music, WPARAM slot, LPARAM number);
