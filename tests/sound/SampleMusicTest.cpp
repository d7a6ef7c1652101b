// The sample game's music through the mixer with the General MIDI synth: the tracks its data
// names are heard.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "platform/audio/Audio.h"
#include "shell/Report.h"
#include "sound/Bgm.h"
#include "sound/midi/FluidMidiSynth.h"
#include "support/SampleGame.h"
#include "support/WorkDir.h"

namespace {

// The loudest sample of the next `frames` frames of the mix.
int Peak(int frames) {
  std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
  plat::AudioMix(out.data(), frames);
  int peak = 0;
  for (std::int16_t v : out) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(SampleMusic, TheSampleTracksAreHeard) {
  if (FindGmSoundFont().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  ScopedWorkDir dir;
  ASSERT_TRUE(WriteSampleGame());
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  ASSERT_EQ(g_Database.LoadFiles(), 1);
  cSystemData system;
  ASSERT_EQ(system.LoadFromFile(g_PathTable[PATH_SYSTEM]), 1);
  ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
  ASSERT_EQ(g_Bgm.Init(1, g_OggTrackTable, g_MidiTrackTable, BGM_TRACK_COUNT, 0), 1);
  ASSERT_EQ(g_Bgm.m_bGgs, 1);

  // The title's music as the window procedure plays it: its music record's file and volume.
  const cBgmData& title = g_Database.m_vecBgm.at(static_cast<std::size_t>(system.m_vecBgm.at(0)));
  ASSERT_EQ(g_Bgm.SetTrack(0, title.m_strFile.c_str(), title.m_nVolume), 1);
  ASSERT_EQ(g_Bgm.Play(0, 0, system.m_vecBgmLoop.at(0), 0, 1), 1);
  EXPECT_EQ(g_Bgm.m_vecChannel[0], cBgm::CHANNEL_MIDI);
  EXPECT_GT(Peak(plat::kAudioRate), 1000);

  // Every music record of the sample (record 0 is "no music"), MIDI through the outside
  // player's synth.
  ASSERT_EQ(g_Database.m_vecBgm.size(), 4u);
  for (std::size_t k = 1; k < g_Database.m_vecBgm.size(); ++k) {
    const cBgmData& music = g_Database.m_vecBgm[k];
    SCOPED_TRACE(music.m_strFile);
    const bool bOgg = music.m_strFile.ends_with(".ogg");
    ASSERT_EQ(g_Bgm.SetTrack(4, music.m_strFile.c_str(), music.m_nVolume), 1);
    ASSERT_EQ(g_Bgm.Play(0, 4, 1, 0, 1), 1);
    EXPECT_EQ(g_Bgm.m_vecChannel[0], bOgg ? cBgm::CHANNEL_OGG : cBgm::CHANNEL_MIDI);
    EXPECT_GT(Peak(plat::kAudioRate), 1000);
  }

  // Stopped, the music falls silent once the notes have died away.
  g_Bgm.Stop();
  Peak(3 * plat::kAudioRate);
  EXPECT_EQ(Peak(plat::kAudioRate / 10), 0);
  g_Bgm.Release();
  plat::AudioClose();
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), "");
}

}  // namespace
