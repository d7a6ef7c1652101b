// The synthesizer the MIDI players send their events to: MIDI bytes in, stereo sound out.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/Types.h"

class cMidiSynth {
 public:
  virtual ~cMidiSynth() = default;
  // One whole message: a channel message with its data bytes, or a system exclusive message
  // from F0 to its F7. Anything else is ignored.
  virtual void Send(const BYTE* bytes, std::size_t count) = 0;
  // Every sounding note is released (a stream stops, pauses or is reset).
  virtual void AllNotesOff() = 0;
  // The output level; 1.0 plays as the synth is set up.
  virtual void SetGain(float gain) = 0;
  // Adds `frames` stereo frames at plat::kAudioRate into mix (2 * frames floats).
  virtual void Render(float* mix, int frames) = 0;
  // False while the synth still gets ready (its sounds loading): a player then holds its song
  // where it is, so that no note is lost, and the synth renders silence.
  virtual bool Ready() const { return true; }
};

// The bytes of a message with this status byte: 3 for notes, controllers and pitch bends,
// 2 for programs and channel pressure, 1 for system bytes (whose length this cannot tell).
std::size_t MidiMessageLength(BYTE status);

// Test hook: while set, every synth comes from it instead of the General MIDI synth.
using MidiSynthFactory = std::function<std::unique_ptr<cMidiSynth>()>;
void SetMidiSynthFactory(MidiSynthFactory factory);

// True when the synth library can be used at all (no soundfont or audio device needed yet).
bool MidiSynthUsable();
// A synth to play on, or null when none can start: the reason goes to the run log once. The
// General MIDI synth gets ready on a thread of its own (see cLoadingSynth), except for a captured
// mix (plat::AudioOutput::Capture), whose pulls are its only clock: there it is ready at once.
std::unique_ptr<cMidiSynth> OpenMidiSynth();
// While held, synths opened on their own threads wait before they start loading: start-up holds
// them until its first frame is shown, which they would only slow down. Letting go starts them.
void HoldMidiSynthLoading(bool bHold);
