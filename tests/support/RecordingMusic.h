// A music control that writes down what it is asked, for the music requests' tests.
#pragma once

#include <string>
#include <vector>

#include "sound/BgmRequest.h"

class RecordingMusic : public cMusicControl {
 public:
  int SetTrack(int track, const char* file, int volume) override {
    calls.push_back("track " + std::to_string(track) + " " + file + " " + std::to_string(volume));
    return 1;
  }
  int Play(int channel, int track, int loop, int pauseOther, int force) override {
    calls.push_back("play " + std::to_string(channel) + " " + std::to_string(track) + " " + std::to_string(loop) + " " +
                    std::to_string(pauseOther) + " " + std::to_string(force));
    return 1;
  }
  void Stop() override { calls.push_back("stop"); }
  std::vector<std::string> calls;
};

// Puts a recorder where the music requests go while it lives.
class ScopedMusicTarget {
 public:
  explicit ScopedMusicTarget(cMusicControl& target) : m_Old(SetMusicTarget(&target)) {}
  ~ScopedMusicTarget() { SetMusicTarget(m_Old); }
  ScopedMusicTarget(const ScopedMusicTarget&) = delete;
  ScopedMusicTarget& operator=(const ScopedMusicTarget&) = delete;

 private:
  cMusicControl* m_Old;
};
