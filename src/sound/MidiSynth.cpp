// Choosing the synth the MIDI players open: the test hook's, else FluidSynth.
#include "sound/MidiSynth.h"

#include <atomic>
#include <mutex>
#include <string>
#include <utility>

#include "shell/Report.h"
#include "sound/FluidMidiSynth.h"

namespace {

std::mutex g_factoryMutex;
MidiSynthFactory g_factory;

MidiSynthFactory Factory() {
  std::lock_guard<std::mutex> lock(g_factoryMutex);
  return g_factory;
}

// Music is off for the same reason on every later try: the run log says it once.
std::atomic<bool> g_bReasonLogged{false};

}  // namespace

std::size_t MidiMessageLength(BYTE status) {
  if (status < 0x80 || status >= 0xF0) return 1;
  return (status >= 0xC0 && status <= 0xDF) ? 2 : 3;
}

void SetMidiSynthFactory(MidiSynthFactory factory) {
  std::lock_guard<std::mutex> lock(g_factoryMutex);
  g_factory = std::move(factory);
}

bool MidiSynthUsable() { return Factory() ? true : FluidSynthUsable(); }

std::unique_ptr<cMidiSynth> OpenMidiSynth() {
  if (MidiSynthFactory factory = Factory()) return factory();
  const std::string soundFont = FindGmSoundFont();
  std::unique_ptr<cMidiSynth> synth = soundFont.empty() ? nullptr : OpenFluidSynth(soundFont);
  if (!synth && !g_bReasonLogged.exchange(true)) {
    if (soundFont.empty())
      ReportPrintfEcho("MIDI music is off: no General MIDI soundfont is installed (timgm6mb-soundfont)");
    else
      ReportPrintfEcho("MIDI music is off: the synthesizer cannot start with %s", soundFont.c_str());
  }
  return synth;
}
