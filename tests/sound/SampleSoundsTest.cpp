// The sample game's sound effects, as make-sample writes them, load into the table and sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "platform/audio/Audio.h"
#include "shell/Report.h"
#include "sound/SoundTable.h"
#include "support/SampleGame.h"
#include "support/WorkDir.h"

namespace {

TEST(SampleSounds, EverySoundOfTheSampleIsHeard) {
  ScopedWorkDir dir;
  ASSERT_TRUE(WriteSampleGame());
  // Opened before any loading, so whatever the loads below report lands in the file that must
  // still be empty after SoundAppInit.
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  ASSERT_EQ(g_Database.LoadFiles(), 1);
  ASSERT_TRUE(g_SystemData.LoadFromFile(g_PathTable[PATH_SYSTEM]));

  ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
  ASSERT_TRUE(SoundAppInit(nullptr, 10));
  // The project's sounds sit behind the first SE_USER_BASE entries, so the table is larger than
  // the database's list by that number.
  EXPECT_EQ(g_SoundTable.size(), g_Database.m_vecSound.size() + SE_USER_BASE);
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), "");
  for (std::size_t i = 0; i < g_SoundTable.size(); ++i) {
    DSPlay(g_SoundTable[i], 0);
    std::vector<std::int16_t> out(2 * 2048);
    // 2048 stereo frames, about 46 ms at 44100 Hz: a sound has to be loud almost from its start.
    plat::AudioMix(out.data(), 2048);
    int peak = 0;
    for (std::int16_t v : out) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 4000) << g_SoundTable[i].szName;
    // Short: each is over within a second.
    std::vector<std::int16_t> rest(2 * plat::kAudioRate);
    // Mixing moves playback on, so this also keeps one sound's tail out of the next entry's peak.
    plat::AudioMix(rest.data(), plat::kAudioRate);
    EXPECT_FALSE(g_SoundTable[i].vecBuffer[0]->IsPlaying()) << g_SoundTable[i].szName;
  }
  DSRelease();
}

}  // namespace
