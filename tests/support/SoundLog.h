// Sounds as play starts them: while the log lives, a table of silent sounds stands in for the
// game's and counts each start by its number.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/Audio.h"
#include "sound/DSound.h"

class SoundLog {
 public:
  static constexpr int kEntries = 64;

  SoundLog() {
    DSInit(nullptr, 22050, 8, 1, plat::AudioOutput::Capture);
    Table().clear();
    Table().resize(kEntries);
    for (DSSOUNDDATA& sound : Table()) {
      sound.vecBuffer.push_back(plat::AudioBuffer::Create({22050, 8, 1}, std::vector<std::uint8_t>(1, 128)));
      sound.nBufferCount = 1;
    }
    std::vector<DSSOUNDINFO> info(kEntries);
    DSLoadSoundTable(Table(), info, 0);
  }
  ~SoundLog() {
    DSRelease();
    Table().clear();
  }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  static void Clear() {
    for (DSSOUNDDATA& sound : Table()) sound.nStarts = 0;
  }
  static int Count(int n) { return Table()[static_cast<std::size_t>(n)].nStarts; }
  // Every start so far, by number in ascending order.
  static std::vector<int> Played() {
    std::vector<int> played;
    for (int n = 0; n < static_cast<int>(Table().size()); ++n) played.insert(played.end(), Count(n), n);
    return played;
  }

 private:
  static std::vector<DSSOUNDDATA>& Table() {
    static std::vector<DSSOUNDDATA> table;
    return table;
  }
};
