// A converted song played from its format-0 image on the audio clock, once or looping.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sound/midi/MidiSequencer.h"
#include "sound/midi/Smf.h"

class cSmfSequencer : public cMidiSequencer {
 public:
  using cMidiSequencer::cMidiSequencer;

  enum State { STOPPED = 0, PLAYING = 1, PAUSED = 2 };
  struct Status {
    State nState = STOPPED;
    std::uint64_t qwTick = 0;  // ticks from the start of the current pass
    DWORD dwTempo = MIDI_DEFAULT_TEMPO;
    int nLoops = 0;  // passes completed while looping
  };

  // Plays the song from its first event; a song that lasts less than a sample does not loop.
  // False (and nothing changed) when the song has no image or an unusable time division.
  bool Start(std::shared_ptr<const cSmf> song, bool loop);
  // Releases the notes and goes back to the start.
  void Stop();
  // Releases the notes and holds the song where it is; Resume goes on from there.
  void Pause();
  void Resume();
  Status GetStatus();
  void SetGain(float gain);

 protected:
  bool NextDelta(DWORD& ticks) override;
  void PlayNext() override;

 private:
  void ToStart();

  std::shared_ptr<const cSmf> m_lpSong;
  State m_nState = STOPPED;
  bool m_bLoop = false;
  std::size_t m_nPos = SMF_EVENTS;
  SmfEvent m_Event;
  bool m_bHaveEvent = false;
  std::uint64_t m_qwTick = 0;
  int m_nLoops = 0;
  double m_dPassStart = 0;  // the time the current pass started, in samples
  // A system exclusive message put together on the audio thread; kept, so that only a longer
  // message than any before allocates there.
  std::vector<BYTE> m_vecSysEx;
};
