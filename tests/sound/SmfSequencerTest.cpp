// The sequencer on the audio clock: events at the samples their ticks and tempo give, however
// the audio is sliced; loops, pauses and the messages the synth receives.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RecordingSynth.h"
#include "SmfBytes.h"
#include "sound/midi/SmfSequencer.h"

namespace {

using namespace smf_bytes;

std::shared_ptr<const cSmf> Song(const Bytes& file) {
  auto song = std::make_shared<cSmf>();
  EXPECT_TRUE(song->Init(file.data(), file.size()));
  return song;
}

Bytes NoteOn(DWORD delta, BYTE key) { return Bytes{static_cast<BYTE>(delta), 0x90, key, 0x40}; }

struct Sequencer {
  std::shared_ptr<SynthRecord> record = std::make_shared<SynthRecord>();
  cSmfSequencer seq{std::make_unique<cRecordingSynth>(record)};

  void Render(int frames, int slice) {
    std::vector<float> mix(2 * static_cast<std::size_t>(slice));
    while (frames > 0) {
      const int n = std::min(frames, slice);
      seq.Render(mix.data(), n);
      frames -= n;
    }
  }
  std::vector<std::int64_t> NoteFrames() {
    std::vector<std::int64_t> frames;
    for (const auto& m : record->NotesOn()) frames.push_back(m.nFrame);
    return frames;
  }
};

TEST(SmfSequencer, EventsLandOnTheSamplesOfTheirTicksAndTempo) {
  const struct {
    const char* name;
    Bytes file;
    std::vector<std::int64_t> frames;
  } cases[] = {
      // 96 ticks a quarter at 120 a minute: a quarter is 22050 samples; after the tempo doubles
      // a quarter is 11025.
      {"a tempo change",
       Header(0, 1, 96) + Track(NoteOn(0, 60) + Bytes{0x60} + Tempo(250000) + Bytes{0x00, 0x90, 62, 0x40} +
                                Bytes{0x60, 0x90, 64, 0x40, 0x60, 0x90, 65, 0x40, 0x00} + kEnd),
       {0, 22050, 33075, 44100}},
      // 55.125 samples a tick: each event at the first sample at or after its exact time, with
      // no rounding carried from one event to the next.
      {"ticks of a fraction of a sample",
       Header(0, 1, 480) + Track(Bytes{0x00} + Tempo(600000) + NoteOn(1, 60) + NoteOn(1, 61) + NoteOn(2, 62) +
                                 NoteOn(4, 63) + Bytes{0x00} + kEnd),
       {56, 111, 221, 441}},
      // 25 frames a second of 40 ticks: 1000 ticks a second, whatever the tempo says.
      {"SMPTE time",
       Header(0, 1, 0xE728) + Track(Bytes{0x00} + Tempo(250000) +
                                    Bytes{0x87, 0x68, 0x90, 60, 0x40, 0x87, 0x68, 0x90, 61, 0x40, 0x00} + kEnd),
       {44100, 88200}},
  };
  for (const auto& c : cases) {
    for (int slice : {512, 333, 1}) {
      SCOPED_TRACE(testing::Message() << c.name << ", slices of " << slice);
      Sequencer s;
      ASSERT_TRUE(s.seq.Start(Song(c.file), false));
      s.Render(100000, slice);
      EXPECT_EQ(s.NoteFrames(), c.frames);
    }
  }
}

TEST(SmfSequencer, RefusesATimeDivisionWithoutTicks) {
  Sequencer s;
  EXPECT_FALSE(s.seq.Start(Song(Header(0, 1, 0) + Track(NoteOn(0, 60) + Bytes{0x00} + kEnd)), false));
  EXPECT_FALSE(s.seq.Start(Song(Header(0, 1, 0xE700) + Track(NoteOn(0, 60) + Bytes{0x00} + kEnd)), false));
  s.Render(1000, 512);
  EXPECT_TRUE(s.record->Messages().empty());
}

// A quarter note (22050 samples) with a note at its start.
const Bytes kQuarter = Header(0, 1, 96) + Track(NoteOn(0, 60) + Bytes{0x60, 0x80, 60, 0x00, 0x00} + kEnd);

TEST(SmfSequencer, ALoopStartsAgainRightAtTheEnd) {
  Sequencer s;
  ASSERT_TRUE(s.seq.Start(Song(kQuarter), true));
  s.Render(3 * 22050 + 10, 512);
  EXPECT_EQ(s.NoteFrames(), (std::vector<std::int64_t>{0, 22050, 44100, 66150}));
  EXPECT_EQ(s.seq.GetStatus().nLoops, 3);
  EXPECT_EQ(s.seq.GetStatus().nState, cSmfSequencer::PLAYING);
}

TEST(SmfSequencer, WithoutLoopTheSongStopsAtItsEndAndStartsOverOnRequest) {
  Sequencer s;
  ASSERT_TRUE(s.seq.Start(Song(kQuarter), false));
  s.Render(3 * 22050, 512);
  EXPECT_EQ(s.NoteFrames(), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(s.seq.GetStatus().nState, cSmfSequencer::STOPPED);
  ASSERT_TRUE(s.seq.Start(Song(kQuarter), false));
  s.Render(10, 512);
  EXPECT_EQ(s.NoteFrames(), (std::vector<std::int64_t>{0, 3 * 22050}));
}

TEST(SmfSequencer, PauseHoldsThePositionAndReleasesTheNotes) {
  Sequencer s;
  ASSERT_TRUE(
      s.seq.Start(Song(Header(0, 1, 96) + Track(NoteOn(0, 60) + NoteOn(0x60, 62) + Bytes{0x00} + kEnd)), false));
  s.Render(10000, 512);
  s.seq.Pause();
  EXPECT_EQ(s.seq.GetStatus().nState, cSmfSequencer::PAUSED);
  s.Render(5000, 512);
  s.seq.Resume();
  s.Render(20000, 512);
  EXPECT_EQ(s.NoteFrames(), (std::vector<std::int64_t>{0, 27050}));
  EXPECT_EQ(s.record->notesOff.back(), 10000);
}

// An empty escape sends nothing; meta events other than the tempo are not sent.
TEST(SmfSequencer, SendsSystemExclusiveWithoutTheFilesLength) {
  Sequencer s;
  ASSERT_TRUE(s.seq.Start(
      Song(Header(0, 1, 96) + Track(Bytes{0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x00, 0xF7, 0x01, 0xF8, 0x00,
                                          0xF7, 0x00, 0x00, 0xFF, 0x01, 0x01, 'a',  0x00, 0xB0, 0x07, 0x64, 0x00} +
                                    kEnd)),
      false));
  s.Render(100, 512);
  const std::vector<SynthRecord::Message> messages = s.record->Messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].bytes, (Bytes{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
  EXPECT_EQ(messages[1].bytes, (Bytes{0xF8}));
  EXPECT_EQ(messages[2].bytes, (Bytes{0xB0, 0x07, 0x64}));
}

}  // namespace
