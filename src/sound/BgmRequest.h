// The music request of the scenes and the stage: which track a slot stands for, carried out at
// once on the music manager from whichever thread asks.
#pragma once

#include <mutex>

#include "platform/Types.h"

class cSaveData;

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
// the loop flag of `play`, the play data of the stage that asks (storing the number there), or
// stops for 0. Later slots do nothing. Bad record numbers go through the guarded access.
void CarryOutBgmRequest(cMusicControl& music, cSaveData& play, WPARAM slot, LPARAM number);

// The music manager's own lock: requests, stops, and the manager's start and release after
// start-up all take it, so the game thread and the window's thread never work on it at once.
std::mutex& MusicMutex();
// Carries out a request on the music manager under its lock (slots and numbers as above).
void RequestMusic(cSaveData& play, WPARAM slot, LPARAM number);
// Stops the music under the manager's lock.
void StopMusic();
// Where requests go: the music manager unless a test puts its own control there. Returns the
// former one; null restores the music manager.
cMusicControl* SetMusicTarget(cMusicControl* target);
