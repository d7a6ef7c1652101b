// The software mixer through its capture output: gains, pan, loops, stops, copies, resampling
// and the stream detach guarantee.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "support/ScratchDir.h"

namespace {

using Samples = std::vector<std::int16_t>;

std::vector<std::uint8_t> Bytes16(const Samples& values) {
  std::vector<std::uint8_t> bytes;
  for (std::int16_t v : values) {
    bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  return bytes;
}

std::unique_ptr<plat::AudioBuffer> Mono16(int rate, const Samples& values) {
  return plat::AudioBuffer::Create({rate, 16, 1}, Bytes16(values));
}

// Interleaved stereo frames pulled from the mixer.
Samples Capture(int frames) {
  Samples out(2 * static_cast<std::size_t>(frames), 12345);
  plat::AudioMix(out.data(), frames);
  return out;
}

class Audio : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture)); }
  void TearDown() override { plat::AudioClose(); }
};

TEST_F(Audio, VolumeAndPanFollowDecibels) {
  struct Case {
    int volume, pan;
    std::int16_t sample;
    int left, right;
  } cases[] = {
      {0, 0, 10000, 10000, 10000},      {-2000, 0, 10000, 1000, 1000}, {-4000, 0, 20000, 200, 200},
      {-600, 0, 20000, 10024, 10024},   {-10000, 0, 32767, 0, 0},      {0, 2000, 10000, 1000, 10000},
      {0, -2000, 10000, 10000, 1000},   {0, 10000, 32767, 0, 32767},   {0, -10000, 32767, 32767, 0},
      {-1000, 1000, 10000, 1000, 3162}, {-9000, -2000, 32767, 1, 0},   {0, 0, -32768, -32768, -32768},
  };
  for (const Case& c : cases) {
    auto buffer = Mono16(plat::kAudioRate, Samples(8, c.sample));
    ASSERT_TRUE(buffer);
    buffer->SetVolume(c.volume);
    buffer->SetPan(c.pan);
    buffer->Play(true);
    const Samples out = Capture(4);
    EXPECT_NEAR(out[0], c.left, 1) << c.volume << " " << c.pan;
    EXPECT_NEAR(out[1], c.right, 1) << c.volume << " " << c.pan;
    EXPECT_EQ(out[6], out[0]);
  }
}

TEST_F(Audio, VolumeAndPanAreClamped) {
  auto buffer = Mono16(plat::kAudioRate, {1, 2});
  ASSERT_TRUE(buffer);
  buffer->SetVolume(500);
  EXPECT_EQ(buffer->GetVolume(), plat::kVolumeMax);
  buffer->SetVolume(-20000);
  EXPECT_EQ(buffer->GetVolume(), plat::kVolumeMin);
  buffer->SetPan(12000);
  EXPECT_EQ(buffer->GetPan(), plat::kPanRight);
  buffer->SetPan(-12000);
  EXPECT_EQ(buffer->GetPan(), plat::kPanLeft);
}

TEST_F(Audio, EightBitSamplesAreCentredOn128) {
  auto buffer = plat::AudioBuffer::Create({plat::kAudioRate, 8, 2}, {192, 64, 128, 255, 0, 128});
  ASSERT_TRUE(buffer);
  buffer->Play(false);
  const Samples out = Capture(4);
  EXPECT_EQ(out, (Samples{16384, -16384, 0, 32512, -32768, 0, 0, 0}));
}

TEST_F(Audio, LoopWrapsAndOneShotEnds) {
  auto loop = Mono16(plat::kAudioRate, {1000, 2000, 3000, 4000});
  loop->Play(true);
  Samples out = Capture(10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[2 * i], 1000 * (i % 4 + 1)) << i;
  EXPECT_TRUE(loop->IsPlaying());
  loop->Stop();

  auto once = Mono16(plat::kAudioRate, {1000, 2000, 3000, 4000});
  once->Play(false);
  out = Capture(6);
  EXPECT_EQ(out, (Samples{1000, 1000, 2000, 2000, 3000, 3000, 4000, 4000, 0, 0, 0, 0}));
  EXPECT_FALSE(once->IsPlaying());
  // Played again, it starts from the beginning.
  once->Play(false);
  EXPECT_EQ(Capture(1)[0], 1000);
}

TEST_F(Audio, StopKeepsThePositionAndSetPositionMovesIt) {
  auto buffer = Mono16(plat::kAudioRate, {100, 200, 300, 400, 500});
  buffer->Play(false);
  Capture(2);
  buffer->Stop();
  EXPECT_FALSE(buffer->IsPlaying());
  EXPECT_EQ(Capture(2), Samples(4, 0));
  buffer->Play(false);
  EXPECT_EQ(Capture(1)[0], 300);
  buffer->SetPosition(1);
  EXPECT_EQ(Capture(1)[0], 200);
  buffer->SetPosition(5);  // past the end: ignored
  EXPECT_EQ(Capture(1)[0], 300);
}

TEST_F(Audio, DuplicatesShareSamplesAndPlayIndependently) {
  auto original = Mono16(plat::kAudioRate, Samples(16, 10000));
  original->SetVolume(-2000);
  auto copy = original->Duplicate();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetVolume(), -2000);
  EXPECT_FALSE(copy->IsPlaying());

  copy->SetVolume(0);
  copy->Play(true);
  EXPECT_EQ(Capture(1)[0], 10000);
  original->Play(true);
  EXPECT_EQ(Capture(1)[0], 11000);
  EXPECT_EQ(original->GetVolume(), -2000);
  original->Stop();
  EXPECT_TRUE(copy->IsPlaying());
  EXPECT_EQ(Capture(1)[0], 10000);

  // The copy keeps the samples alive; a playing buffer that goes away falls silent.
  original.reset();
  EXPECT_EQ(Capture(1)[0], 10000);
  copy.reset();
  EXPECT_EQ(Capture(1)[0], 0);
}

TEST_F(Audio, AnyRateIsResampledToTheOutputRate) {
  // A ramp stays a ramp under linear interpolation, so every output frame is predictable.
  for (int rate : {8000, 11025, 22050, 44100, 48000, 96000}) {
    constexpr int kFrames = 200;
    Samples ramp;
    for (int t = 0; t < kFrames; ++t) ramp.push_back(static_cast<std::int16_t>(100 * (t + 1)));
    auto buffer = Mono16(rate, ramp);
    ASSERT_TRUE(buffer) << rate;
    buffer->Play(false);
    const int expectFrames = static_cast<int>(std::ceil(kFrames * double(plat::kAudioRate) / rate));
    const Samples out = Capture(expectFrames + 4);
    int sounding = 0;
    for (int j = 0; j < expectFrames + 4; ++j) {
      if (out[2 * j] == 0) break;
      ++sounding;
      const double at = j * double(rate) / plat::kAudioRate;
      const double expect = at < kFrames - 1 ? 100 * (at + 1) : 100.0 * kFrames;
      ASSERT_NEAR(out[2 * j], expect, 1.0) << rate << " frame " << j;
      ASSERT_EQ(out[2 * j + 1], out[2 * j]);
    }
    EXPECT_NEAR(sounding, expectFrames, 1) << rate;
    EXPECT_FALSE(buffer->IsPlaying()) << rate;
  }
}

TEST_F(Audio, UnsupportedBuffersAreRefused) {
  struct Case {
    plat::PcmFormat format;
    std::size_t bytes;
  } cases[] = {
      {{22050, 24, 1}, 6}, {{22050, 16, 3}, 6}, {{99, 8, 1}, 4},    {{200001, 8, 1}, 4},
      {{22050, 16, 1}, 3}, {{22050, 16, 2}, 6}, {{22050, 8, 1}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(plat::AudioBuffer::Create(c.format, std::vector<std::uint8_t>(c.bytes)))
        << c.format.nRate << " " << c.format.nBits << " " << c.format.nChannels << " " << c.bytes;
  }
  EXPECT_TRUE(plat::AudioBuffer::Create({200000, 16, 2}, std::vector<std::uint8_t>(4)));
}

TEST(AudioClosed, NothingPlaysWithoutTheMixer) {
  plat::AudioClose();
  auto buffer = Mono16(plat::kAudioRate, {1000, 1000});
  buffer->Play(true);
  EXPECT_FALSE(buffer->IsPlaying());
  ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
  EXPECT_EQ(Capture(2), Samples(4, 0));
  buffer->Play(true);
  EXPECT_EQ(Capture(1)[0], 1000);
  // Closing stops every voice; opening again keeps them stopped.
  plat::AudioClose();
  EXPECT_FALSE(buffer->IsPlaying());
  ASSERT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
  EXPECT_EQ(Capture(1)[0], 0);
  plat::AudioClose();
}

// Adds a constant and counts its calls; can hold the audio thread inside Render.
class ProbeStream : public plat::AudioStream {
 public:
  void Render(float* mix, int frames) override {
    {
      std::unique_lock lock(m_Mutex);
      m_bInside = true;
      ++m_nCalls;
      m_Changed.notify_all();
      m_Changed.wait(lock, [&] { return !m_bHold; });
    }
    for (int i = 0; i < 2 * frames; ++i) mix[i] += 0.25f;
    std::lock_guard lock(m_Mutex);
    m_bInside = false;
  }
  void Hold(bool bHold) {
    std::lock_guard lock(m_Mutex);
    m_bHold = bHold;
    m_Changed.notify_all();
  }
  bool WaitCalls(int n) {
    std::unique_lock lock(m_Mutex);
    return m_Changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_nCalls >= n; });
  }
  int Calls() {
    std::lock_guard lock(m_Mutex);
    return m_nCalls;
  }
  bool Inside() {
    std::lock_guard lock(m_Mutex);
    return m_bInside;
  }

 private:
  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  bool m_bHold = false;
  bool m_bInside = false;
  int m_nCalls = 0;
};

TEST_F(Audio, StreamsAddToTheMixUntilDetached) {
  auto stream = std::make_shared<ProbeStream>();
  plat::AudioAttach(stream);
  plat::AudioAttach(stream);  // attached once only
  EXPECT_EQ(Capture(2), Samples(4, 8192));
  EXPECT_EQ(stream->Calls(), 1);
  plat::AudioDetach(stream);
  EXPECT_EQ(Capture(2), Samples(4, 0));
  EXPECT_EQ(stream->Calls(), 1);
}

TEST_F(Audio, DetachWaitsForARenderInProgress) {
  auto stream = std::make_shared<ProbeStream>();
  plat::AudioAttach(stream);
  stream->Hold(true);
  std::thread audio([] { Capture(8); });
  ASSERT_TRUE(stream->WaitCalls(1));
  std::atomic<bool> detaching{false};
  bool insideAfterDetach = true;
  std::thread game([&] {
    detaching = true;
    plat::AudioDetach(stream);
    insideAfterDetach = stream->Inside();
  });
  while (!detaching) std::this_thread::yield();
  // Give the detaching thread the chance to return early if it were going to.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  stream->Hold(false);
  game.join();
  audio.join();
  EXPECT_FALSE(insideAfterDetach);
  Capture(8);
  EXPECT_EQ(stream->Calls(), 1);
}

TEST(AudioDevice, DeviceThreadRendersUntilDetached) {
  if (!plat::AudioOpen(plat::AudioOutput::Device)) GTEST_SKIP() << "no audio device";
  auto stream = std::make_shared<ProbeStream>();
  plat::AudioAttach(stream);
  ASSERT_TRUE(stream->WaitCalls(2));
  plat::AudioDetach(stream);
  EXPECT_FALSE(stream->Inside());
  const int calls = stream->Calls();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(stream->Calls(), calls);
  // Capture pulls nothing from a device mixer.
  EXPECT_TRUE(plat::AudioOpen(plat::AudioOutput::Capture));
  auto buffer = Mono16(plat::kAudioRate, Samples(4, 1000));
  buffer->Play(true);
  EXPECT_EQ(Capture(2), Samples(4, 0));
  plat::AudioClose();
  EXPECT_FALSE(plat::AudioIsOpen());
}

// A device the audio library could not give is not asked for again in the run: each failed open
// waits for the library's device watcher to end, seconds on a busy core. Run in a process of its
// own, as the run keeps it.
TEST(AudioDevice, OneThatCouldNotOpenIsNotAskedForAgainInTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        const bool first = plat::AudioOpen(plat::AudioOutput::Device);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const bool again = plat::AudioOpen(plat::AudioOutput::Device);
        const bool asked = SDL_WasInit(SDL_INIT_AUDIO) != 0;
        // The mixer itself still opens for a capture.
        const bool capture = plat::AudioOpen(plat::AudioOutput::Capture);
        plat::AudioClose();
        std::_Exit(!first && !again && !asked && capture ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The audio library's errors that name the device's file: it sets one on each try at opening it.
struct DeviceFileTries {
  std::string file;
  int count = 0;
};

void CountDeviceFileTry(void* userdata, int category, SDL_LogPriority, const char* message) {
  auto* tries = static_cast<DeviceFileTries*>(userdata);
  if (category == SDL_LOG_CATEGORY_ERROR && std::string_view(message).find(tries->file) != std::string_view::npos)
    ++tries->count;
}

// The other way to have no device: the audio library starts but its device does not open, as on a
// machine with no sound card. The library's disk driver does so when its file is to be written into
// a folder that does not exist; the library logs every error it sets at its lowest priority. The
// sound effects', the music's and a later open make one try at the device in all, the exit status.
TEST(AudioDevice, OneTheLibraryStartedForButCouldNotOpenIsTriedOnceInTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ScratchDir dir;
  DeviceFileTries tries{dir.path() + "/no-such-folder/device.raw"};
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", tries.file.c_str(), 1);
        SDL_LogSetPriority(SDL_LOG_CATEGORY_ERROR, SDL_LOG_PRIORITY_DEBUG);
        SDL_LogSetOutputFunction(CountDeviceFileTry, &tries);
        bool opened = false;
        for (int open = 0; open < 3; ++open) opened = plat::AudioOpen(plat::AudioOutput::Device) || opened;
        const bool asked = SDL_WasInit(SDL_INIT_AUDIO) != 0;
        // The mixer itself still opens for a capture.
        const bool capture = plat::AudioOpen(plat::AudioOutput::Capture);
        plat::AudioClose();
        std::_Exit(!opened && !asked && capture ? tries.count : 100);
      },
      testing::ExitedWithCode(1), "");
}

}  // namespace
