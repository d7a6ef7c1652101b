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

struct GateCase {
  const char* name;
  bool (*gate)(int fps);
};
const GateCase kGates[] = {
    {"DirectDraw", [](int fps) { return IsFrameTime(fps); }},
    {"Direct3D", [](int fps) { return FrameWait(fps, 0, nullptr); }},
};

TEST_F(Timing, BothGatesKeepOneExactScheduleWithoutDrift) {
  SetDirect3DActiveQuery(Direct3DOn);
  for (const GateCase& g : kGates) {
    ResetTimingState();
    clock_.set(1000);
    // Frame k is due k * 1000 / 60 whole ms after the first, never earlier and never twice.
    auto times = Passes(clock_, 600000, [&] { return g.gate(60); });
    ASSERT_EQ(times.size(), 36001u) << g.name;  // frames 0 to 36000 of ten minutes
    EXPECT_EQ(std::vector<std::uint32_t>(times.begin(), times.begin() + 7),
              (std::vector<std::uint32_t>{0, 16, 33, 50, 66, 83, 100}))
        << g.name;
    EXPECT_EQ(times[59], 983u) << g.name;  // 60 frames in the first second
    EXPECT_EQ(times[60], 1000u) << g.name;
    for (std::size_t k = 0; k < times.size(); ++k) ASSERT_EQ(times[k], k * 1000 / 60) << g.name << " frame " << k;
    EXPECT_TRUE(g.gate(0)) << g.name;
    EXPECT_TRUE(g.gate(0)) << g.name;
  }
}

TEST_F(Timing, ALateFrameStartsANewRunInsteadOfABurst) {
  SetDirect3DActiveQuery(Direct3DOn);
  for (const GateCase& g : kGates) {
    ResetTimingState();
    clock_.set(1000);
    ASSERT_TRUE(g.gate(60)) << g.name;
    clock_.set(1100);  // six frames missed
    auto times = Passes(clock_, 40, [&] { return g.gate(60); });
    EXPECT_EQ(times, (std::vector<std::uint32_t>{0, 16, 33})) << g.name;
    // A new rate starts its own run at once.
    clock_.set(2000);
    auto at30 = Passes(clock_, 70, [&] { return g.gate(30); });
    EXPECT_EQ(at30, (std::vector<std::uint32_t>{0, 33, 66})) << g.name;
  }
}

TEST_F(Timing, GatesSurviveTheClockWrap) {
  SetDirect3DActiveQuery(Direct3DOn);
  for (const GateCase& g : kGates) {
    ResetTimingState();
    clock_.set(0xFFFFFFF8u);
    EXPECT_TRUE(g.gate(60)) << g.name;  // next due at 8 after the wrap
    clock_.set(0xFFFFFFFFu);
    EXPECT_FALSE(g.gate(60)) << g.name;
    clock_.set(7);
    EXPECT_FALSE(g.gate(60)) << g.name;
    clock_.set(8);
    EXPECT_TRUE(g.gate(60)) << g.name;
  }
}

TEST_F(Timing, Direct3DGateOpenWhileDirect3DIsNotActive) {
  EXPECT_TRUE(FrameWait(60, 0, nullptr));
  EXPECT_TRUE(FrameWait(60, 0, nullptr));
  SetDirect3DActiveQuery(Direct3DOn);
  EXPECT_TRUE(FrameWait(60, 0, nullptr));
  EXPECT_FALSE(FrameWait(60, 0, nullptr));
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
  DWORD counter = 0;
  std::vector<int> answers;
  for (int i = 0; i < 6; ++i) answers.push_back(CountEvery(counter, 1, 3));
  EXPECT_EQ(answers, (std::vector<int>{0, 0, 1, 0, 0, 1}));
  EXPECT_EQ(CountEvery(counter, 2, 3), 1);
  CountEvery(counter, 1, 3);
  EXPECT_EQ(CountEvery(counter, 2, 3), 0);
  EXPECT_EQ(CountEvery(counter, 0, 3), 0);
  EXPECT_EQ(CountEvery(counter, 1, 3), 0);
  EXPECT_EQ(CountEvery(counter, 1, 3), 0);
  EXPECT_EQ(CountEvery(counter, 1, 3), 1);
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
