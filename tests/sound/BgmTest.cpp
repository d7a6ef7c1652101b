// The music manager: the track table by extension, the order of Ogg and MIDI, the outside MIDI
// player and its fallback to the own stream player, stop, release and the options' switch.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RecordingSynth.h"
#include "SmfBytes.h"
#include "VorbisWrite.h"
#include "data/user/OptionData.h"
#include "platform/audio/Audio.h"
#include "shell/Report.h"
#include "sound/Bgm.h"
#include "sound/midi/Ggs4Dll.h"
#include "support/ScratchDir.h"

namespace {

using namespace smf_bytes;

// A format 0 file with one track at 96 ticks to the quarter note: note 60 goes on at tick 0 and
// off 0x60 = 96 ticks later. The last 0x00 is the delta time the event in kEnd needs. One note-on
// in all, so a count of 1 shows the song was started once.
const Bytes kSong = Header(0, 1, 96) + Track(Bytes{0x00, 0x90, 60, 0x40, 0x60, 0x80, 60, 0x00, 0x00} + kEnd);

void WriteMidi(const std::string& path) { ScratchDir::Write(path, std::string(kSong.begin(), kSong.end())); }

// 4410 stereo frames at 44100 Hz, a tenth of a second of constant level. A failed ASSERT returns
// from this helper only, so the calling test would go on without the file.
void WriteOgg(const std::string& path) {
  std::vector<float> samples(2 * 4410, 0.25f);
  std::vector<unsigned char> ogg;
  ASSERT_TRUE(EncodeOggVorbis(samples, 2, 44100, ogg));
  ScratchDir::Write(path, std::string(ogg.begin(), ogg.end()));
}

// Asks the outside MIDI library itself, not cBgm's own fields. The tests read 0 as stopped, 1 as
// playing and 2 as paused.
int GgsState() {
  GGS4PLAYERSTATUS status{};
  GetGgs4Dll().GGS4GetPlayerStatus(&status, sizeof status);
  return status.State;
}

// Runs a cBgm over the capture output with a recording synth in place of a real one. The scratch
// folder is declared first and the manager last, so the manager is destroyed before the synth and
// folder it uses.
class BgmTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
    // SetTrack writes into the tables given to Init, so each test works on copies and the built-in
    // tables stay fit to compare against.
    std::memcpy(ogg_, g_OggTrackTable, sizeof ogg_);
    std::memcpy(midi_, g_MidiTrackTable, sizeof midi_);
  }
  void TearDown() override {
    // The players are released while the audio output is still open.
    bgm_.Release();
    plat::AudioClose();
  }
  // The first argument gives one channel, number 0; the tests' plays on channels 1 and -1 are
  // refused.
  void Init() { ASSERT_EQ(bgm_.Init(1, ogg_, midi_, BGM_TRACK_COUNT, 0), 1); }
  // Pulls stereo frames, two samples each, and drops them: the tests use this to let MIDI events
  // come due.
  void Mix(int frames) {
    std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
    plat::AudioMix(out.data(), frames);
  }

  ScratchDir dir_;
  ScopedRecordingSynth synth_;
  OGGTRACK ogg_[BGM_TRACK_COUNT];
  MIDITRACK midi_[BGM_TRACK_COUNT];
  cBgm bgm_;
};

TEST_F(BgmTest, SetTrackChoosesTheTableByExtension) {
  const std::string longName = std::string(300, 'a') + ".mid";
  // The extension match takes all-lower or all-upper case only, so ".Mid" is unknown. An unknown
  // extension returns 0 yet stores the name in both tables for KIND_ANY. A dot in a folder name
  // counts as one, while a name with no dot at all empties both entries and sets volume 0.
  const struct {
    const char* file;
    int result;
    int kind;
    const char* ogg;  // null: the entry keeps what it had
    const char* midi;
    int volume;  // what the written entries hold
  } cases[] = {
      {"bgm\\A.mid", 1, cBgm::KIND_MIDI, nullptr, "bgm\\A.mid", 70},
      {"bgm\\A.MID", 1, cBgm::KIND_MIDI, nullptr, "bgm\\A.mid", 70},
      {"bgm\\A.ogg", 1, cBgm::KIND_OGG, "bgm\\A.ogg", nullptr, 70},
      {"bgm\\A.OGG", 1, cBgm::KIND_OGG, "bgm\\A.OGG", nullptr, 70},
      {"bgm\\A.Mid", 0, cBgm::KIND_ANY, "bgm\\A.Mid", "bgm\\A.Mid", 70},
      {"bgm\\A.wav", 0, cBgm::KIND_ANY, "bgm\\A.wav", "bgm\\A.wav", 70},
      {"bgm.d\\A", 0, cBgm::KIND_ANY, "bgm.d\\A", "bgm.d\\A", 70},
      {"bgm\\A", 0, cBgm::KIND_ANY, "", "", 0},
      {longName.c_str(), 1, cBgm::KIND_MIDI, nullptr, nullptr, 70},
  };
  Init();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Restored in place, since the manager goes on using these same arrays; otherwise a row would
    // see the names of the row before it.
    std::memcpy(ogg_, g_OggTrackTable, sizeof ogg_);
    std::memcpy(midi_, g_MidiTrackTable, sizeof midi_);
    EXPECT_EQ(bgm_.SetTrack(4, c.file, 70), c.result);
    EXPECT_EQ(bgm_.m_vecKind[4], c.kind);
    EXPECT_STREQ(ogg_[4].szFile, c.ogg ? c.ogg : g_OggTrackTable[4].szFile);
    // An entry that was not written keeps its built-in volume, which for track 4 is 0 in the Ogg
    // table and 100 in the MIDI table.
    EXPECT_EQ(ogg_[4].nVolume, c.ogg ? c.volume : 0);
    const bool midiWritten = c.kind != cBgm::KIND_OGG;
    EXPECT_EQ(midi_[4].nVolume, midiWritten ? c.volume : 100);
    // The over-long name matches neither branch: its entry is written but cut, so only its length
    // is checked, after the loop.
    if (c.midi) {
      EXPECT_STREQ(midi_[4].szFile, c.midi);
    } else if (!midiWritten) {
      EXPECT_STREQ(midi_[4].szFile, g_MidiTrackTable[4].szFile);
    }
    // The other tracks are left alone.
    EXPECT_STREQ(midi_[3].szFile, g_MidiTrackTable[3].szFile);
  }
  // A name longer than the field is cut to it.
  EXPECT_EQ(std::strlen(midi_[4].szFile), sizeof midi_[4].szFile - 1);
  // Tracks the tables do not have are not written.
  EXPECT_EQ(bgm_.SetTrack(5, "bgm\\A.mid", 70), 0);
  EXPECT_EQ(bgm_.SetTrack(-1, "bgm\\A.mid", 70), 0);
  // A refused track number must not make the list of kinds grow either.
  EXPECT_EQ(bgm_.m_vecKind.size(), static_cast<std::size_t>(BGM_TRACK_COUNT));
}

// With music off, SetTrack and Play still answer 1, so a caller can't take the 1 as proof that
// anything was stored or is sounding.
TEST_F(BgmTest, BeforeInitNothingIsStoredOrPlayed) {
  EXPECT_EQ(bgm_.SetTrack(0, "bgm\\A.mid", 70), 1);
  // The arguments are channel, track, loop, pause-other and force.
  EXPECT_EQ(bgm_.Play(0, 0, 1, 0, 1), 1);
  bgm_.Stop();
  EXPECT_EQ(bgm_.m_nCurTrack, -1);
  EXPECT_STREQ(midi_[0].szFile, g_MidiTrackTable[0].szFile);
}

// After Init every track tries Ogg first, then MIDI under the same slot's MIDI name.
TEST_F(BgmTest, AnyTrackTriesOggThenMidi) {
  // There is no Ogg file yet, so the first try fails and the play falls through to MIDI.
  WriteMidi("bgm/Title.mid");
  Init();
  ASSERT_EQ(bgm_.m_bGgs, 1);
  EXPECT_EQ(bgm_.Play(0, 0, 1, 0, 1), 1);
  EXPECT_EQ(bgm_.m_vecChannel[0], cBgm::CHANNEL_MIDI);
  EXPECT_EQ(bgm_.m_nCurTrack, 0);
  Mix(1000);
  EXPECT_EQ(synth_->NotesOn().size(), 1u);
  EXPECT_EQ(GgsState(), 1);

  // With the Ogg file there, the same slot plays Ogg and the MIDI player pauses.
  WriteOgg("bgm/Title.ogg");
  EXPECT_EQ(bgm_.Play(0, 0, 1, 1, 1), 1);
  EXPECT_EQ(bgm_.m_vecChannel[0], cBgm::CHANNEL_OGG);
  EXPECT_EQ(bgm_.m_Vox.m_nCurrent, 0);
  EXPECT_EQ(GgsState(), 2);
  // Without pause-other it stops.
  EXPECT_EQ(bgm_.Play(0, 0, 1, 0, 1), 1);
  EXPECT_EQ(GgsState(), 0);
}

TEST_F(BgmTest, OggOnlyAndMidiOnlyTracksDoNotTryTheOtherFormat) {
  WriteMidi("bgm/Song.mid");
  WriteOgg("bgm/Song.ogg");
  Init();
  ASSERT_EQ(bgm_.SetTrack(1, "bgm\\Song.mid", 100), 1);
  ASSERT_EQ(bgm_.SetTrack(2, "bgm\\Song.ogg", 100), 1);
  // Unforced is enough here, because the track differs from the current one.
  EXPECT_EQ(bgm_.Play(0, 1, 1, 0, 0), 1);
  EXPECT_EQ(bgm_.m_vecChannel[0], cBgm::CHANNEL_MIDI);
  EXPECT_EQ(bgm_.Play(0, 2, 1, 0, 0), 1);
  EXPECT_EQ(bgm_.m_vecChannel[0], cBgm::CHANNEL_OGG);
  // The Ogg play came without pause-other, so the MIDI song was stopped, not paused.
  EXPECT_EQ(GgsState(), 0);

  ASSERT_EQ(bgm_.SetTrack(3, "bgm\\None.ogg", 100), 1);
  // A failed play does not leave the old song current: the channel falls silent, and both the
  // manager and the Ogg player forget track 2.
  EXPECT_EQ(bgm_.Play(0, 3, 1, 0, 0), 0);
  EXPECT_EQ(bgm_.m_vecChannel[0], cBgm::CHANNEL_SILENT);
  EXPECT_EQ(bgm_.m_nCurTrack, -1);
  EXPECT_EQ(bgm_.m_Vox.m_nCurrent, -1);
  // Without a dot both names become empty, so even a track that may try both formats finds nothing
  // to play.
  ASSERT_EQ(bgm_.SetTrack(3, "bgm\\None", 100), 0);
  EXPECT_EQ(bgm_.Play(0, 3, 1, 0, 1), 0);
  EXPECT_EQ(bgm_.m_nCurTrack, -1);
}

// Stop leaves the current track set, so an unforced play of it stays silent; only force starts it
// again.
TEST_F(BgmTest, TheSameTrackUnforcedChangesNothingAndStopKeepsIt) {
  WriteMidi("bgm/Title.mid");
  Init();
  ASSERT_EQ(bgm_.Play(0, 0, 1, 0, 1), 1);
  bgm_.Stop();
  EXPECT_EQ(GgsState(), 0);
  EXPECT_EQ(bgm_.m_nCurTrack, 0);
  EXPECT_EQ(bgm_.Play(0, 0, 1, 0, 0), 1);
  EXPECT_EQ(GgsState(), 0) << "an unforced play of the current track does nothing";
  EXPECT_EQ(bgm_.Play(0, 0, 1, 0, 1), 1);
  EXPECT_EQ(GgsState(), 1);
}

TEST_F(BgmTest, ChannelsAndTracksOutsideTheListsPlayNothing) {
  WriteMidi("bgm/Title.mid");
  Init();
  EXPECT_EQ(bgm_.Play(1, 0, 1, 0, 1), 0);
  EXPECT_EQ(bgm_.Play(-1, 0, 1, 0, 1), 0);
  EXPECT_EQ(bgm_.Play(0, BGM_TRACK_COUNT, 1, 0, 1), 0);
  EXPECT_EQ(bgm_.Play(0, -1, 1, 0, 1), 0);
  EXPECT_EQ(bgm_.m_nCurTrack, -1);
  // One channel, still silent: the refused plays neither changed it nor added another.
  EXPECT_EQ(bgm_.m_vecChannel, std::vector<int>{cBgm::CHANNEL_SILENT});
}

TEST_F(BgmTest, TheOutsidePlayerPlaysAtTheTracksVolume) {
  // The volume is scaled from 0..100 to 0..127, rounded down, and 127 is taken off: 80 gives 101 -
  // 127 = -26, and 50 gives 63 - 127 = -64.
  const struct {
    int volume;
    int master;
  } cases[] = {{100, 0}, {80, -26}, {50, -64}, {1, -126}, {0, -127}};
  for (const auto& c : cases) EXPECT_EQ(GgsMasterVolume(c.volume), c.master) << c.volume;
  WriteMidi("bgm/Song.mid");
  Init();
  ASSERT_EQ(bgm_.SetTrack(4, "bgm\\Song.mid", 50), 1);
  ASSERT_EQ(bgm_.Play(0, 4, 0, 0, 1), 1);
  EXPECT_EQ(bgm_.m_Ggs.m_nMasterVolume, -64);
  // -64 below full leaves 63 of 127 steps, which reaches the synth as a linear gain.
  EXPECT_FLOAT_EQ(synth_->fGain, 63.0f / 127.0f);
}

TEST_F(BgmTest, WithoutTheOutsideDeviceTheOwnStreamPlayerPlaysMidi) {
  // The outside library's device is the first to ask for a synth, and gets none.
  int asked = 0;
  auto record = std::make_shared<SynthRecord>();
  // Only the first request gets null. Later synths share one record, which the test holds too, so
  // the notes can be read whichever synth played them.
  SetMidiSynthFactory([&asked, record]() -> std::unique_ptr<cMidiSynth> {
    if (asked++ == 0) return nullptr;
    return std::make_unique<cRecordingSynth>(record);
  });
  WriteMidi("bgm/Title.mid");
  Init();
  EXPECT_EQ(bgm_.m_bGgs, 0);
  // One stream slot for the one channel.
  ASSERT_EQ(bgm_.m_Midi.m_vecStream.size(), 1u);
  EXPECT_EQ(bgm_.Play(0, 0, 1, 0, 1), 1);
  EXPECT_EQ(bgm_.m_vecChannel[0], cBgm::CHANNEL_MIDI);
  ASSERT_TRUE(bgm_.m_Midi.m_vecStream[0]);
  EXPECT_EQ(bgm_.m_Midi.m_vecStream[0]->GetState(), cMidiStream::PLAYING);
  Mix(1000);
  EXPECT_EQ(record->NotesOn().size(), 1u);
  bgm_.Release();
  EXPECT_TRUE(bgm_.m_Midi.m_vecStream.empty());
  EXPECT_EQ(bgm_.m_bInit, 0);
}

// Works on the global manager, so the steps build on each other: the switch answers 1 only when
// the option differs from whether the manager is running, and a repeated option changes nothing.
TEST(BgmSwitch, FollowsTheOptionsAndAsksForTheSceneMusicAgain) {
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
  ScopedRecordingSynth synth;
  const struct {
    int bBgm;
    int changed;
    int init;
  } steps[] = {{0, 0, 0}, {1, 1, 1}, {1, 0, 1}, {0, 1, 0}, {0, 0, 0}, {1, 1, 1}};
  for (const auto& step : steps) {
    g_OptionData.m_bBgm = step.bBgm;
    EXPECT_EQ(ApplyBgmSwitch(), step.changed);
    EXPECT_EQ(g_Bgm.m_bInit, step.init);
  }
  // The global manager uses the built-in tables themselves, not copies, so a SetTrack on it would
  // change them.
  EXPECT_EQ(g_Bgm.m_lpMidiTable, g_MidiTrackTable);
  // The last step left the music on, and the global manager outlives this test, so it is released
  // here before the output closes.
  g_Bgm.Release();
  plat::AudioClose();
}

}  // namespace
