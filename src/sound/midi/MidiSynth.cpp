// Choosing the synth the MIDI players open: the test hook's, else FluidSynth.
#include "sound/midi/MidiSynth.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "platform/audio/Audio.h"
#include "shell/LoadingStop.h"
#include "shell/Report.h"
#include "sound/midi/FluidMidiSynth.h"
#include "sound/midi/LoadingSynth.h"

namespace {

std::mutex g_factoryMutex;
MidiSynthFactory g_factory;

MidiSynthFactory Factory() {
  std::lock_guard<std::mutex> lock(g_factoryMutex);
  return g_factory;
}

// Music is off for the same reason on every later try: the run log says it once.
std::atomic<bool> g_bReasonLogged{false};

void LogWhyMusicIsOff(const std::string& reason) {
  if (!g_bReasonLogged.exchange(true)) ReportPrintfEcho("MIDI music is off: %s", reason.c_str());
}

// A close decided stops the soundfont's load too: the player ends, and would wait for it.
std::unique_ptr<cMidiSynth> OpenFluidSynthOrLog(const std::string& soundFont, const std::function<bool()>& letGo) {
  const std::function<bool()> stopped = [&letGo] { return letGo() || LoadingStopped(); };
  std::unique_ptr<cMidiSynth> synth = OpenFluidSynth(soundFont, stopped);
  // A load stopped on the way says nothing about the soundfont.
  if (!synth && !stopped()) LogWhyMusicIsOff("the synthesizer cannot start with " + soundFont);
  return synth;
}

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
  if (soundFont.empty()) {
    LogWhyMusicIsOff("no General MIDI soundfont is installed (timgm6mb-soundfont)");
    return nullptr;
  }
  if (plat::AudioIsCaptured()) return OpenFluidSynthOrLog(soundFont, [] { return false; });
  // Reading the soundfont takes longer than everything else start-up does: the music waits
  // for it, not the first frame.
  return std::make_unique<cLoadingSynth>(
      [soundFont](const std::function<bool()>& letGo) { return OpenFluidSynthOrLog(soundFont, letGo); });
}
