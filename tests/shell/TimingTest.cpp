// The frame gates, the frames-per-second counter, the call counter and the stopwatches.
#include <gtest/gtest.h>

#include <vector>

#include "shell/Timing.h"
#include "support/FakeClock.h"

namespace {

bool Direct3DOn() { return true; }

class Timing : public ::testing::Test {
 protected:
  void SetUp() override { ResetTimingState(); }
  void TearDown() override {
    SetDirect3DActiveQuery(nullptr);
    ResetTimingState();
  }
  ScopedFakeClock clock_{1000};
};

// The clock readings (relative to the start) at which the gate lets a frame through, stepping
// the clock by 1 ms up to `until`.
template <class Gate>
std::vector<std::uint32_t> Passes(ScopedFakeClock& clock, std::uint32_t until, Gate gate) {
  std::vector<std::uint32_t> times;
  std::uint32_t start = clock.now();
  for (std::uint32_t t = 0; t <= until; ++t) {
    clock.set(start + t);
    if (gate()) times.push_back(t);
  }
  return times;
}

TEST_F(Timing, DirectDrawGateLetsAFrameThroughEvery16Ms) {
  auto times = Passes(clock_, 70, [] { return IsFrameTime(60); });
  EXPECT_EQ(times, (std::vector<std::uint32_t>{0, 16, 32, 48, 64}));
  EXPECT_TRUE(IsFrameTime(0));
  EXPECT_TRUE(IsFrameTime(0));
}

TEST_F(Timing, DirectDrawGateSurvivesTheClockWrap) {
  clock_.set(0xFFFFFFF8u);
  EXPECT_TRUE(IsFrameTime(60));  // next due at 8 after the wrap
  clock_.set(0xFFFFFFFFu);
  EXPECT_FALSE(IsFrameTime(60));
  clock_.set(8);
  EXPECT_TRUE(IsFrameTime(60));
}

TEST_F(Timing, Direct3DGatePacesFramesWithinTheSecond) {
  EXPECT_TRUE(FrameWait(60, 0, nullptr));  // Direct3D not active: always due
  SetDirect3DActiveQuery(Direct3DOn);
  auto times = Passes(clock_, 1020, [] { return FrameWait(60, 0, nullptr); });
  ASSERT_GE(times.size(), 63u);
  // Frame k is due k * 16.67 ms after the second's start.
  EXPECT_EQ(std::vector<std::uint32_t>(times.begin(), times.begin() + 4), (std::vector<std::uint32_t>{0, 17, 34, 50}));
  EXPECT_EQ(times[59], 984u);  // the 60th frame restarts the pacing second at its own time
  EXPECT_EQ(times[60], 985u);  // so the next is due at once (the next reading)
  EXPECT_EQ(times[61], 1001u);
  EXPECT_TRUE(FrameWait(0, 0, nullptr));
}

TEST_F(Timing, FpsCounterReportsTheLastCompletedSecond) {
  std::vector<DWORD> seen;
  for (int frame = 0; frame < 70; ++frame) {
    seen.push_back(CountFps(1));
    clock_.advance(16);
  }
  for (int frame = 0; frame < 63; ++frame) EXPECT_EQ(seen[static_cast<std::size_t>(frame)], 0u) << frame;
  EXPECT_EQ(seen[63], 63u);  // the frame at 1008 ms closes the second and is not counted
  EXPECT_EQ(CountFps(0), 63u);
}

TEST_F(Timing, CountEveryAnswersOnEveryNthCall) {
  std::vector<int> answers;
  for (int i = 0; i < 6; ++i) answers.push_back(CountEvery(1, 3));
  EXPECT_EQ(answers, (std::vector<int>{0, 0, 1, 0, 0, 1}));
  EXPECT_EQ(CountEvery(2, 3), 1);
  CountEvery(1, 3);
  EXPECT_EQ(CountEvery(2, 3), 0);
  EXPECT_EQ(CountEvery(0, 3), 0);
  EXPECT_EQ(CountEvery(1, 3), 0);
  EXPECT_EQ(CountEvery(1, 3), 0);
  EXPECT_EQ(CountEvery(1, 3), 1);
}

TEST_F(Timing, Stopwatches) {
  EXPECT_EQ(TimerStart(), 1000u);
  clock_.advance(50);
  EXPECT_EQ(TimerElapsed(0), 50u);
  clock_.advance(20);
  EXPECT_EQ(TimerElapsed(1), 70u);
  clock_.advance(5);
  EXPECT_EQ(TimerElapsed(0), 5u);
  FrameTimerStart();
  clock_.advance(12);
  EXPECT_EQ(FrameTimerElapsed(1), 12u);
  clock_.advance(30);
  EXPECT_EQ(FrameTimerElapsed(0), 12u);
}

}  // namespace
