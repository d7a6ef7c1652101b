// MIDI events played on the audio clock: the synth renders between events, and each event is
// sent at the first sample at or after its time, by the time division and the tempo.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Types.h"
#include "platform/audio/Audio.h"
#include "sound/midi/MidiSynth.h"

// The tempo a song starts with: 120 quarter notes a minute.
constexpr DWORD MIDI_DEFAULT_TEMPO = 500000;
// The time division a stream has until one is set: ticks per quarter note.
constexpr DWORD MIDI_DEFAULT_TIMEDIV = 96;

class cMidiSequencer : public plat::AudioStream {
 public:
  explicit cMidiSequencer(std::unique_ptr<cMidiSynth> synth);
  // Takes m_mutex.
  void Render(float* mix, int frames) override;

 protected:
  // The two event hooks, called by Render under m_mutex.
  // The delta time in ticks of the event to play next; false when there is none yet, which
  // holds the song's clock until there is.
  virtual bool NextDelta(DWORD& ticks) = 0;
  // Plays the event NextDelta described and moves past it.
  virtual void PlayNext() = 0;

  // The rest are called under m_mutex.
  // Ticks per quarter note, or in its high byte a negative SMPTE frame rate (-24, -25, -29 for
  // 29.97, -30) and in its low byte ticks per frame. False, and nothing changed, for a
  // division without ticks.
  bool SetTimeDivision(DWORD division);
  DWORD TimeDivision() const { return m_dwDivision; }
  // Microseconds per quarter note.
  void SetTempo(DWORD tempo);
  DWORD Tempo() const { return m_dwTempo; }
  // The song's clock back to its start at the default tempo.
  void Rewind();
  // The exact time of the event played last, in samples.
  double LastEventTime() const { return m_dLast; }

  // Held while rendering: whoever holds it must not call into the mixer.
  std::mutex m_mutex;
  std::unique_ptr<cMidiSynth> m_lpSynth;
  // The song's clock runs (playing, not paused or stopped).
  bool m_bRunning = false;

 private:
  double SamplesPerTick() const;

  DWORD m_dwDivision = MIDI_DEFAULT_TIMEDIV;
  DWORD m_dwTempo = MIDI_DEFAULT_TEMPO;
  std::int64_t m_nClock = 0;
  double m_dLast = 0;
  double m_dDue = 0;  // the time of the event to play next, once NextDelta gave its delta
  bool m_bDue = false;
};
