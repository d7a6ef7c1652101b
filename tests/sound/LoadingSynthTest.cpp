// A synth that opens on its own thread: the song waits for it from its first note, a failed
// opening leaves the music silent, letting go of it while it opens waits for the opening, and
// while start-up holds the openings none starts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "RecordingSynth.h"
#include "SmfBytes.h"
#include "sound/midi/LoadingSynth.h"
#include "sound/midi/SmfSequencer.h"

namespace {

using namespace smf_bytes;

// Holds the opening until Open() is called.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool bOpen = false;
  bool bEntered = false;

  void Open() {
    std::lock_guard<std::mutex> lock(mutex);
    bOpen = true;
    changed.notify_all();
  }
  void Pass() {
    std::unique_lock<std::mutex> lock(mutex);
    bEntered = true;
    changed.notify_all();
    changed.wait(lock, [this] { return bOpen; });
  }
  void WaitEntered() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return bEntered; });
  }
};

void WaitReady(const cMidiSynth& synth) {
  for (int i = 0; i < 5000 && !synth.Ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(synth.Ready());
}

// Two notes a quarter (22050 samples) apart.
std::shared_ptr<const cSmf> TwoNotes() {
  const Bytes file = Header(0, 1, 96) + Track(Bytes{0x00, 0x90, 60, 0x40, 0x60, 0x90, 62, 0x40, 0x00} + kEnd);
  auto song = std::make_shared<cSmf>();
  EXPECT_TRUE(song->Init(file.data(), file.size()));
  return song;
}

struct LoadingSequencer {
  std::shared_ptr<SynthRecord> record = std::make_shared<SynthRecord>();
  Gate gate;
  cLoadingSynth* synth = nullptr;
  std::unique_ptr<cSmfSequencer> seq;

  explicit LoadingSequencer(bool opens) {
    auto loading =
        std::make_unique<cLoadingSynth>([this, opens](const std::function<bool()>&) -> std::unique_ptr<cMidiSynth> {
          gate.Pass();
          if (!opens) return nullptr;
          return std::make_unique<cRecordingSynth>(record);
        });
    synth = loading.get();
    seq = std::make_unique<cSmfSequencer>(std::move(loading));
  }
  ~LoadingSequencer() { gate.Open(); }

  void Render(int frames) {
    std::vector<float> mix(2 * 512);
    for (; frames > 0; frames -= 512) seq->Render(mix.data(), std::min(frames, 512));
  }
  std::vector<std::int64_t> NoteFrames() {
    std::vector<std::int64_t> frames;
    for (const auto& m : record->NotesOn()) frames.push_back(m.nFrame);
    return frames;
  }
};

TEST(LoadingSynth, TheSongWaitsForTheSynthAndStartsFromItsFirstNote) {
  LoadingSequencer s(true);
  ASSERT_TRUE(s.seq->Start(TwoNotes(), false));
  s.seq->SetGain(0.5f);
  s.gate.WaitEntered();
  s.Render(30000);
  EXPECT_FALSE(s.synth->Ready());
  s.gate.Open();
  WaitReady(*s.synth);
  s.Render(30000);
  // Frames the synth rendered: the notes fall where they fall with a synth there from the start.
  EXPECT_EQ(s.NoteFrames(), (std::vector<std::int64_t>{0, 22050}));
  EXPECT_EQ(s.record->fGain, 0.5f) << "the gain set meanwhile";
  EXPECT_EQ(s.record->nFrames, 30000);
}

TEST(LoadingSynth, AFailedOpeningLeavesTheSongRunningInSilence) {
  LoadingSequencer s(false);
  ASSERT_TRUE(s.seq->Start(TwoNotes(), false));
  s.gate.Open();
  WaitReady(*s.synth);
  s.Render(30000);
  EXPECT_EQ(s.seq->GetStatus().nState, cSmfSequencer::STOPPED) << "the song played through to its end";
  EXPECT_TRUE(s.record->Messages().empty());
}

TEST(LoadingSynth, LettingGoWhileItOpensStopsTheOpeningAndWaitsForIt) {
  auto record = std::make_shared<SynthRecord>();
  Gate gate;
  std::thread opener;
  bool stopSeen = true;
  bool stopAfter = false;
  {
    cLoadingSynth synth([&](const std::function<bool()>& letGo) -> std::unique_ptr<cMidiSynth> {
      stopSeen = letGo();
      gate.Pass();
      stopAfter = letGo();
      return std::make_unique<cRecordingSynth>(record);
    });
    gate.WaitEntered();
    // The gate opens a little after the synth began to go away: its end has to wait for it.
    opener = std::thread([&gate] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      gate.Open();
    });
  }
  opener.join();
  EXPECT_FALSE(stopSeen) << "no stop before the synth was let go of";
  EXPECT_TRUE(stopAfter) << "the opening's stop is raised as the synth is let go of";
  EXPECT_EQ(record.use_count(), 1) << "the synth made meanwhile was freed with its owner";
}

TEST(LoadingSynth, WhileHeldNoOpeningStartsAndOneLetGoOfNeverDoes) {
  std::atomic<int> opened{0};
  auto open = [&opened](const std::function<bool()>&) -> std::unique_ptr<cMidiSynth> {
    ++opened;
    return std::make_unique<cRecordingSynth>(std::make_shared<SynthRecord>());
  };
  HoldMidiSynthLoading(true);
  { cLoadingSynth dropped(open); }
  cLoadingSynth kept(open);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(kept.Ready());
  HoldMidiSynthLoading(false);
  WaitReady(kept);
  EXPECT_EQ(opened, 1) << "only the synth still there opened";
}

}  // namespace
