// The Ogg back end of the music manager: one Vox player object per channel, each playing Ogg
// Vorbis files streamed from disk.
#pragma once

#include <memory>
#include <vector>

#include "sound/OggStream.h"

struct OGGTRACK {
  char szFile[260];
  int nVolume;  // 0 to 100
};

// A Vox player object, the outside Ogg library's player: its calls in the order of the table
// slots the back end uses (slot 9, destroying the object, is its destructor).
class cVox {
 public:
  cVox();
  ~cVox();
  cVox(const cVox&) = delete;
  cVox& operator=(const cVox&) = delete;

  bool Load(const OGGTRACK* track);  // slot 0: opens the track's file
  void Start();                      // slot 1: sound starts on the audio device
  void Stop();                       // slot 2: sound stops
  void Unload();                     // slot 3: stops and closes the file
  void Play(int loops);              // slot 4: from the start, kLoopForever to loop
  void SetVolume(float volume);      // slot 6: 1.0 is the file's own level

 private:
  std::shared_ptr<cOggStream> m_lpStream;
};

class cVoxPlayer {
 public:
  // The decoder is part of the program, so unlike a library found at run time it is always
  // there: 1.
  int Load();
  // Makes n players, destroying those there were; 1.
  int Create(int n);
  // Plays the track on the channel's player, looping or once, at volume 0 to 100 (100 keeps
  // the player's level); 1 when it plays. The player that played before is stopped first.
  int Play(int channel, const OGGTRACK* track, int loop, int volume);
  // Stops the current player.
  void Stop();
  void SetVolume(int channel, float volume);
  // Destroys every player.
  void Release();

  std::vector<std::unique_ptr<cVox>> m_vecPlayer;
  int m_nCurrent = -1;  // the channel playing, -1 for none

 private:
  cVox* Player(int channel) const;
};
