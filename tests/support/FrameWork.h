// Frames on the fake clock as a game runs them: each frame's work takes its time, then the frame
// gate holds the frame until it is due, at exactly k * 1000 / 60 ms into a second of 60 frames.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "support/FakeClock.h"

// A frame's work as a millisecond clock sees it: it takes 16, 16.3, 16.7, 15.9, 3.2 and 17.5 ms in
// turn, so it ends at times a frame gate's wait never hands back (16 ms, where frame 1 is due at
// 16.67), now and then after the next frame was due. The clock reads the whole milliseconds of a
// finer time: what the work took beyond them is carried on to the next frame.
class FrameWork {
 public:
  explicit FrameWork(ScopedFakeClock& clock) : clock_(clock) {}

  // Does the next frame's work; the clock reading as it ends.
  std::uint32_t Do() {
    const std::uint32_t micros = carried_ + kMicros[next_++ % std::size(kMicros)];
    clock_.advance(micros / 1000);
    carried_ = micros % 1000;
    return clock_.now();
  }

 private:
  static constexpr std::uint32_t kMicros[] = {16000, 16300, 16700, 15900, 3200, 17500};
  ScopedFakeClock& clock_;
  std::uint32_t carried_ = 0;
  std::size_t next_ = 0;
};

// Where each frame passes a gate of 60 frames a second that rounds nothing: frame k of a second at
// the first millisecond that reaches k * 1000 / 60 ms after the second's start, or as its work
// ends when that is later. The first frame starts a second, and so does the frame after a
// second's 60, at the time it passes. For runs where no frame is a whole frame late.
class ExactSixtyASecond {
 public:
  // The reading at which the next frame passes, its work having ended at `ended`; then counted.
  std::uint32_t Next(std::uint32_t ended) {
    if (!started_) {
      started_ = true;
      return start_ = ended;
    }
    const std::uint32_t at = std::max(ended, start_ + (++frame_ * 1000 + 59) / 60);
    if (frame_ == 60) {
      start_ = at;
      frame_ = 0;
    }
    return at;
  }

 private:
  bool started_ = false;
  std::uint32_t start_ = 0, frame_ = 0;
};
