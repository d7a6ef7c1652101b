// The frame gates, the frames-per-second counter, the call counter and the stopwatches.
#include <gtest/gtest.h>

#include <vector>

#include "shell/Timing.h"
#include "support/FakeClock.h"
#include "support/FrameWork.h"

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

// Each gate with the whole millisecond at which it lets frame k of a run through: DirectDraw's due
// times are k * 1000 / fps rounded down; Direct3D's are not rounded, so on a millisecond clock
// frame k passes at the first millisecond that reaches k * 1000 / fps.
struct GateCase {
  const char* name;
  bool (*gate)(int fps);
  std::uint32_t (*due)(std::uint32_t k, std::uint32_t fps);
};
const GateCase kGates[] = {
    {"DirectDraw", [](int fps) { return IsFrameTime(fps); },
     [](std::uint32_t k, std::uint32_t fps) { return k * 1000 / fps; }},
    {"Direct3D", [](int fps) { return FrameWait(fps, 0, nullptr); },
     [](std::uint32_t k, std::uint32_t fps) { return (k * 1000 + fps - 1) / fps; }},
};

TEST_F(Timing, EachGateKeepsItsScheduleWithoutDrift) {
  SetDirect3DActiveQuery(Direct3DOn);
  for (const GateCase& g : kGates) {
    ResetTimingState();
    clock_.set(1000);
    // Frame k is due at its time from the first, never earlier and never twice.
    auto times = Passes(clock_, 600000, [&] { return g.gate(60); });
    ASSERT_EQ(times.size(), 36001u) << g.name;      // frames 0 to 36000 of ten minutes
    EXPECT_EQ(times[59], g.due(59, 60)) << g.name;  // 60 frames in the first second
    EXPECT_EQ(times[60], 1000u) << g.name;
    for (std::size_t k = 0; k < times.size(); ++k)
      ASSERT_EQ(times[k], g.due(static_cast<std::uint32_t>(k), 60)) << g.name << " frame " << k;
    EXPECT_TRUE(g.gate(0)) << g.name;
    EXPECT_TRUE(g.gate(0)) << g.name;
  }
}

// The Direct3D present's own loop after a frame's work: ask the gate, sleep as long as it says is
// left. Frame k of each second passes at the first millisecond not before k * 1000 / 60 ms after
// the second's start, or as its work ends when that is later: never 0.67 ms early, as a due time
// rounded down would let through a frame whose work ends at 16 ms, and never a millisecond late.
TEST_F(Timing, Direct3DGatePassesFramesAtExactlyKTimes1000Over60) {
  SetDirect3DActiveQuery(Direct3DOn);
  clock_.set(5000);
  FrameWork work(clock_);
  ExactSixtyASecond exact;
  std::vector<std::uint32_t> times;
  for (int frame = 0; frame < 181; ++frame) {
    const std::uint32_t ended = (frame == 0 ? clock_.now() : work.Do()) - 5000;
    while (!FrameWait(60, 0, nullptr)) clock_.advance(FrameWaitLeft());
    times.push_back(clock_.now() - 5000);
    EXPECT_EQ(times.back(), exact.Next(ended)) << "frame " << frame << ", its work ended at " << ended;
  }
  EXPECT_EQ(std::vector<std::uint32_t>(times.begin(), times.begin() + 8),
            (std::vector<std::uint32_t>{0, 17, 34, 51, 67, 84, 101, 117}));
  EXPECT_EQ(times[60], 1002u);
  EXPECT_EQ(times[180], 3006u);
}

// The frame after a second's 60 frames starts the next second at the time it passes: late by
// less than a frame, the frames after it keep their distance from it.
TEST_F(Timing, Direct3DPacingSecondRestartsAtTheCurrentTime) {
  SetDirect3DActiveQuery(Direct3DOn);
  clock_.set(1000);
  auto first = Passes(clock_, 999, [] { return FrameWait(60, 0, nullptr); });
  ASSERT_EQ(first.size(), 60u);
  clock_.set(2005);  // frame 60 was due at 2000
  EXPECT_TRUE(FrameWait(60, 0, nullptr));
  clock_.advance(1);
  auto next = Passes(clock_, 40, [] { return FrameWait(60, 0, nullptr); });
  EXPECT_EQ(next, (std::vector<std::uint32_t>{16, 33})) << "frames 17 and 34 ms after 2005";
}

TEST_F(Timing, ALateFrameStartsANewRunInsteadOfABurst) {
  SetDirect3DActiveQuery(Direct3DOn);
  for (const GateCase& g : kGates) {
    ResetTimingState();
    clock_.set(1000);
    ASSERT_TRUE(g.gate(60)) << g.name;
    clock_.set(1100);  // six frames missed
    auto times = Passes(clock_, 40, [&] { return g.gate(60); });
    EXPECT_EQ(times, (std::vector<std::uint32_t>{0, g.due(1, 60), g.due(2, 60)})) << g.name;
    // A new rate starts its own run at once.
    clock_.set(2000);
    auto at30 = Passes(clock_, 70, [&] { return g.gate(30); });
    EXPECT_EQ(at30, (std::vector<std::uint32_t>{0, g.due(1, 30), g.due(2, 30)})) << g.name;
  }
}

TEST_F(Timing, GatesSurviveTheClockWrap) {
  SetDirect3DActiveQuery(Direct3DOn);
  for (const GateCase& g : kGates) {
    ResetTimingState();
    clock_.set(0xFFFFFFF8u);
    EXPECT_TRUE(g.gate(60)) << g.name;  // the next due 8 or 9 ms after the wrap
    const std::uint32_t due = 0xFFFFFFF8u + g.due(1, 60);
    clock_.set(0xFFFFFFFFu);
    EXPECT_FALSE(g.gate(60)) << g.name;
    clock_.set(due - 1);
    EXPECT_FALSE(g.gate(60)) << g.name;
    clock_.set(due);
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
