// The MIDI sequencer's clock: ticks to samples, and rendering in slices between events.
#include "sound/midi/MidiSequencer.h"

#include <algorithm>
#include <cmath>

cMidiSequencer::cMidiSequencer(std::unique_ptr<cMidiSynth> synth) : m_lpSynth(std::move(synth)) {}

bool cMidiSequencer::SetTimeDivision(DWORD division) {
  const bool smpte = division & 0x8000;
  const int frameRate = -static_cast<signed char>(division >> 8 & 0xFF);
  // A division of 0 ticks would make every tick endless.
  if (smpte ? (frameRate <= 0 || (division & 0xFF) == 0) : (division & 0x7FFF) == 0) return false;
  m_dwDivision = division & 0xFFFF;
  m_bDue = false;
  return true;
}

void cMidiSequencer::SetTempo(DWORD tempo) {
  // A tempo of 0 would play the rest of the song in one sample.
  m_dwTempo = std::max<DWORD>(tempo & 0xFFFFFF, 1);
}

void cMidiSequencer::Rewind() {
  m_dwTempo = MIDI_DEFAULT_TEMPO;
  m_nClock = 0;
  m_dLast = 0;
  m_bDue = false;
}

double cMidiSequencer::SamplesPerTick() const {
  if (m_dwDivision & 0x8000) {
    const int frameRate = -static_cast<signed char>(m_dwDivision >> 8 & 0xFF);
    const double fps = frameRate == 29 ? 30000.0 / 1001.0 : frameRate;
    return plat::kAudioRate / (fps * (m_dwDivision & 0xFF));
  }
  return m_dwTempo * 1e-6 * plat::kAudioRate / m_dwDivision;
}

void cMidiSequencer::Render(float* mix, int frames) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The song's clock waits with the synth: it starts from its first note once there is sound.
  if (!m_lpSynth->Ready()) return;
  while (frames > 0) {
    int n = frames;
    DWORD ticks = 0;
    if (m_bRunning && NextDelta(ticks)) {
      if (!m_bDue) {
        m_dDue = m_dLast + ticks * SamplesPerTick();
        m_bDue = true;
      }
      const double at = std::ceil(m_dDue);
      if (at <= static_cast<double>(m_nClock)) {
        m_dLast = m_dDue;
        m_bDue = false;
        PlayNext();
        continue;
      }
      n = static_cast<int>(std::min<double>(n, at - static_cast<double>(m_nClock)));
      m_nClock += n;
    }
    m_lpSynth->Render(mix, n);
    mix += 2 * n;
    frames -= n;
  }
}
