// The General MIDI synth's soundfont load: it looks at its stop between its reads, a stop raised
// on the way ends it there with no synth, and a load a close stopped is no fault of the soundfont.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "SoundFontBytes.h"
#include "platform/audio/Audio.h"
#include "shell/Globals.h"
#include "shell/Report.h"
#include "sound/midi/FluidMidiSynth.h"
#include "sound/midi/MidiSynth.h"
#include "support/ProcFiles.h"
#include "support/ScratchDir.h"

namespace {

// The soundfont set-up installs; the tests are skipped without one.
std::string SoundFont() { return FindGmSoundFont(); }

// Loads the soundfont with a stop raised from its `stopAt`-th look on (0: never); gives the
// looks taken.
int LoadStoppedAt(const std::string& soundFont, int stopAt, std::unique_ptr<cMidiSynth>& synth) {
  int looks = 0;
  const std::function<bool()> stopped = [&] { return ++looks >= stopAt && stopAt > 0; };
  synth = OpenFluidSynth(soundFont, stopped);
  return looks;
}

TEST(FluidSynthLoad, AStopRaisedDuringTheReadEndsTheLoadThere) {
  const std::string soundFont = SoundFont();
  if (soundFont.empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  std::unique_ptr<cMidiSynth> synth;
  const int allLooks = LoadStoppedAt(soundFont, 0, synth);
  ASSERT_NE(synth, nullptr) << "a load nothing stops gives a synth";
  // The presets come in many small reads; the samples last, in one large read taken in slices.
  EXPECT_GT(allLooks, 1000) << "the load looks at its stop between its reads";
  const struct {
    const char* what;
    int stopAt;
  } cases[] = {{"before the synth is made", 1},
               {"while the presets are read", 500},
               {"while the samples are read", allLooks - 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LoadStoppedAt(soundFont, c.stopAt, synth), c.stopAt) << "nothing read after the stop";
    EXPECT_EQ(synth, nullptr);
  }
}

// The bytes the calling thread has read from files so far; the load runs on it.
long long BytesReadOnThisThread() {
  const std::string io = ReadProcFile("/proc/thread-self/io");
  const std::size_t at = io.find("rchar: ");
  return at == std::string::npos ? -1 : std::atoll(io.c_str() + at + 7);
}

// The samples, most of a large soundfont, come in one read: it is taken a slice at a time with a
// look at the stop before each, so a close waits for one slice, not for the whole sample data.
TEST(FluidSynthLoad, TheSamplesAreReadInSlicesAndAStopAfterTheFirstEndsThem) {
  ScratchDir dir;
  // Two soundfonts alike but for the length of their samples: a few kilobytes, and over a megabyte.
  constexpr std::size_t kLongSamples = 1152 * 1024;
  ScratchDir::Write("short.sf2", soundfont_bytes::WithSamples(4096));
  ScratchDir::Write("long.sf2", soundfont_bytes::WithSamples(kLongSamples));
  const std::string shortFont = dir.path() + "/short.sf2", longFont = dir.path() + "/long.sf2";
  std::unique_ptr<cMidiSynth> synth;
  const int shortLooks = LoadStoppedAt(shortFont, 0, synth);
  ASSERT_NE(synth, nullptr) << "the short soundfont loads";
  synth.reset();
  const long long beforeWhole = BytesReadOnThisThread();
  const int longLooks = LoadStoppedAt(longFont, 0, synth);
  ASSERT_NE(synth, nullptr) << "the long soundfont loads";
  synth.reset();
  ASSERT_GE(BytesReadOnThisThread() - beforeWhole, static_cast<long long>(kLongSamples)) << "a whole load is counted";
  // Each look the longer samples add is one between two slices of them.
  EXPECT_GE(longLooks - shortLooks, 4) << "the samples are read a quarter megabyte at most at a time";
  // The samples are read last: the short soundfont's last look is the one before the first slice of
  // the samples, the next one in the long soundfont comes after that slice.
  const long long before = BytesReadOnThisThread();
  EXPECT_EQ(LoadStoppedAt(longFont, shortLooks + 1, synth), shortLooks + 1) << "nothing looked at after the stop";
  const long long read = BytesReadOnThisThread() - before;
  EXPECT_EQ(synth, nullptr);
  EXPECT_LT(read, static_cast<long long>(kLongSamples / 2)) << "the load ended after the first slice of the samples";
}

TEST(FluidSynthLoad, ALoadTheCloseStoppedIsNotCalledAFailureOfTheSoundFont) {
  if (SoundFont().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  // A captured mix opens its synth at once, on the caller's thread.
  ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
  g_bCloseDecided = 1;
  const std::unique_ptr<cMidiSynth> synth = OpenMidiSynth();
  g_bCloseDecided = 0;
  plat::AudioClose();
  EXPECT_EQ(synth, nullptr);
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), "");
}

}  // namespace
