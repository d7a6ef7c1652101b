// The General MIDI synth's soundfont load: it looks at its stop between its reads, a stop raised
// on the way ends it there with no synth, and a load a close stopped is no fault of the soundfont.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "shell/Globals.h"
#include "shell/Report.h"
#include "sound/midi/FluidMidiSynth.h"
#include "sound/midi/MidiSynth.h"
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
