// Sound-effect entries over the capture mixer: round robin, volumes, creation failures and the
// silent mode without a device.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "WaveBytes.h"
#include "platform/audio/Audio.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/Input.h"
#include "shell/Report.h"
#include "sound/DSound.h"
#include "sound/PlaySe.h"
#include "support/ScratchDir.h"

namespace {

using namespace wave_bytes;

// Left channel of the next `frames` frames of the mix.
std::vector<int> Left(int frames) {
  std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
  plat::AudioMix(out.data(), frames);
  std::vector<int> left;
  for (int i = 0; i < frames; ++i) left.push_back(out[2 * static_cast<std::size_t>(i)]);
  return left;
}

// A ramp 10, 20, 30 ... at the output rate, so where each buffer is can be read off the mix.
std::string Ramp(int frames) {
  std::vector<std::int16_t> values;
  for (int t = 0; t < frames; ++t) values.push_back(static_cast<std::int16_t>(10 * (t + 1)));
  return Pcm(1, plat::kAudioRate, 16, Samples16(values));
}

int Playing(const DSSOUNDDATA& sound) {
  int n = 0;
  for (const auto& buffer : sound.vecBuffer) n += buffer && buffer->IsPlaying();
  return n;
}

class DSound : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    ASSERT_TRUE(DSInit(nullptr, 22050, 8, 1, plat::AudioOutput::Capture));
    ScratchDir::Write("wave/Ramp.wav", Ramp(200));
  }
  void TearDown() override {
    DSRelease();
    EXPECT_FALSE(plat::AudioIsOpen());
  }
  // One entry of `buffers` buffers for each file, in the tables handed to DSLoadSoundTable.
  void Describe(std::initializer_list<const char*> files, int buffers) {
    table_.resize(files.size());
    info_.resize(files.size());
    std::size_t i = 0;
    for (const char* file : files) {
      std::snprintf(info_[i].szFile, sizeof info_[i].szFile, "%s", file);
      info_[i++].nBufferCount = buffers;
    }
  }
  // Tables handed to DSLoadSoundTable, which DSRelease walks again.
  std::vector<DSSOUNDDATA> table_;
  std::vector<DSSOUNDINFO> info_;
  ScratchDir dir_;
};

TEST_F(DSound, TheNextStartCutsTheOldestBuffer) {
  DSSOUNDDATA sound;
  ASSERT_TRUE(DSCreateSound(sound, "wave\\Ramp.wav", 2, 0));
  EXPECT_STREQ(sound.szName, "wave\\Ramp.wav");
  EXPECT_EQ(sound.nBufferCount, 2);

  DSPlay(sound, 0);  // buffer 0 at frame 0
  Left(10);
  DSPlay(sound, 0);  // buffer 1 at frame 0, buffer 0 at frame 10
  EXPECT_EQ(Left(10), (std::vector<int>{120, 140, 160, 180, 200, 220, 240, 260, 280, 300}));
  EXPECT_EQ(Playing(sound), 2);
  // The third start restarts buffer 0 (the oldest) and leaves buffer 1 at frame 10.
  DSPlay(sound, 0);
  EXPECT_EQ(Left(1), (std::vector<int>{10 + 110}));
  EXPECT_EQ(Playing(sound), 2);
}

TEST_F(DSound, ASingleBufferRestartsFromTheBeginning) {
  DSSOUNDDATA sound;
  ASSERT_TRUE(DSCreateSound(sound, "wave\\Ramp.wav", 1, 0));
  DSPlay(sound, 0);
  EXPECT_EQ(Left(3), (std::vector<int>{10, 20, 30}));
  DSPlay(sound, 0);
  EXPECT_EQ(Left(3), (std::vector<int>{10, 20, 30}));
  DSPlay(sound, DSBPLAY_LOOPING);
  Left(200);
  EXPECT_EQ(Left(2), (std::vector<int>{10, 20}));
}

TEST_F(DSound, VolumesAreSetOnEveryBufferAndClamped) {
  DSSOUNDDATA sound;
  ASSERT_TRUE(DSCreateSound(sound, "wave\\Ramp.wav", 3, -2000));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DSGetVolume(sound, i), -2000);
  struct Step {
    int buffer, volume, relative, result;
  } steps[] = {
      {0, -500, 1, -2500}, {0, -9000, 1, -10000},  {0, 300, 0, 0},  {1, 2500, 1, 0},
      {2, -123, 0, -123},  {2, -20000, 0, -10000}, {3, -100, 0, 0}, {-1, -100, 0, 0},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(DSSetVolume(sound, s.buffer, s.volume, s.relative), s.result) << s.buffer << " " << s.volume;
    EXPECT_EQ(DSGetVolume(sound, s.buffer), s.result) << s.buffer;
  }
  // -2000 is a tenth.
  DSSetVolume(sound, 0, -2000, 0);
  DSPlay(sound, 0);
  EXPECT_EQ(Left(1), (std::vector<int>{1}));
}

TEST_F(DSound, AFailedSoundStaysSilentAndIsNotTriedAgain) {
  std::vector<DSSOUNDDATA>& table = table_;
  std::vector<DSSOUNDINFO>& info = info_;
  Describe({"wave\\Late.wav", "wave\\Ramp.wav"}, 1);
  info[1].nVolume = -300;
  EXPECT_EQ(DSLoadSoundTable(table, info, 0), 1);
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), "wave\\Late.wav の読み込みに失敗しました！\n");
  ASSERT_EQ(table[0].vecBuffer.size(), 1u);
  EXPECT_FALSE(table[0].vecBuffer[0]);
  EXPECT_EQ(DSGetVolume(table[1], 0), -300);

  ScratchDir::Write("wave/Late.wav", Ramp(4));
  EXPECT_EQ(DSLoadSoundTable(table, info, -1000), 1);
  EXPECT_FALSE(table[0].vecBuffer[0]);
  EXPECT_EQ(DSGetVolume(table[1], 0), -300);
  DSPlay(table[0], 0);
  EXPECT_EQ(Left(1), (std::vector<int>{0}));

  // A released entry is made again, now with the table's volume.
  DSReleaseSound(table[0]);
  EXPECT_TRUE(table[0].vecBuffer.empty());
  DSLoadSoundTable(table, info, -1000);
  EXPECT_EQ(DSGetVolume(table[0], 0), -1000);
}

TEST_F(DSound, ATableLoadMakesEverySoundAsLoadingItAloneWould) {
  // The files are read on worker threads, the sounds made in table order: a file named twice,
  // a damaged one and a missing one between good ones must give the sounds and the lines that
  // making each entry alone gives.
  ScratchDir::Write("wave/Short.wav", Ramp(3));
  ScratchDir::Write("wave/Bad.wav", "RIFX not a sound");
  Describe(
      {"wave\\Ramp.wav", "wave\\Bad.wav", "WAVE\\ramp.WAV", "wave\\Missing.wav", "wave\\Short.wav", "wave\\Ramp.wav"},
      2);
  ASSERT_EQ(DSLoadSoundTable(table_, info_, 0), 1);
  const std::string tableLog = ScratchDir::Read("Report_Game.txt");
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  std::vector<DSSOUNDDATA> alone(info_.size());
  for (std::size_t i = 0; i < info_.size(); ++i) DSCreateSound(alone[i], info_[i].szFile, 2, 0);
  EXPECT_EQ(tableLog, ScratchDir::Read("Report_Game.txt"));
  EXPECT_NE(tableLog.find("wave\\Bad.wav"), std::string::npos) << tableLog;
  for (std::size_t i = 0; i < info_.size(); ++i) {
    SCOPED_TRACE(info_[i].szFile);
    ASSERT_EQ(table_[i].vecBuffer.size(), alone[i].vecBuffer.size());
    EXPECT_EQ(table_[i].nBufferCount, alone[i].nBufferCount);
    for (std::size_t b = 0; b < alone[i].vecBuffer.size(); ++b) {
      ASSERT_EQ(static_cast<bool>(table_[i].vecBuffer[b]), static_cast<bool>(alone[i].vecBuffer[b]));
      if (!alone[i].vecBuffer[b]) continue;
      DSPlay(table_[i], 0);
      const std::vector<int> fromTable = Left(210);
      DSPlay(alone[i], 0);
      EXPECT_EQ(Left(210), fromTable);
    }
    DSReleaseSound(alone[i]);
  }
}

TEST_F(DSound, BuffersTheMixerCannotTakeFailQuietly) {
  ScratchDir::Write("wave/Odd.wav", Pcm(1, 22050, 16, "abc"));
  ScratchDir::Write("wave/Deep.wav", Pcm(1, 22050, 24, "abcdef"));
  for (const char* file : {"wave\\Odd.wav", "wave\\Deep.wav"}) {
    DSSOUNDDATA sound;
    EXPECT_FALSE(DSCreateSound(sound, file, 2, 0)) << file;
    ASSERT_EQ(sound.vecBuffer.size(), 2u);
    EXPECT_FALSE(sound.vecBuffer[0]);
    DSPlay(sound, 0);
  }
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), "");
}

TEST_F(DSound, CursorSoundsFollowTheMaskedDirections) {
  std::vector<DSSOUNDDATA>& table = table_;
  Describe({"wave\\Ramp.wav"}, 4);
  DSLoadSoundTable(table, info_, 0);
  struct Case {
    int mask;
    std::int16_t direction;
    int plays;
  } cases[] = {
      {1, INPUT_LEFT, 1}, {1, INPUT_RIGHT, 1},           {1, INPUT_UP, 0}, {2, INPUT_DOWN, 1},
      {2, INPUT_LEFT, 0}, {3, INPUT_LEFT | INPUT_UP, 2}, {3, 0, 0},        {0, INPUT_LEFT | INPUT_DOWN, 0},
  };
  for (const Case& c : cases) {
    for (auto& buffer : table[0].vecBuffer) buffer->Stop();
    cInput input;
    input.m_wDirection = c.direction;
    DSPlayCursorSound(input, c.mask, 0);
    EXPECT_EQ(Playing(table[0]), c.plays) << c.mask << " " << c.direction;
  }
  // Releasing sound releases the remembered table.
  DSRelease();
  EXPECT_TRUE(table[0].vecBuffer.empty());
}

// Start-up opens the device for the music before the sound effects start; a close in between
// still closes it with the sound effects' release.
TEST(DSoundRelease, ClosesTheDeviceTheMusicOpenedBeforeTheSoundEffectsStarted) {
  ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
  DSRelease();
  EXPECT_FALSE(plat::AudioIsOpen());
}

TEST(DSoundWithoutDevice, RunsSilentlyWithoutAMessageBox) {
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  int boxes = 0;
  plat::SetMessageBoxAnswerer([&](const std::string&, const std::string&, UINT) { return ++boxes, 1; });
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = driver ? driver : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const bool started = DSInit(nullptr, 22050, 8, 1);
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  EXPECT_FALSE(started);

  DSSOUNDDATA sound;
  EXPECT_TRUE(DSCreateSound(sound, "wave\\Missing.wav", 2, -100));
  EXPECT_TRUE(sound.vecBuffer.empty());
  std::unique_ptr<plat::AudioBuffer> copy;
  EXPECT_TRUE(DSDuplicate(copy, nullptr));
  DSPlay(sound, 0);
  EXPECT_EQ(DSSetVolume(sound, 0, -100, 0), 0);
  DSRelease();
  plat::SetMessageBoxAnswerer(nullptr);
  EXPECT_EQ(boxes, 0);
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), "");
}

}  // namespace
