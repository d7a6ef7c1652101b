// A shot's hit box following its position and scale, and its horizontal clamp that leaves shots as wide as the margin alone.
#include <gtest/gtest.h>

#include "stage/ShotStage.h"
#include "stage/objects/MoverMath.h"

namespace {

using shottest::ShotStage;

// Checks that the hit box and map cells stay in line with a shot's position when it is clamped,
// rescaled or lifted. Tests set the fields directly, then call the one method that must refresh
// the derived values.
class ShotSlots : public ShotStage {};

TEST_F(ShotSlots, TheHorizontalClampHoldsNarrowShotsInsideTheObjectLimitOnly) {
  // The limit is the world's right edge: the stage and both borders.
  const int limit = scene.Camera().m_ScrollX.m_nObjectLimit;
  ASSERT_EQ(limit, (Data().m_nWidth + 20) * 32);
  const int margin = scene.Camera().m_ScrollX.m_nBorder * 32;
  struct Case {
    int width;
    double x, expectX;
    int code;
  };
  const Case cases[] = {
      {16, -5, 0, 3},
      {16, limit - 10.0, limit - 16.0, 3},
      {16, limit - 16.0, limit - 16.0, 0},
      {16, 100.5, 100.5, 0},
      {margin - 1, -5, 0, 3},
      {margin - 1, limit - 10.0, limit - margin + 1.0, 3},
      {margin, -5, -5, 0},
      {margin, limit - 10.0, limit - 10.0, 0},
      {margin + 64, -40, -40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " wide at " << c.x);
    cShot& shot = AddShot(200, 400, c.width, 16);
    // Writing m_dX leaves the right edge, hit box and cells stale until ClampStageX, which must
    // refresh them even when it returns 0. At -5 the left cell is -5 >> 5 = -1, not 0.
    shot.m_dX = c.x;
    EXPECT_EQ(shot.ClampStageX(), c.code);
    EXPECT_DOUBLE_EQ(shot.m_dX, c.expectX);
    EXPECT_DOUBLE_EQ(shot.m_dRight, c.expectX + c.width - 1);
    EXPECT_DOUBLE_EQ(shot.m_rcHit.dLeft, Trunc(c.expectX) + 4);
    EXPECT_DOUBLE_EQ(shot.m_rcHit.dRight, Trunc(c.expectX) + 4 + (c.width - 8) - 1);
    EXPECT_EQ(shot.m_nCellLeft, Trunc(c.expectX) >> 5);
    EXPECT_EQ(shot.m_nCellRight, Trunc(c.expectX + c.width - 1) >> 5);
  }
}

// The offsets are the base times 3, added to the truncated 200 and 300. Edges are inclusive: left
// 200 + 9 = 209, right 209 + 30 - 1 = 238.
TEST_F(ShotSlots, TheHitBoxScalesFromItsBaseAndFollowsTheTruncatedPosition) {
  cShot& shot = AddShot(200.75, 300.25);
  shot.m_rcHitBase = {3, 2, 10, 12};
  shot.ScaleHitRect(3);
  EXPECT_EQ(shot.m_rcHitOffset.nX, 9);
  EXPECT_EQ(shot.m_rcHitOffset.nY, 6);
  EXPECT_EQ(shot.m_rcHitOffset.nWidth, 30);
  EXPECT_EQ(shot.m_rcHitOffset.nHeight, 36);
  EXPECT_DOUBLE_EQ(shot.m_rcHit.dLeft, 209);
  EXPECT_DOUBLE_EQ(shot.m_rcHit.dRight, 238);
  EXPECT_DOUBLE_EQ(shot.m_rcHit.dTop, 306);
  EXPECT_DOUBLE_EQ(shot.m_rcHit.dBottom, 341);
}

// Half of the odd height 15 is cut to 7, so going from scale 1 to 3 lifts the shot by 14, to 286.
TEST_F(ShotSlots, AScaleChangeLiftsTheShotByHalfItsBaseHeightPerStep) {
  cShot& shot = AddShot(200, 300, 16, 15);
  shot.ScaleAdjustY(2, 2, 0);
  EXPECT_DOUBLE_EQ(shot.m_dY, 300);
  shot.ScaleAdjustY(3, 1, 0);
  EXPECT_DOUBLE_EQ(shot.m_dY, 300 - 2 * 7);
  EXPECT_DOUBLE_EQ(shot.m_rcHit.dTop, 300 - 2 * 7 + 4);
}

}  // namespace
