// Sound effects asked for from any thread start the table's entries at once, on one path for
// system sounds and project sounds; nothing plays without a table.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "sound/DSound.h"
#include "sound/PlaySe.h"
#include "support/SoundLog.h"

namespace {

TEST(PlaySe, SystemSoundsKeepTheirNumberAndProjectSoundsFollowThemAfterSixteen) {
  {
    SoundLog sounds;
    PlaySystemSe(2);
    PlayUserSe(3);
    PlayUserSe(0);
    EXPECT_EQ(SoundLog::Played(), (std::vector<int>{2, 19}));
  }
  // Released: a late request (a sound while the player closes) plays nothing and harms nothing.
  PlaySystemSe(2);
  PlayUserSe(3);
}

// A frame's worth of sounds started by the game thread while the window's thread is busy: none
// waits for that thread, and all of them are in the mix at once.
TEST(PlaySe, ThirtyTwoSoundsStartWhileTheWindowThreadIsBusy) {
  constexpr int kSounds = 32;
  ASSERT_TRUE(DSInit(nullptr, 22050, 8, 1, plat::AudioOutput::Capture));
  std::vector<DSSOUNDDATA> table(kSounds);
  for (DSSOUNDDATA& sound : table) {
    std::vector<std::uint8_t> samples(2 * plat::kAudioRate);
    for (std::size_t i = 0; i < samples.size(); i += 2) samples[i] = 100;  // 16-bit 100
    sound.vecBuffer.push_back(plat::AudioBuffer::Create({plat::kAudioRate, 16, 1}, samples));
    sound.nBufferCount = 1;
  }
  std::vector<DSSOUNDINFO> info(kSounds);
  DSLoadSoundTable(table, info, 0);

  std::atomic<bool> busy{true};
  std::atomic<bool> doneWhileBusy{false};
  std::thread game([&] {
    for (int n = 0; n < kSounds; ++n) PlaySystemSe(n);
    doneWhileBusy = busy.load();
  });
  // The window's thread does something long and serves nothing meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  busy = false;
  game.join();
  EXPECT_TRUE(doneWhileBusy);
  for (const DSSOUNDDATA& sound : table) EXPECT_TRUE(sound.vecBuffer[0]->IsPlaying());

  std::vector<std::int16_t> mix(2 * 16);
  plat::AudioMix(mix.data(), 16);
  // One voice alone, for the level each adds.
  DSRelease();
  ASSERT_TRUE(DSInit(nullptr, 22050, 8, 1, plat::AudioOutput::Capture));
  std::vector<DSSOUNDDATA> one(1);
  one[0].vecBuffer.push_back(
      plat::AudioBuffer::Create({plat::kAudioRate, 16, 1}, std::vector<std::uint8_t>{100, 0, 100, 0}));
  one[0].nBufferCount = 1;
  DSLoadSoundTable(one, info, 0);
  PlaySystemSe(0);
  std::vector<std::int16_t> single(2);
  plat::AudioMix(single.data(), 1);
  DSRelease();
  ASSERT_GT(single[0], 0);
  EXPECT_EQ(mix[0], kSounds * single[0]);
}

}  // namespace
