// The outside MIDI library's calls, served by the program's own sequencer and General MIDI
// synth: "loading the library" finds the synth usable, "opening the device" starts a synth
// with its soundfont on the audio device.
#pragma once

#include <map>
#include <memory>

#include "platform/Types.h"
#include "sound/midi/Smf.h"
#include "sound/midi/SmfSequencer.h"

enum : int {
  GGSERROR_NOERROR = 0,
  GGSERROR_FAILED = 1,    // the call cannot be carried out (no device, bad argument)
  GGSERROR_NODEVICE = 2,  // no synth or audio device can start
  GGSERROR_FILE = 3,      // the file cannot be read as a Standard MIDI File
  GGSERROR_NOITEM = 4,    // no song under that key
};

// The two devices the program asks for; both are the one synth here.
constexpr int GGSDEVICE_DEFAULT = -1;
constexpr int GGSDEVICE_DIRECTMUSIC = -1100;

enum : int { GGSPLAY_LOOP = 1 };

// 20 bytes: the player's state (0 stopped, 1 playing, 2 paused), the list key of the song,
// the tick within the current pass, the tempo and the passes looped.
struct GGS4PLAYERSTATUS {
  int State;
  int Key;
  int Tick;
  int Tempo;
  int LoopCount;
};

class cGgs4Dll {
 public:
  int GGS4OpenDevice(int device);
  void GGS4CloseDevice();
  // Reads and converts the file (a path of the game's data) into the list under `key`,
  // replacing the song there.
  int GGS4AddListFromFileA(const char* file, int key);
  // Plays the song of `key` from its start (option GGSPLAY_LOOP loops it).
  int GGS4Play(int option, int key);
  int GGS4Stop();
  int GGS4Pause();
  // -127 (silent) to 0 (full).
  int GGS4SetMasterVolume(int volume);
  int GGS4GetPlayerStatus(GGS4PLAYERSTATUS* status, int size);

 private:
  std::shared_ptr<cSmfSequencer> m_lpPlayer;
  std::map<int, std::shared_ptr<const cSmf>> m_mapList;
  int m_nKey = 0;
};

// 0 when the library is loaded (now or before), 1 when it cannot be used.
int LoadGgs4Dll();
// Closes the device, frees the call object and the library.
void UnloadGgs4Dll();
// The call object, made on first use.
cGgs4Dll& GetGgs4Dll();
