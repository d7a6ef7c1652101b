// A synth opened on its own thread, silent until it is there.
#include "sound/midi/LoadingSynth.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/Thread.h"

namespace {
std::mutex g_holdMutex;
std::condition_variable g_holdChanged;
bool g_bHeld = false;
// Read without the lock each frame: letting go of a hold that is not there costs nothing.
std::atomic<bool> g_bHeldFast{false};
}  // namespace

void HoldMidiSynthLoading(bool bHold) {
  if (!bHold && !g_bHeldFast.load()) return;
  std::lock_guard<std::mutex> lock(g_holdMutex);
  g_bHeld = bHold;
  g_bHeldFast = bHold;
  g_holdChanged.notify_all();
}

cLoadingSynth::cLoadingSynth(Opener open) : m_fnOpen(std::move(open)) {
  try {
    // The player's own thread, by name, for those who watch what the program costs.
    m_Opener = plat::StartWorker("sound-load", [this] {
      if (WaitWhileHeld()) Open();
    });
  } catch (const std::system_error&) {
    // Opened at once, held or not: nothing else would let it go on.
    Open();
  }
}

bool cLoadingSynth::WaitWhileHeld() {
  std::unique_lock<std::mutex> lock(g_holdMutex);
  g_holdChanged.wait(lock, [this] { return !g_bHeld || m_bCancelled; });
  return !m_bCancelled;
}

void cLoadingSynth::Open() {
  m_lpSynth = m_fnOpen([this] { return m_bCancelled.load(); });
  m_bReady.store(true, std::memory_order_release);
}

cLoadingSynth::~cLoadingSynth() {
  {
    std::lock_guard<std::mutex> lock(g_holdMutex);
    m_bCancelled = true;
    g_holdChanged.notify_all();
  }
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
