// The own MIDI stream player over the capture mixer: buffers refilled without a gap, loops,
// pause and resume, stop and rewind, and a stream that finds no synth.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "RecordingSynth.h"
#include "SmfBytes.h"
#include "platform/audio/Audio.h"
#include "shell/Report.h"
#include "sound/midi/MidiPlayer.h"
#include "sound/midi/MidiStream.h"
#include "support/ScratchDir.h"

namespace {

using namespace smf_bytes;

// Frames the capture mixer renders at a time in these tests.
constexpr int kSlice = 512;
// A quarter note at 96 ticks a quarter and 120 quarters a minute.
constexpr std::int64_t kQuarter = 22050;

class MidiStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
  }
  void TearDown() override { plat::AudioClose(); }

  static void Write(const std::string& path, const Bytes& bytes) {
    ScratchDir::Write(path, std::string(bytes.begin(), bytes.end()));
  }

  // Mixes `frames` frames a slice at a time, letting the callback thread handle every finished
  // buffer before the audio clock goes on.
  static void Step(cMidiStream& stream, std::int64_t frames) {
    std::vector<std::int16_t> out(2 * kSlice);
    for (; frames > 0; frames -= kSlice) {
      plat::AudioMix(out.data(), kSlice);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!stream.CallbacksDone()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the callback thread does not answer";
        std::this_thread::yield();
      }
    }
  }
  std::vector<std::int64_t> NoteFrames() {
    std::vector<std::int64_t> frames;
    for (const auto& m : synth_->NotesOn()) frames.push_back(m.nFrame);
    return frames;
  }

  ScratchDir dir_;
  ScopedRecordingSynth synth_;
};

// A note on at the start of a quarter note, off at its end.
const Bytes kQuarterSong = Header(0, 1, 96) + Track(Bytes{0x00, 0x90, 60, 0x40, 0x60, 0x80, 60, 0x00, 0x00} + kEnd);
// Notes at 0 and one quarter later; ends a tick after the second.
const Bytes kTwoNotes = Header(0, 1, 96) + Track(Bytes{0x00, 0x90, 60, 0x40, 0x60, 0x90, 62, 0x40, 0x01} + kEnd);

TEST_F(MidiStreamTest, ASongOfManyBuffersPlaysWithoutAGap) {
  // 5000 notes a tick apart: about six buffers of stream events.
  Bytes events;
  for (int i = 0; i < 5000; ++i)
    events = events + Bytes{i == 0 ? BYTE{0} : BYTE{1}, 0x90, static_cast<BYTE>(40 + i % 40), 0x40};
  Write("bgm/Long.mid", Header(0, 1, 96) + Track(events + Bytes{0x00} + kEnd));
  cMidiStream stream("bgm\\Long.mid");
  stream.Play(0);
  Step(stream, 5000 * 230 + kSlice);
  const std::vector<std::int64_t> frames = NoteFrames();
  ASSERT_EQ(frames.size(), 5000u);
  for (std::size_t i = 0; i < frames.size(); ++i)
    ASSERT_EQ(frames[i], static_cast<std::int64_t>(std::ceil(static_cast<double>(i) * kQuarter / 96))) << "note " << i;
  EXPECT_EQ(stream.GetState(), cMidiStream::STOPPED);
}

TEST_F(MidiStreamTest, TempoEventsChangeTheTimeOfWhatFollows) {
  // The tempo doubles a quarter note in: the next quarter lasts half as long.
  Write("bgm/Tempo.mid",
        Header(1, 2, 96) + Track(Bytes{0x60} + Tempo(250000) + Bytes{0x00} + kEnd) +
            Track(Bytes{0x00, 0x90, 60, 0x40, 0x60, 0x90, 62, 0x40, 0x60, 0x90, 64, 0x40, 0x00} + kEnd));
  cMidiStream stream("bgm\\Tempo.mid");
  stream.Play(0);
  Step(stream, 2 * kQuarter);
  EXPECT_EQ(NoteFrames(), (std::vector<std::int64_t>{0, kQuarter, kQuarter + kQuarter / 2}));
}

TEST_F(MidiStreamTest, ALoopingSongStartsAgainAfterItsEnd) {
  Write("bgm/Loop.mid", kQuarterSong);
  cMidiStream stream("bgm\\Loop.mid");
  stream.Play(1);
  Step(stream, 3 * kQuarter + 2 * kSlice);
  const std::vector<std::int64_t> frames = NoteFrames();
  ASSERT_EQ(frames.size(), 3u);
  // Each pass follows the end of the one before within one slice of the audio clock.
  for (std::size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i] - frames[i - 1], kQuarter);
    EXPECT_LE(frames[i] - frames[i - 1], kQuarter + kSlice);
  }
  EXPECT_EQ(stream.GetState(), cMidiStream::PLAYING);
}

TEST_F(MidiStreamTest, WithoutLoopTheSongStopsRewoundAndPlaysAgainFromTheStart) {
  Write("bgm/Once.mid", kQuarterSong);
  cMidiStream stream("bgm\\Once.mid");
  stream.Play(0);
  Step(stream, 3 * kQuarter);
  EXPECT_EQ(NoteFrames().size(), 1u);
  EXPECT_EQ(stream.GetState(), cMidiStream::STOPPED);
  const std::int64_t restart = synth_->nFrames;
  stream.Play(0);
  Step(stream, kSlice);
  EXPECT_EQ(NoteFrames(), (std::vector<std::int64_t>{0, restart}));
}

TEST_F(MidiStreamTest, PauseResumesWherePausedAndStopStartsOver) {
  Write("bgm/Two.mid", kTwoNotes);
  cMidiStream paused("bgm\\Two.mid");
  paused.Play(0);
  Step(paused, 20 * kSlice);
  paused.Stop(1);
  EXPECT_EQ(paused.GetState(), cMidiStream::PAUSED);
  EXPECT_EQ(synth_->notesOff.back(), 20 * kSlice);
  Step(paused, 10 * kSlice);
  paused.Play(0);
  Step(paused, kQuarter);
  EXPECT_EQ(NoteFrames(), (std::vector<std::int64_t>{0, kQuarter + 10 * kSlice}));
}

TEST_F(MidiStreamTest, StopRewindsSoPlayStartsFromTheFirstNote) {
  Write("bgm/Two.mid", kTwoNotes);
  cMidiStream stream("bgm\\Two.mid");
  stream.Play(0);
  Step(stream, 20 * kSlice);
  stream.Stop(0);
  EXPECT_EQ(stream.GetState(), cMidiStream::STOPPED);
  Step(stream, 10 * kSlice);
  stream.Play(0);
  Step(stream, 2 * kQuarter);
  const std::int64_t restart = 30 * kSlice;
  EXPECT_EQ(NoteFrames(), (std::vector<std::int64_t>{0, restart, restart + kQuarter}));
}

TEST_F(MidiStreamTest, ThePlayerTakesOnlyLowerCaseMidNames) {
  Write("bgm/Song.mid", kQuarterSong);
  cMidiPlayer player;
  player.SetChannels(1);
  EXPECT_EQ(player.Play(0, "bgm\\Song.MID", 0), 0);
  EXPECT_EQ(player.Play(0, "bgm\\Song", 0), 0);
  EXPECT_EQ(player.Play(1, "bgm\\Song.mid", 0), 0) << "a channel without a slot";
  EXPECT_EQ(synth_->nSynths, 0);
  EXPECT_EQ(player.Play(0, "bgm\\Song.mid", 0), 1);
  EXPECT_EQ(player.m_vecStream[0]->GetState(), cMidiStream::PLAYING);
  // A file that is no MIDI file leaves its stream in the slot, with no song.
  Write("bgm/Bad.mid", Bytes{'R', 'I', 'F', 'F'});
  EXPECT_EQ(player.Play(0, "bgm\\Bad.mid", 0), 0);
  ASSERT_TRUE(player.m_vecStream[0]);
  EXPECT_FALSE(player.m_vecStream[0]->HasImage());
}

TEST(MidiStreamNoSynth, LogsItsOpenErrorOnceAndStaysSilent) {
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
  SetMidiSynthFactory([] { return std::unique_ptr<cMidiSynth>(); });
  ScratchDir::Write("bgm/Song.mid", std::string(kQuarterSong.begin(), kQuarterSong.end()));
  {
    cMidiStream stream("bgm\\Song.mid");
    stream.Play(1);
    stream.Stop(1);
    stream.Play(1);
    stream.Stop(0);
  }
  SetMidiSynthFactory(nullptr);
  plat::AudioClose();
  const std::string log = ScratchDir::Read("Report_Game.txt");
  EXPECT_EQ(log, "Midi bgm\\Song.mid Open no MIDI synthesizer can start (no audio device or General MIDI soundfont)\n");
}

}  // namespace
