// A synth opened on its own thread, silent until it is there.
#include "sound/LoadingSynth.h"

#include <system_error>
#include <utility>

#include "platform/Thread.h"

cLoadingSynth::cLoadingSynth(std::function<std::unique_ptr<cMidiSynth>()> open) {
  auto run = [this, open = std::move(open)] {
    m_lpSynth = open();
    m_bReady.store(true, std::memory_order_release);
  };
  try {
    m_Opener = std::thread([run] {
      // The player's own thread, by name, for those who watch what the program costs.
      plat::NameCurrentThread("sound-load");
      run();
    });
  } catch (const std::system_error&) {
    run();
  }
}

cLoadingSynth::~cLoadingSynth() {
  if (m_Opener.joinable()) m_Opener.join();
}

cMidiSynth* cLoadingSynth::Opened() {
  if (!Ready() || !m_lpSynth) return nullptr;
  if (m_bGainPending) {
    m_bGainPending = false;
    m_lpSynth->SetGain(m_fGain);
  }
  return m_lpSynth.get();
}

void cLoadingSynth::Send(const BYTE* bytes, std::size_t count) {
  if (cMidiSynth* synth = Opened()) synth->Send(bytes, count);
}

void cLoadingSynth::AllNotesOff() {
  if (cMidiSynth* synth = Opened()) synth->AllNotesOff();
}

void cLoadingSynth::SetGain(float gain) {
  m_fGain = gain;
  m_bGainPending = true;
  Opened();
}

void cLoadingSynth::Render(float* mix, int frames) {
  if (cMidiSynth* synth = Opened()) synth->Render(mix, frames);
}
