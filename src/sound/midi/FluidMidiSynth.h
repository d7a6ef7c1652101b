// The General MIDI synth: FluidSynth with a soundfont found at run time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sound/midi/MidiSynth.h"

// The first General MIDI soundfont of the places it is installed to; empty when there is none.
std::string FindGmSoundFont();

// True when FluidSynth can be set up at all.
bool FluidSynthUsable();
// A FluidSynth synth with that soundfont loaded; null when it cannot start, or when `stopped`,
// looked at before the synth is made and between the soundfont's reads, said to stop (a close
// decided, the synth let go of): the rest of the file is then not read.
std::unique_ptr<cMidiSynth> OpenFluidSynth(const std::string& soundFont, const std::function<bool()>& stopped);
