// The music manager: a small table of music tracks, each an Ogg Vorbis file or a Standard MIDI
// File, played one at a time on a channel through the Ogg back end, the outside MIDI back end
// or the program's own MIDI stream player.
#pragma once

#include <vector>

#include "sound/BgmRequest.h"
#include "sound/VoxPlayer.h"
#include "sound/midi/GgsPlayer.h"
#include "sound/midi/MidiPlayer.h"

// Track numbers: the music slots of the scenes.
constexpr int BGM_TRACK_COUNT = 5;

// The five standard tracks of each format (title, world map, challenge, options, stage).
extern OGGTRACK g_OggTrackTable[BGM_TRACK_COUNT];
extern MIDITRACK g_MidiTrackTable[BGM_TRACK_COUNT];

class cBgm : public cMusicControl {
 public:
  enum Kind { KIND_ANY = 0, KIND_OGG = 1, KIND_MIDI = 2 };
  enum ChannelState { CHANNEL_SILENT = 0, CHANNEL_OGG = 1, CHANNEL_MIDI = 2 };

  cBgm() = default;
  ~cBgm() { Release(); }
  cBgm(const cBgm&) = delete;
  cBgm& operator=(const cBgm&) = delete;

  // Starts the manager on the two tables of `tracks` entries each; 1, or 0 when the Ogg
  // back end cannot be loaded. Plays nothing.
  int Init(int channels, OGGTRACK* oggTable, MIDITRACK* midiTable, int tracks, int bDirectMusic);
  int SetChannels(int channels);
  // Stores the file and volume of a track by its extension ("mid"/"MID" MIDI, "ogg"/"OGG"
  // Ogg); 1 for those, 0 for any other (the track then tries both). 1 when not initialised.
  int SetTrack(int track, const char* file, int volume) override;
  // Plays the track on the channel, looping when `loop` is set, pausing rather than stopping
  // the other format's player when `pauseOther` is; the same track again only when forced.
  // 1 when it plays or nothing had to be done, 0 when no back end could play it.
  int Play(int channel, int track, int loop, int pauseOther, int force) override;
  void Stop() override;
  int Release();

  int m_bInit = 0;
  cVoxPlayer m_Vox;
  OGGTRACK* m_lpOggTable = nullptr;
  int m_bGgs = 0;  // the outside MIDI library plays the MIDI tracks
  cGgsPlayer m_Ggs;
  cMidiPlayer m_Midi;
  MIDITRACK* m_lpMidiTable = nullptr;
  int m_nCurTrack = -1;
  std::vector<int> m_vecKind;
  std::vector<int> m_vecChannel;

 private:
  // Stops, or pauses, the MIDI back end in use.
  void StopMidi(int pause);
  int PlayOgg(int channel, int track, int loop);
  int PlayMidi(int channel, int track, int loop);
};

extern cBgm g_Bgm;

// Makes the manager follow the options' music switch: released when it was switched off,
// started again as at start-up when it was switched on. Returns 1 when the manager changed, and
// then the scene manager's last music request must be cleared so that the next one is sent.
int ApplyBgmSwitch();
