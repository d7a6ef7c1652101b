// The outside MIDI back end of the music manager.
#pragma once

struct MIDITRACK {
  char szFile[260];
  int nReserved;  // always 0
  int nVolume;    // 0 to 100
};

// The library's master volume for a track volume: trunc(1.27 x volume) - 127, so 100 gives 0,
// 50 gives -64 and 0 gives -127.
int GgsMasterVolume(int volume);

class cGgsPlayer {
 public:
  // Loads the library and opens its device (the DirectMusic one when the flag is set); 1 on
  // success. The library stays loaded when only the device fails.
  int Open(int bDirectMusic);
  // Pauses what plays, adds the file under the channel's key and plays it; 1 when it plays.
  // The name must end in exactly "mid".
  int Play(int channel, const MIDITRACK* track, int loop, int volume);
  // Pauses or stops the library's player, keeping the state of what played.
  void Stop(int pause);

  int m_nKey = 0;
  int m_nMasterVolume = 0;
  // What played when it was last stopped: its key, its tick and the master volume.
  int m_nStopKey = 0;
  int m_nStopTick = 0;
  int m_nStopVolume = 0;
};
