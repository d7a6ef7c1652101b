// Clamping of moving objects to the scroll range, the active area and the world; the screen state and the view margins.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "data/stage/ViewMargin.h"
#include "stage/objects/Mover.h"
#include "support/TestStage.h"

namespace {

// Checks how cMover turns a position into a clamped position, edges, cells and a screen rectangle
// on a small test stage. Most tests write m_dX and m_dY directly and then call a clamp, which also
// refreshes the stored right and bottom edges and the cell indices. The two parameterised suites
// share one row type: mode, start position, object size, expected return code and expected
// position. Where the view matters, the tests set the camera's scroll fields by hand.
struct ClampCase {
  int mode;
  double pos;
  int size;
  int code;
  double newPos;
};

// The hit box starts at the corner of its 32 by 32 cell. The mover keeps a pointer to the stage,
// so the stage must outlive it.
cMover Box(cStage& stage, int w, int h) {
  cMover m;
  m.m_lpStage = &stage;
  m.Setup(1, 1, 0, 0, 0, {}, 0, 0, 0, w, h, 32, 32, 0, MOVEMODE_WALK, 0);
  return m;
}

class ClampX : public testing::TestWithParam<ClampCase> {};
class ClampY : public testing::TestWithParam<ClampCase> {};

TEST_P(ClampX, GivesTheCodeAndPosition) {
  TestStage stage{SmallStage()};
  const ClampCase& c = GetParam();
  cMover m = Box(stage.scene, c.size, 32);
  m.m_dX = c.pos;
  // In mode 1 an object of 32 at 880 has its right edge at 911, past the scroll range's 896 but
  // inside the active area's 960: code 1, not moved. At 950 the edge is 981, so the object goes
  // back to 960 - 32 = 928 with code 0.
  EXPECT_EQ(m.ClampStageX(c.mode), c.code);
  EXPECT_DOUBLE_EQ(m.m_dX, c.newPos);
  EXPECT_DOUBLE_EQ(m.m_dRight, c.newPos + c.size - 1);
  // The edges and cells are refreshed even when nothing is clamped. For -5 in mode 7 the shift
  // gives cell -1, where a division by 32 would give 0.
  EXPECT_EQ(m.m_nCellLeft, static_cast<int>(c.newPos) >> 5);
  EXPECT_EQ(m.m_nCellRight, static_cast<int>(c.newPos + c.size - 1) >> 5);
}

TEST_P(ClampY, GivesTheCodeAndPosition) {
  TestStage stage{SmallStage()};
  const ClampCase& c = GetParam();
  cMover m = Box(stage.scene, 32, c.size);
  m.m_dY = c.pos;
  // Unlike X, the Y codes tell the sides apart: 1 to 3 at the top, 4 to 6 at the bottom. In mode
  // 2, 790 puts the bottom at 821, past the active 800, which gives 5; 1100 goes back to 1120 - 32
  // = 1088 with 6.
  EXPECT_EQ(m.ClampStageY(c.mode), c.code);
  EXPECT_DOUBLE_EQ(m.m_dY, c.newPos);
  EXPECT_DOUBLE_EQ(m.m_dBottom, c.newPos + c.size - 1);
  EXPECT_EQ(m.m_nCellTop, static_cast<int>(c.newPos) >> 5);
  EXPECT_EQ(m.m_nCellBottom, static_cast<int>(c.newPos + c.size - 1) >> 5);
}

// X: active 320..960, scroll range 384..896, world 1280.
INSTANTIATE_TEST_SUITE_P(Modes, ClampX,
                         testing::Values(ClampCase{0, 300, 32, 0, 384}, ClampCase{0, 880, 32, 0, 864},
                                         ClampCase{0, 500, 32, 0, 500}, ClampCase{1, 300, 32, 0, 320},
                                         ClampCase{1, 950, 32, 0, 928}, ClampCase{1, 330, 32, 1, 330},
                                         ClampCase{1, 880, 32, 1, 880}, ClampCase{1, 500, 32, 0, 500},
                                         ClampCase{2, -5, 32, 3, 0}, ClampCase{2, 1270, 32, 3, 1248},
                                         ClampCase{2, 100, 32, 2, 100}, ClampCase{2, 950, 32, 2, 950},
                                         ClampCase{2, 330, 32, 1, 330}, ClampCase{2, 880, 32, 1, 880},
                                         ClampCase{2, 500, 32, 0, 500}, ClampCase{7, -5, 32, 0, -5}));

// Y: active 320..800, scroll range 352..768, world 1120; objects 320 tall stay beyond the edge.
INSTANTIATE_TEST_SUITE_P(
    Modes, ClampY,
    testing::Values(ClampCase{0, 300, 32, 0, 352}, ClampCase{0, 760, 32, 0, 736}, ClampCase{1, 300, 32, 0, 320},
                    ClampCase{1, 790, 32, 0, 768}, ClampCase{1, 330, 32, 1, 330}, ClampCase{1, 750, 32, 4, 750},
                    ClampCase{1, 500, 32, 0, 500}, ClampCase{2, -5, 32, 3, 0}, ClampCase{2, -5, 319, 3, 0},
                    ClampCase{2, -5, 320, 0, -5}, ClampCase{2, 1100, 32, 6, 1088}, ClampCase{2, 1000, 320, 0, 1000},
                    ClampCase{2, 100, 32, 2, 100}, ClampCase{2, 790, 32, 5, 790}, ClampCase{2, 330, 32, 1, 330},
                    ClampCase{2, 750, 32, 4, 750}, ClampCase{2, 500, 32, 0, 500}, ClampCase{9, -5, 32, 0, -5}));

TEST(MoverMove, ApplySpeedClampsTheStoredSpeedAndPassesOnlyItsCodes) {
  TestStage stage{SmallStage(2)};  // at most 6 pixels per step
  cMover m = Box(stage.scene, 32, 32);
  m.m_dX = 500;
  m.m_dSpeedX = 9;
  EXPECT_EQ(m.ApplySpeedX(CLAMP_WORLD), 0);
  EXPECT_DOUBLE_EQ(m.m_dSpeedX, 6);
  EXPECT_DOUBLE_EQ(m.m_dX, 506);
  m.m_dX = 2;
  m.m_dSpeedX = -5;
  EXPECT_EQ(m.ApplySpeedX(CLAMP_WORLD), 3);
  EXPECT_DOUBLE_EQ(m.m_dX, 0);

  const struct {
    double y;
    double speed;
    int code;
  } ys[] = {{500, 1, 0}, {330, 1, 1}, {100, 1, 2}, {2, -5, 3}, {740, 1, 4}, {790, 1, 5}, {1087, 3, 6}};
  // The code belongs to the position after the step: at 1087 the bottom is 1118 and still fits,
  // but 1087 + 3 = 1090 is past 1088 and gives 6.
  for (const auto& c : ys) {
    SCOPED_TRACE(c.y);
    m.m_dY = c.y;
    m.m_dSpeedY = c.speed;
    EXPECT_EQ(m.ApplySpeedY(CLAMP_WORLD), c.code);
  }
}

TEST(MoverMove, FrictionStopsAtZero) {
  TestStage stage{SmallStage()};
  cMover m;
  m.m_lpStage = &stage.scene;
  m.m_dBrake = 0.5;
  const struct {
    double speed;
    int on;
    double after;
  } cases[] = {{0, 1, 0}, {0.3, 1, 0}, {-0.3, 1, 0}, {2, 1, 1.5}, {-2, 1, -1.5}, {2, 0, 2}};
  for (const auto& c : cases) {
    double v = c.speed;
    // A speed smaller than the brake becomes 0 and does not change sign: 0.3 - 0.5 must not leave
    // -0.2.
    m.Friction(&v, c.on);
    EXPECT_DOUBLE_EQ(v, c.after) << c.speed;
  }
}

TEST(MoverScale, SameScaleChangesNothingAndAWiderOneRecentres) {
  TestStage stage{SmallStage()};
  cMover m;
  m.m_lpStage = &stage.scene;
  m.Setup(1, 1, 0, 0, 0, {}, 0, 4, 6, 20, 24, 32, 32, 0, MOVEMODE_WALK, 0);
  m.m_dX = 500;
  m.m_dY = 500;
  m.ClampStageX(CLAMP_WORLD);
  m.SetScale(1, 1, 1);
  EXPECT_EQ(m.m_nWidth, 20);
  EXPECT_DOUBLE_EQ(m.m_dX, 500);
  // The box grows around its centre, which stays at 510: 500 + 10 before, 480 + 30 after. The
  // cell's offset and size grow by the same factor.
  m.SetScale(3, 1, 1);
  EXPECT_EQ(m.m_nWidth, 60);
  EXPECT_EQ(m.m_nHeight, 72);
  EXPECT_EQ(m.m_rcCell.left, 12);
  EXPECT_EQ(m.m_rcCell.bottom, 96);
  EXPECT_DOUBLE_EQ(m.m_dX, 480);  // 2 x half the base width to the left
  EXPECT_DOUBLE_EQ(m.m_dRight, 539);
}

TEST(MoverScreen, ScreenRectFollowsTheCameraAndTheAutoScroll) {
  TestStage stage{SmallStage()};
  cScrollAxis& ax = stage.scene.Camera().m_ScrollX;
  cScrollAxis& ay = stage.scene.Camera().m_ScrollY;
  ax.m_dPos = 400.5;
  ay.m_dPos = 360.5;
  cMover m;
  m.m_lpStage = &stage.scene;
  m.Setup(1, 1, 0, 0, 0, {}, 0, 4, 6, 24, 26, 32, 32, 0, MOVEMODE_WALK, 0);
  m.m_dX = 500.75;
  m.m_dY = 400.75;
  m.UpdateScreenRect();
  // Walking: (x - offset) - truncate(scroll).
  EXPECT_EQ(m.m_rcScreen.left, 96);
  EXPECT_EQ(m.m_rcScreen.top, 34);
  EXPECT_EQ(m.m_rcScreen.right, 127);
  EXPECT_EQ(m.m_rcScreen.bottom, 65);

  m.SetMoveMode(MOVEMODE_FLY_THROUGH);
  // Chosen so that the two ways of rounding differ: 496 - 400 = 96 here, but 496.25 - 400.5 =
  // 95.75 gives 95 once the scroll runs.
  m.m_dX = 500.25;
  m.m_dY = 400.75;
  m.UpdateScreenRect();  // no auto-scroll: both truncated apart
  EXPECT_EQ(m.m_rcScreen.left, 96);
  EXPECT_EQ(m.m_rcScreen.top, 34);

  ax.m_dAutoSpeed = 1;
  ay.m_dAutoSpeed = 1;
  m.m_bScrollSync = 1;
  m.UpdateScreenRect();  // running: truncate(x - scroll); vertically one more
  EXPECT_EQ(m.m_rcScreen.left, 95);
  // 394.75 - 360.5 = 34.25 gives 34, and one more is 35. An axis at its bound goes back to 394 -
  // 360 = 34.
  EXPECT_EQ(m.m_rcScreen.top, 35);
  ay.m_bAtBound = 1;  // stopped at its bound
  m.UpdateScreenRect();
  EXPECT_EQ(m.m_rcScreen.top, 34);
}

TEST(MoverScreen, ViewMarginsRemoveOnlyObjectsOffScreen) {
  TestStage stage{SmallStage()};
  cScrollAxis& ax = stage.scene.Camera().m_ScrollX;
  ax.m_dPos = 500;
  stage.scene.Camera().m_ScrollY.m_dPos = 400;
  cViewMargin margin;
  // The last four values are margins in blocks of 32 pixels for left, right, top and bottom: 64,
  // 96, 32 and 128 pixels.
  margin.Set(1, 1, 1, 1, 2, 3, 1, 4);
  cMover m = Box(stage.scene, 32, 32);
  const struct {
    double x, y;
    int onScreen;
    int out;
  } cases[] = {
      {600, 500, 0, 0},                      // in the view
      {406, 500, 0, 0},                      // left: right edge 437 above 500 - 64
      {405, 500, 0, 1},                      // right edge 436 at 500 - 64
      {1235, 500, 0, 0},                     // right: 500 + 96 + 640 = 1236 > x
      {1236, 500, 0, 1}, {600, 338, 0, 0},   // top: bottom 369 below 400 - 32
      {600, 337, 0, 1},  {600, 1007, 0, 0},  // bottom: 128 + 400 + 480 = 1008 > y
      {600, 1008, 0, 1}, {0, 500, 0, 1},     // on the world's edge
      {-500, 500, 1, 0},                     // on screen: never removed, even outside the world
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    m.m_dX = c.x;
    m.m_dY = c.y;
    m.m_dRight = c.x + 31;
    m.m_dBottom = c.y + 31;
    m.m_bOnScreen = c.onScreen;
    EXPECT_EQ(m.IsOutOfRange(margin), c.out);
  }
  // A margin read from a damaged file may be any int32: no overflow, the side just passes.
  margin.Set(1, 1, 1, 1, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
  m.m_dX = 600;
  m.m_dY = 500;
  m.m_dRight = 631;
  m.m_dBottom = 531;
  // Off screen, so that the 0 below comes from the margins and not from the rule that spares
  // objects on screen.
  m.m_bOnScreen = 0;
  EXPECT_EQ(m.IsOutOfRange(margin), 0);
}

TEST(MoverScreen, OnScreenAndInsideStageTests) {
  TestStage stage{SmallStage()};
  stage.scene.Camera().m_ScrollX.m_dPos = 400;
  stage.scene.Camera().m_ScrollY.m_dPos = 360;
  cMover m = Box(stage.scene, 32, 32);
  m.m_dX = 369;  // right edge 400 touches the view
  m.m_dY = 400;
  // Mode 9 moves nothing; it is called for the right and bottom edges that it refreshes.
  m.ClampStageX(9);
  m.ClampStageY(9);
  EXPECT_EQ(m.IsOnScreen(), 1);
  m.m_dX = 368;
  m.ClampStageX(9);
  EXPECT_EQ(m.IsOnScreen(), 0);
  EXPECT_EQ(m.IsInViewRange(1, 0), 1);
  EXPECT_EQ(m.IsInsideStage(0), 1);
  m.m_dX = 300;
  m.ClampStageX(9);
  // 300 is left of the active area's 320, so argument 0 fails although the right edge, 331, still
  // reaches into the area.
  EXPECT_EQ(m.IsInsideStage(0), 0);
  EXPECT_EQ(m.IsInsideStage(1), 1);
  EXPECT_EQ(m.IsRectOverlap(331, 0, 400, 431), 1);
  EXPECT_EQ(m.IsRectOverlap(332, 0, 400, 431), 0);
}

}  // namespace

namespace {

TEST(MoverMap, CornerCellsHitSolidBlocksForTheObjectsGroup) {
  TestStage stage{SmallStage()};
  // This block covers pixels 800 to 831 by 640 to 671. At 790, 630 the 20-pixel box ends at 809,
  // 649, which is inside it.
  stage.SetHit(25, 20, BLOCKHIT_SOLID);
  stage.scene.GetMapCell(25, 20).m_cExcludedProbe = 3;
  cMover m = Box(stage.scene, 20, 20);
  const struct {
    double x, y;
    int group;
    int hit;
  } cases[] = {
      {790, 630, 0, 1},   // bottom-right corner in the block
      {815, 655, 0, 1},   // top-left corner in it
      {770, 630, 0, 0},   // right column 24
      {805, 600, 0, 0},   // bottom row 19
      {800, 640, 3, 0},   // the block lets group 3 pass
      {2040, 640, 0, 0},  // columns past the row's end read as empty, not as the next row
      {800, -400, 0, 0},  // rows above the world read as empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    m.m_nBlockKind = c.group;
    m.m_dX = c.x;
    m.m_dY = c.y;
    // Brings the cell indices up to the new position before the corner test, so that no row is
    // judged by the cells of the row before.
    m.ClampStageX(9);
    m.ClampStageY(9);
    EXPECT_EQ(m.HitBlockCorners(), c.hit);
  }
}

}  // namespace
