// Ogg Vorbis files made at test time, streamed through the decoder: loops without a seam,
// resampling to the mixer's rate, an end, the volume, and files that are not Ogg Vorbis.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "VorbisWrite.h"
#include "platform/audio/Audio.h"
#include "shell/Report.h"
#include "sound/OggStream.h"
#include "support/ScratchDir.h"

namespace {

constexpr float kAmplitude = 0.5f;

// A stereo tone of whole periods, right = -left, so a loop of the file is one unbroken tone.
void WriteTone(const std::string& path, int rate, int frames, double hz) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    const float v = kAmplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    samples.push_back(v);
    samples.push_back(-v);
  }
  std::vector<unsigned char> ogg;
  ASSERT_TRUE(EncodeOggVorbis(samples, 2, rate, ogg));
  ScratchDir::Write(path, std::string(ogg.begin(), ogg.end()));
}

std::vector<float> Render(cOggStream& stream, int frames) {
  std::vector<float> mix(2 * static_cast<std::size_t>(frames), 0.0f);
  for (int at = 0; at < frames; at += 512) stream.Render(mix.data() + 2 * at, std::min(512, frames - at));
  return mix;
}

// The largest distance of the left channel from the tone, and of the right from its negation.
float ToneError(const std::vector<float>& mix, double hz, float gain) {
  float worst = 0;
  for (std::size_t i = 0; i < mix.size() / 2; ++i) {
    const float v = gain * kAmplitude *
                    static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / plat::kAudioRate));
    worst = std::max({worst, std::abs(mix[2 * i] - v), std::abs(mix[2 * i + 1] + v)});
  }
  return worst;
}

class OggStreamTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ReportOpen("Report_Game.txt")); }
  ScratchDir dir_;
};

TEST_F(OggStreamTest, ALoopPlaysOnWithoutASeam) {
  // A tenth of a second: 50 whole periods of 500 Hz.
  WriteTone("bgm/Tone.ogg", 44100, 4410, 500);
  cOggStream stream;
  ASSERT_TRUE(stream.Open("bgm\\TONE.OGG"));
  stream.Start(cOggStream::kLoopForever);
  const std::vector<float> mix = Render(stream, 4 * 4410 + 100);
  EXPECT_LT(ToneError(mix, 500, 1.0f), 0.05f);
  EXPECT_TRUE(stream.IsPlaying());
}

TEST_F(OggStreamTest, AFileOfAnotherRateIsResampled) {
  // Above twice the mixer's rate one output frame can step past the last decoded frame.
  static constexpr struct {
    int rate;
    double hz;
  } kCases[] = {{22050, 250}, {192000, 500}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rate);
    // A tenth of a second of whole periods.
    WriteTone("bgm/Other.ogg", c.rate, c.rate / 10, c.hz);
    cOggStream stream;
    ASSERT_TRUE(stream.Open("bgm\\Other.ogg"));
    stream.Start(1);
    // Two passes of a tenth of a second each at the mixer's rate.
    const std::vector<float> mix = Render(stream, 2 * 4410);
    EXPECT_LT(ToneError(mix, c.hz, 1.0f), 0.05f);
  }
}

TEST_F(OggStreamTest, WithoutLoopItEndsAfterOnePass) {
  WriteTone("bgm/Tone.ogg", 44100, 4410, 500);
  cOggStream stream;
  ASSERT_TRUE(stream.Open("bgm\\Tone.ogg"));
  stream.SetVolume(0.5f);
  stream.Start(0);
  const std::vector<float> mix = Render(stream, 8000);
  EXPECT_FALSE(stream.IsPlaying());
  EXPECT_LT(ToneError(std::vector<float>(mix.begin(), mix.begin() + 2 * 4400), 500, 0.5f), 0.03f);
  for (std::size_t i = 2 * 4411; i < mix.size(); ++i) ASSERT_EQ(mix[i], 0.0f) << "frame " << i / 2;
  // Started again, it plays from the start at the level it was given.
  stream.Start(0);
  EXPECT_LT(ToneError(Render(stream, 4000), 500, 0.5f), 0.03f);
}

TEST_F(OggStreamTest, FilesThatAreNoOggVorbisAreRefused) {
  ScratchDir::Write("bgm/Text.ogg", "OggS but not really");
  cOggStream stream;
  EXPECT_FALSE(stream.Open("bgm\\Missing.ogg"));
  EXPECT_FALSE(stream.Open("bgm\\Text.ogg"));
  stream.Start(0);
  EXPECT_FALSE(stream.IsPlaying());
  const std::string log = ScratchDir::Read("Report_Game.txt");
  EXPECT_EQ(log.find("Missing"), std::string::npos) << "a missing file is not news";
  EXPECT_NE(log.find("Ogg bgm\\Text.ogg: not an Ogg Vorbis file"), std::string::npos) << log;
}

}  // namespace
