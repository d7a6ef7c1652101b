// The General MIDI synth: FluidSynth with a soundfont found at run time.
#pragma once

#include <memory>
#include <string>

#include "sound/midi/MidiSynth.h"

// The first General MIDI soundfont of the places it is installed to; empty when there is none.
std::string FindGmSoundFont();

// True when FluidSynth can be set up at all.
bool FluidSynthUsable();
// A FluidSynth synth with that soundfont loaded; null when it cannot start.
std::unique_ptr<cMidiSynth> OpenFluidSynth(const std::string& soundFont);
