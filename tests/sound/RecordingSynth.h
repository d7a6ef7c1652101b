// A synth for tests: records every message with the sample it came at, and plays nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "sound/midi/MidiSynth.h"

struct SynthRecord {
  std::mutex mutex;
  struct Message {
    std::int64_t nFrame;  // frames the synth had rendered when the message came
    std::vector<BYTE> bytes;
  };
  std::vector<Message> messages;
  std::vector<std::int64_t> notesOff;  // frames of AllNotesOff
  float fGain = 1.0f;
  std::int64_t nFrames = 0;
  int nSynths = 0;

  std::vector<Message> Messages() {
    std::lock_guard<std::mutex> lock(mutex);
    return messages;
  }
  // The note-on messages (velocity above 0) only.
  std::vector<Message> NotesOn() {
    std::vector<Message> on;
    for (const Message& m : Messages())
      if (m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0x90 && m.bytes[2] > 0) on.push_back(m);
    return on;
  }
};

class cRecordingSynth : public cMidiSynth {
 public:
  explicit cRecordingSynth(std::shared_ptr<SynthRecord> record) : m_Record(std::move(record)) {}
  void Send(const BYTE* bytes, std::size_t count) override {
    std::lock_guard<std::mutex> lock(m_Record->mutex);
    m_Record->messages.push_back({m_Record->nFrames, std::vector<BYTE>(bytes, bytes + count)});
  }
  void AllNotesOff() override {
    std::lock_guard<std::mutex> lock(m_Record->mutex);
    m_Record->notesOff.push_back(m_Record->nFrames);
  }
  void SetGain(float gain) override {
    std::lock_guard<std::mutex> lock(m_Record->mutex);
    m_Record->fGain = gain;
  }
  void Render(float*, int frames) override {
    std::lock_guard<std::mutex> lock(m_Record->mutex);
    m_Record->nFrames += frames;
  }

 private:
  std::shared_ptr<SynthRecord> m_Record;
};

// While it lives, every synth the players open records into `record` (all synths share it).
class ScopedRecordingSynth {
 public:
  ScopedRecordingSynth() {
    SetMidiSynthFactory([record = record_]() -> std::unique_ptr<cMidiSynth> {
      std::lock_guard<std::mutex> lock(record->mutex);
      ++record->nSynths;
      return std::make_unique<cRecordingSynth>(record);
    });
  }
  ~ScopedRecordingSynth() { SetMidiSynthFactory(nullptr); }
  SynthRecord& operator*() { return *record_; }
  SynthRecord* operator->() { return record_.get(); }

 private:
  std::shared_ptr<SynthRecord> record_ = std::make_shared<SynthRecord>();
};
