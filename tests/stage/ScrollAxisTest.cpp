// The camera axes: set-up from the stage, clamping, bounds from cells and auto-scroll.
#include <gtest/gtest.h>

#include <climits>

#include "data/stage/StageData.h"
#include "stage/map/ScrollAxis.h"
#include "support/TestStage.h"

namespace {

// Checks how a camera axis turns a stage size in 32-pixel cells into pixel bounds, and how its
// position is held inside them. Setup fixes the geometry with ten margin cells on either side of
// the stage, and SetBounds may then narrow the span. Clamp keeps the view's start between m_nMin
// and m_nMax less the view size, and sets m_bAtBound; CentreOn and StepAuto end in the same
// clamping. Auto-scroll speed depends on the hit level, so those tests set it through Data()
// before they take the step divisor.
class ScrollAxisTest : public ::testing::Test, public TestStage {
 protected:
  static cScrollAxis Horizontal(int cells) {
    cScrollAxis axis;
    axis.Setup(0, cells);
    return axis;
  }
};

// The widths sit on both sides of a power of two: 12 + 19 = 31 still fits a stride of 32, while 13
// + 19 = 32 needs 64, because the stride must be above the sum and not equal to it. 44 and 45 do
// the same around 64.
TEST_F(ScrollAxisTest, SetupGivesTheMapGeometry) {
  struct Case {
    int width;
    int stride;
    int shift;
  };
  // The row stride is the smallest power of two above width + 19.
  const Case cases[] = {{0, 32, 5}, {12, 32, 5}, {13, 64, 6}, {20, 64, 6}, {44, 64, 6}, {45, 128, 7}, {300, 512, 9}};
  for (const Case& c : cases) {
    const cScrollAxis axis = Horizontal(c.width);
    EXPECT_EQ(axis.m_nStride, c.stride) << c.width;
    EXPECT_EQ(axis.m_nShift, c.shift) << c.width;
    EXPECT_EQ(axis.m_nCells, c.width + 20) << c.width;
    EXPECT_EQ(axis.m_nEnd, (c.width + 10) * 32) << c.width;
    EXPECT_EQ(axis.m_nOrigin, 320);
    EXPECT_EQ(axis.m_nBorder, 10);
    EXPECT_EQ(axis.m_nView, 640);
    EXPECT_EQ(axis.GetWorldSize(), (c.width + 20) * 32);
  }
  // Only the horizontal stride is a power of two with a shift. 15 rows and the 20 margin rows give
  // a stride of 35, which no shift can express, so m_nShift is 0.
  cScrollAxis vertical;
  vertical.Setup(1, 15);
  EXPECT_EQ(vertical.m_nView, 480);
  EXPECT_EQ(vertical.m_nStride, 35) << "the vertical stride is the row count";
  EXPECT_EQ(vertical.m_nShift, 0);
  EXPECT_EQ(vertical.m_nEnd, 25 * 32);
  EXPECT_EQ(vertical.m_nObjectLimit, 35 * 32) << "objects are held inside the world";
}

// A cell count is cut to 0 .. kMaxStageCells before the margins are added. Thus -50 acts as an
// empty stage: 20 margin cells, and an end at 320, equal to the origin.
TEST_F(ScrollAxisTest, StageSizesFromDamagedFilesStayWithinRange) {
  // Without the bound the pixel ends and the row stride would overflow.
  const cScrollAxis huge = Horizontal(INT_MAX);
  EXPECT_EQ(huge.m_nCells, cScrollAxis::kMaxStageCells + 20);
  EXPECT_GT(huge.m_nEnd, huge.m_nOrigin);
  EXPECT_EQ(huge.m_nStride, 1 << huge.m_nShift);
  EXPECT_GT(huge.m_nStride, cScrollAxis::kMaxStageCells + 19);
  const cScrollAxis negative = Horizontal(-50);
  EXPECT_EQ(negative.m_nCells, 20);
  EXPECT_EQ(negative.m_nEnd, 320);
  // With both limits on, the extreme cell numbers must not wrap when they are turned into pixels,
  // or the maximum could land below the minimum.
  cScrollAxis axis = Horizontal(30);
  axis.SetBounds(INT_MIN, INT_MAX, 1, 1);
  EXPECT_LE(axis.m_nMin, axis.m_nMax);
}

// The position is the view's start, so its upper bound is 1600 - 640 = 960. Standing exactly on
// 320 or 960 already counts as being at the bound; 320.5 and 959.5 do not.
TEST_F(ScrollAxisTest, ClampMeetsEitherBoundInclusive) {
  cScrollAxis axis = Horizontal(40);  // bounds 320 .. 1600
  struct Case {
    double pos;
    double expected;
    int atBound;
  };
  const Case cases[] = {
      {0, 320, 1}, {320, 320, 1}, {320.5, 320.5, 0}, {959.5, 959.5, 0}, {960, 960, 1}, {2000, 960, 1}, {-1e9, 320, 1},
  };
  for (const Case& c : cases) {
    axis.m_dPos = c.pos;
    axis.Clamp();
    EXPECT_DOUBLE_EQ(axis.m_dPos, c.expected) << c.pos;
    EXPECT_EQ(axis.m_bAtBound, c.atBound) << c.pos;
  }
}

// 15 cells end at 25 * 32 = 800, which puts the upper bound at 800 - 640 = 160, below the start of
// 320. The start has to win: a hero at 800 would centre the view at 800 - 320 + 16 = 496, yet it
// is held at 320.
TEST_F(ScrollAxisTest, StageNarrowerThanTheViewStaysAtItsStart) {
  cScrollAxis axis = Horizontal(15);
  for (double hero : {320.0, 500.0, 800.0}) {
    axis.CentreOn(hero, 32);
    EXPECT_DOUBLE_EQ(axis.m_dPos, 320) << hero;
    EXPECT_EQ(axis.m_bAtBound, 1);
  }
}

TEST_F(ScrollAxisTest, BoundsFromCells) {
  cScrollAxis axis = Horizontal(100);
  axis.SetBounds(5, 60, 1, 1);
  EXPECT_EQ(axis.m_nMin, 320 + 5 * 32);
  EXPECT_EQ(axis.m_nMax, 320 + 61 * 32) << "b is the last cell the view shows";
  // With its flag off a limit's cell number is ignored, and the bounds go back to the stage's own
  // origin and end.
  axis.SetBounds(5, 60, 0, 0);
  EXPECT_EQ(axis.m_nMin, 320);
  EXPECT_EQ(axis.m_nMax, axis.m_nEnd);
  // The last cell before the first: the view is pinned at column a.
  axis.SetBounds(30, 10, 1, 1);
  EXPECT_EQ(axis.m_nMax, axis.m_nMin);
  for (double pos : {0.0, 1280.0, 5000.0}) {
    axis.m_dPos = pos;
    axis.Clamp();
    EXPECT_DOUBLE_EQ(axis.m_dPos, 320 + 30 * 32) << pos;
  }
}

// The divisor shares a frame's movement among its steps, so the distance per frame doesn't depend
// on how many steps the hit level gives. The sum of such fractions may be slightly off, hence the
// tolerance.
TEST_F(ScrollAxisTest, AutoSpeedTenMovesOnePixelPerFrameAtAnyHitLevel) {
  for (int level : {1, 2, 5, 12, 19}) {
    Data().SetHitLevel(level);
    cScrollAxis axis = Horizontal(200);
    axis.SetAutoSpeed(1, 10, Data().m_dStepDivisor);
    EXPECT_EQ(axis.m_bAuto, 1);
    axis.m_dPos = 400;
    for (int frame = 0; frame < 3; ++frame)
      for (int step = 0; step < Data().m_nStepsPerFrame; ++step) axis.StepAuto();
    EXPECT_NEAR(axis.m_dPos, 403, 1e-9) << "hit level " << level;
    EXPECT_EQ(axis.m_bAtBound, 0);
  }
}

TEST_F(ScrollAxisTest, AutoScrollStopsAtTheBoundAndOffStopsIt) {
  Data().SetHitLevel(2);
  cScrollAxis axis = Horizontal(30);  // the view may reach 1280 - 640
  axis.SetAutoSpeed(1, 50, Data().m_dStepDivisor);
  axis.m_dPos = 600;
  int steps = 0;
  // Speed 50 is five pixels a frame, or 2.5 a step at hit level 2, so the 40 pixels from 600 to
  // 640 take 16 steps. The cap of 1000 makes a scroll that never arrives fail on the count instead
  // of looping forever.
  while (!axis.m_bAtBound && steps < 1000) {
    axis.StepAuto();
    ASSERT_LE(axis.m_dPos, 640);
    ++steps;
  }
  EXPECT_EQ(steps, 16);
  EXPECT_DOUBLE_EQ(axis.m_dPos, 640);
  axis.StepAuto();
  EXPECT_DOUBLE_EQ(axis.m_dPos, 640) << "the running auto-scroll holds at the bound";
  EXPECT_EQ(axis.m_bAtBound, 1);

  axis.SetAutoSpeed(0, 50, Data().m_dStepDivisor);
  EXPECT_EQ(axis.m_bAuto, 0);
  EXPECT_EQ(axis.m_dAutoSpeed, 0);
  axis.m_dPos = 500;
  // The speed is 0 now, so the step moves nothing, but its clamp still clears the flag left at 1
  // by the bound reached earlier.
  axis.StepAuto();
  EXPECT_DOUBLE_EQ(axis.m_dPos, 500);
  EXPECT_EQ(axis.m_bAtBound, 0) << "stepping with auto-scroll off still clamps";
}

// Each axis has one limit on and one off, and the ones that are off hold numbers that would show
// in the bounds if they were used. Speed -15 at hit level 3 gives -15 / 10 / 3 = -0.5 a step.
TEST_F(ScrollAxisTest, StageSettingsSetUpBothAxes) {
  cStageData stage;
  stage.SetHitLevel(3);
  Data().SetHitLevel(3);
  stage.m_nWidth = 50, stage.m_nHeight = 30;
  stage.m_bScrollLimitLeft = 1, stage.m_nScrollLimitLeft = 4;
  stage.m_bScrollLimitRight = 0, stage.m_nScrollLimitRight = 9;
  stage.m_bScrollLimitTop = 0, stage.m_nScrollLimitTop = 2;
  stage.m_bScrollLimitBottom = 1, stage.m_nScrollLimitBottom = 20;
  stage.m_bAutoScrollX = 0, stage.m_nAutoScrollSpeedX = 30;
  stage.m_bAutoScrollY = 1, stage.m_nAutoScrollSpeedY = -15;
  // The two camera values are not a limit, whatever they hold.
  stage.m_nCameraX = INT_MIN, stage.m_nCameraY = INT_MAX;
  cScrollAxis x, y;
  // A position left from before must not survive: the set-up puts both at 0, which is still
  // outside the bounds until the next clamp.
  x.m_dPos = y.m_dPos = 777;
  SetupScrollAxes(x, y, stage);
  EXPECT_EQ(x.m_nAxis, 0);
  EXPECT_EQ(x.m_nStride, 128);
  EXPECT_EQ(x.m_nShift, 7);
  EXPECT_EQ(x.m_nMin, 320 + 4 * 32);
  EXPECT_EQ(x.m_nMax, 60 * 32);
  EXPECT_EQ(x.m_bAuto, 0);
  EXPECT_EQ(x.m_dAutoSpeed, 0);
  EXPECT_EQ(x.m_nObjectLimit, 70 * 32);
  EXPECT_DOUBLE_EQ(x.m_dPos, 0);
  EXPECT_EQ(y.m_nAxis, 1);
  EXPECT_EQ(y.m_nStride, 50);
  EXPECT_EQ(y.m_nMin, 320);
  EXPECT_EQ(y.m_nMax, 320 + 21 * 32);
  EXPECT_EQ(y.m_bAuto, 1);
  EXPECT_DOUBLE_EQ(y.m_dAutoSpeed, -0.5);
  EXPECT_EQ(y.m_nObjectLimit, 50 * 32);
  EXPECT_DOUBLE_EQ(y.m_dPos, 0);

  // The camera start: the hero centred, then clamped.
  x.CentreOn(1000, 32);
  EXPECT_DOUBLE_EQ(x.m_dPos, 1000 - 320 + 16);
  // 400 - 240 + 32 = 192 lies before the minimum of 320, so this axis shows the clamp, while x at
  // 696 is inside its bounds and shows the centring alone.
  y.CentreOn(400, 64);
  EXPECT_DOUBLE_EQ(y.m_dPos, 320);
}

}  // namespace
