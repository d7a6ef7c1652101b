// The WAV reader: the PCM layouts it takes, the files it refuses and what it says about them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WaveBytes.h"
#include "shell/Report.h"
#include "sound/WaveFile.h"
#include "support/ScratchDir.h"

namespace {

using namespace wave_bytes;

// WAV images assembled in memory are given to ParseWaveFile for its error code, and the refused
// ones also to LoadWaveFile for the text it puts in the report. The accepted layouts check the
// format fields and the sample bytes. The refused ones check that no samples are left behind and
// that the report holds exactly the expected message, or nothing. The last test covers finding the
// file and freeing the data.
WaveError Parse(const std::string& bytes, WAVEDATA& wave) {
  return ParseWaveFile(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), wave);
}

TEST(WaveFile, AcceptsPcmOfEightAndSixteenBitsMonoAndStereo) {
  // Eight bytes make whole frames in all the layouts, from eight of 8-bit mono to two of 16-bit
  // stereo. None is zero, since the string would end there.
  const std::string samples = "\x01\x02\x03\x04\x05\x06\x07\x08";
  // The last three cases fix what the reader tolerates: format blocks of 17 and 18 bytes, other
  // chunks before the format or the data, and a RIFF size of 1000 that runs past the end of the
  // file. The 3-byte LIST chunk is followed by a pad byte, which must be skipped or the data chunk
  // is not found.
  struct Case {
    const char* what;
    std::string bytes;
    int channels, rate, bits;
  } cases[] = {
      {"8-bit mono", Pcm(1, 22050, 8, samples), 1, 22050, 8},
      {"8-bit stereo", Pcm(2, 11025, 8, samples), 2, 11025, 8},
      {"16-bit mono", Pcm(1, 44100, 16, samples), 1, 44100, 16},
      {"16-bit stereo", Pcm(2, 48000, 16, samples), 2, 48000, 16},
      {"18-byte format, an odd chunk before the data",
       Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8) + Le(0, 2)) + Chunk("LIST", "abc") + Chunk("data", samples)), 1, 8000,
       8},
      {"17-byte format (padded)", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8) + "x") + Chunk("data", samples)), 1, 8000,
       8},
      {"chunks before the format, a RIFF size past the end",
       Riff(Chunk("JUNK", std::string(7, 'j')) + Chunk("fmt ", FmtBody(1, 2, 22050, 16)) + Chunk("data", samples),
            1000),
       2, 22050, 16},
  };
  for (const Case& c : cases) {
    WAVEDATA wave;
    // Stops at a refused file, as the fields below would mean nothing.
    ASSERT_EQ(Parse(c.bytes, wave), WaveError::None) << c.what;
    EXPECT_EQ(wave.wfx.wFormatTag, WAVE_FORMAT_PCM) << c.what;
    EXPECT_EQ(wave.wfx.nChannels, c.channels) << c.what;
    EXPECT_EQ(wave.wfx.nSamplesPerSec, static_cast<DWORD>(c.rate)) << c.what;
    EXPECT_EQ(wave.wfx.wBitsPerSample, c.bits) << c.what;
    EXPECT_EQ(wave.vecData, std::vector<BYTE>(samples.begin(), samples.end())) << c.what;
  }
}

class WaveFileLoad : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ReportOpen("Report_Game.txt")); }
  ScratchDir dir_;
};

TEST_F(WaveFileLoad, RefusesBrokenFilesWithTheirMessages) {
  const std::string fmt = Chunk("fmt ", FmtBody(1, 1, 22050, 8));
  const std::string data = Chunk("data", "abcd");
  const std::string invalid = "w.wav の読み込みに失敗しました…\n不正なファイルです。\n";
  const std::string badFormat =
      "w.wav の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n本ソフトではPCM形式のみ再生できます。\n";
  const std::string notPcm =
      "w.wav の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。\n";
  // The size of the format block is judged before its tag: the extensible one, 16 + 24 = 40 bytes,
  // is a size error though its tag is not PCM either. The data is looked for only behind the
  // format, so data placed before it counts as missing. A missing format or missing data gives an
  // error code but no text.
  struct Case {
    const char* what;
    std::string bytes;
    WaveError error;
    std::string log;
  } cases[] = {
      {"not RIFF", "RIFX" + Riff(fmt + data).substr(4), WaveError::NotRiff, invalid},
      {"another RIFF form", Chunk("RIFF", "AVI " + fmt + data), WaveError::NotRiff, invalid},
      {"shorter than a header", "RIFF\x04", WaveError::NotRiff, invalid},
      {"empty file", "", WaveError::NotRiff, invalid},
      {"float samples", Riff(Chunk("fmt ", FmtBody(3, 1, 22050, 32)) + data), WaveError::NotPcm, notPcm},
      {"19-byte format", Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 8) + "abc") + data), WaveError::FmtSize, badFormat},
      {"extensible format", Riff(Chunk("fmt ", FmtBody(0xFFFE, 2, 22050, 16) + std::string(24, '\0')) + data),
       WaveError::FmtSize, badFormat},
      {"format without bits", Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 8).substr(0, 14)) + data), WaveError::FmtSize,
       badFormat},
      {"file ends inside the format", Riff(fmt).substr(0, 12 + 8 + 10), WaveError::FmtSize, badFormat},
      {"data cut off", Riff(fmt + Chunk("data", "abcd", 100)), WaveError::Truncated, invalid},
      {"no format", Riff(data), WaveError::FmtMissing, ""},
      {"a chunk claiming the rest hides the format", Riff(Chunk("JUNK", "", 0x7FFFFFF0) + fmt + data),
       WaveError::FmtMissing, ""},
      {"data before the format", Riff(data + fmt), WaveError::DataMissing, ""},
      {"no data", Riff(fmt), WaveError::DataMissing, ""},
      {"empty data", Riff(fmt + Chunk("data", "")), WaveError::DataMissing, ""},
  };
  for (const Case& c : cases) {
    WAVEDATA wave;
    // First from memory, which gives the exact error; LoadWaveFile below only tells success from
    // failure.
    EXPECT_EQ(Parse(c.bytes, wave), c.error) << c.what;
    EXPECT_TRUE(wave.vecData.empty()) << c.what;

    // Opened anew for each case so that the log compared below holds this case's message alone.
    ASSERT_TRUE(ReportOpen("Report_Game.txt"));
    ScratchDir::Write("w.wav", c.bytes);
    EXPECT_FALSE(LoadWaveFile("w.wav", wave)) << c.what;
    EXPECT_TRUE(wave.vecData.empty()) << c.what;
    EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), c.log) << c.what;
  }
}

TEST_F(WaveFileLoad, FindsTheFileThroughTheProjectPathsAndSaysNothingWhenItIsMissing) {
  ScratchDir::Write("wave/Jump.wav", Pcm(1, 22050, 8, "\x80\x90"));
  WAVEDATA wave;
  // The name differs from the file on disk in case and in its separator, and must still be found.
  ASSERT_TRUE(LoadWaveFile("WAVE\\jump.WAV", wave));
  EXPECT_EQ(wave.vecData.size(), 2u);
  FreeWaveData(wave);
  EXPECT_TRUE(wave.vecData.empty());
  // A file that is not there fails without a message, unlike a broken one.
  EXPECT_FALSE(LoadWaveFile("wave\\Missing.wav", wave));
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), "");
}

}  // namespace
