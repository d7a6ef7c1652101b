// The game's sound-effect table: its size and entries, the level volumes, and start-up's build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "WaveBytes.h"
#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "platform/audio/Audio.h"
#include "shell/Input.h"
#include "shell/Report.h"
#include "sound/SoundTable.h"
#include "support/ScratchDir.h"

namespace {

using namespace wave_bytes;

// The sound table is built from two lists of file names, the system sounds and the project's
// records, and these tests check the places they get and the volume they play at. The table tests
// pass made-up names and look only at the entries. The start-up tests write real WAV files, open
// the audio in capture mode, run SoundAppInit and read the mixed samples back. The tables and both
// name lists are globals, so each start-up has to be matched by DSRelease.
std::vector<cSoundData> Sounds(const std::vector<std::string>& files) {
  std::vector<cSoundData> sounds(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) sounds[i].m_strFile = files[i];
  return sounds;
}

std::vector<std::string> SystemNames(std::size_t n) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < n; ++i) names.push_back("wave\\Sys" + std::to_string(i) + ".wav");
  return names;
}

TEST(SoundTable, LevelsMapToTheTableVolumes) {
  // The last two checks go one step past either end: a level out of range takes the volume of the
  // nearest end.
  const int expect[] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
  for (int level = 0; level <= 10; ++level) EXPECT_EQ(SeLevelVolume(level), expect[level]) << level;
  EXPECT_EQ(SeLevelVolume(-1), -10000);
  EXPECT_EQ(SeLevelVolume(11), 0);
}

TEST(SoundTable, SystemSoundsComeFirstThenTheProjectSounds) {
  struct Case {
    std::size_t names, records, size;
  } cases[] = {{17, 3, 19}, {17, 1, 17}, {17, 0, 17}, {5, 2, 18}, {20, 2, 18}};
  for (const Case& c : cases) {
    std::vector<std::string> files;
    for (std::size_t k = 0; k < c.records; ++k) files.push_back("wave\\User" + std::to_string(k) + ".wav");
    SetupSoundInfoTable(SystemNames(c.names), Sounds(files));
    ASSERT_EQ(g_SoundTable.size(), c.size) << c.names << " " << c.records;
    ASSERT_EQ(g_SoundInfoTable.size(), c.size);
    for (std::size_t i = 0; i < c.size; ++i) {
      const DSSOUNDINFO& info = g_SoundInfoTable[i];
      std::string expect;
      if (i < SYSTEM_SE_COUNT)
        expect = i < c.names ? "wave\\Sys" + std::to_string(i) + ".wav" : "";
      else
        expect = "wave\\User" + std::to_string(i - SE_USER_BASE) + ".wav";
      EXPECT_EQ(info.szFile, expect) << i;
      EXPECT_EQ(info.nBufferCount, 1);
      EXPECT_EQ(info.nVolume, 0);
      EXPECT_EQ(info.nFlag, 1);
      // Building the table only names the files; no buffer exists before the sounds are loaded.
      EXPECT_TRUE(g_SoundTable[i].vecBuffer.empty());
    }
  }
}

class SoundStartUp : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    // Each system name gets a real file, so the empty report expected after start-up is not spoilt
    // by missing sounds.
    g_SystemData.m_vecSystemSe = SystemNames(SYSTEM_SE_COUNT);
    for (std::size_t i = 0; i < SYSTEM_SE_COUNT; ++i) {
      ScratchDir::Write("wave/Sys" + std::to_string(i) + ".wav", Pcm(1, 22050, 8, std::string(64, '\xC0')));
    }
    ScratchDir::Write("wave/Jump.wav", Pcm(2, 44100, 16, Samples16(std::vector<std::int16_t>(128, 8000))));
    // Record 0 is the one without a place, so the jump sound is record 1 and is played as
    // SE_USER_BASE + 1.
    g_Database.m_vecSound = Sounds({"", "wave\\Jump.wav"});
  }
  void TearDown() override { DSRelease(); }
  ScratchDir dir_;
};

TEST_F(SoundStartUp, EveryBufferTakesTheLevelVolume) {
  for (int level : {0, 5, 10}) {
    // Opened before SoundAppInit so that the sounds go to the capture output, where AudioMix can
    // fetch them.
    ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
    ASSERT_TRUE(SoundAppInit(nullptr, level));
    ASSERT_EQ(g_SoundTable.size(), 18u);
    for (DSSOUNDDATA& sound : g_SoundTable) {
      ASSERT_EQ(sound.nBufferCount, 1) << sound.szName;
      EXPECT_EQ(DSGetVolume(sound, 0), SeLevelVolume(level)) << sound.szName;
    }
    DSPlay(g_SoundTable[SE_USER_BASE + 1], 0);
    std::vector<std::int16_t> out(2 * 16);
    plat::AudioMix(out.data(), 16);
    // Volumes are hundredths of a decibel, hence the 2000. Level 5 is -500, a factor of 10^-0.25 =
    // 0.562, so 8000 becomes about 4499; level 0 leaves 0.08, which rounds to 0. Samples 20 and 21
    // are the left and right of frame 10.
    const int expect = static_cast<int>(std::lround(8000 * std::pow(10.0, SeLevelVolume(level) / 2000.0)));
    EXPECT_NEAR(out[20], expect, 1) << level;
    EXPECT_NEAR(out[21], expect, 1) << level;
    DSRelease();
  }
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), "");
}

TEST_F(SoundStartUp, TheCursorSoundOfTheLoadedTableIsHeard) {
  ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
  // Level 10 is volume 0, so the samples arrive unattenuated: (0xC0 - 0x80) * 256 = 16384.
  ASSERT_TRUE(SoundAppInit(nullptr, 10));
  cInput input;
  input.m_wDirection = INPUT_DOWN;
  DSPlayCursorSound(input, 2, SE_CURSOR);
  std::vector<std::int16_t> out(2 * 64);
  plat::AudioMix(out.data(), 64);
  // 8-bit 0xC0 is half of full scale.
  for (std::int16_t v : out) EXPECT_EQ(v, 16384);
}

TEST_F(SoundStartUp, WithoutADeviceTheGameGoesOnSilently) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer getenv returned.
  const std::string saved = driver ? driver : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const bool started = SoundAppInit(nullptr, 7);
  // Put back before the checks, so a failing one cannot leave the bad driver name to later tests.
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  EXPECT_FALSE(started);
  // The table keeps its full size without a device, so sound numbers remain valid indexes; the
  // entries just have no buffers.
  EXPECT_EQ(g_SoundTable.size(), 18u);
  for (const DSSOUNDDATA& sound : g_SoundTable) EXPECT_TRUE(sound.vecBuffer.empty());
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), "DSInit Err\n");
}

}  // namespace
