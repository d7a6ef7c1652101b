// A synth made on a thread of its own: a General MIDI soundfont takes long to read, and start-up
// need not wait for it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "sound/midi/MidiSynth.h"

class cLoadingSynth : public cMidiSynth {
 public:
  // What opens the synth, given a stop to look at while it loads (true once the synth is let go
  // of): a load that stops there ends early, with no synth.
  using Opener = std::function<std::unique_ptr<cMidiSynth>(const std::function<bool()>& letGo)>;
  // Starts `open` on its own thread, once HoldMidiSynthLoading lets it; a null result leaves the
  // synth silent for good. Without a thread to spare it opens here, at once.
  explicit cLoadingSynth(Opener open);
  // Raises the opening's stop and waits for the thread, which gives up when it has not started
  // yet: what it makes is this object's to free.
  ~cLoadingSynth() override;
  cLoadingSynth(const cLoadingSynth&) = delete;
  cLoadingSynth& operator=(const cLoadingSynth&) = delete;

  // True once the opening has ended, whether or not a synth came of it.
  bool Ready() const override { return m_bReady.load(std::memory_order_acquire); }
  // Until then messages and notes off have nothing to reach, and nothing sounds; a gain set
  // meanwhile is handed on when the synth is there.
  void Send(const BYTE* bytes, std::size_t count) override;
  void AllNotesOff() override;
  void SetGain(float gain) override;
  void Render(float* mix, int frames) override;

 private:
  // The opened synth; null while it is opening or when it could not open. Called, like every
  // call of the interface, by one caller at a time.
  cMidiSynth* Opened();
  // On the opening thread: false when the synth is let go of before the hold ends.
  bool WaitWhileHeld();
  void Open();

  Opener m_fnOpen;
  // Written by the opening thread before m_bReady, read by the callers only after it.
  std::unique_ptr<cMidiSynth> m_lpSynth;
  std::atomic<bool> m_bReady{false};
  // Set by the destructor, under the holding lock: a held opening never starts, and one under
  // way stops at its next look.
  std::atomic<bool> m_bCancelled{false};
  // The callers' own: the gain to hand on, and whether it was handed on.
  float m_fGain = 1.0f;
  bool m_bGainPending = false;
  std::thread m_Opener;
};
