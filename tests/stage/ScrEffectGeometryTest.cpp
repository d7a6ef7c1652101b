// Where the screen effects take their picture from and put it: the zoom's rectangles, the lens's size, the shake's
// uncovered strip, split strips and the circle's reach.
#include <gtest/gtest.h>

#include "stage/draw/ScrEffectGeometry.h"

namespace screffectgeometrytest {
namespace {

TEST(ScrEffectGeometry, TheZoomFillsTheScreenFromInsideItOrShrinksIntoTheCentre) {
  struct Case {
    const char* what;
    // Width in pixels that the 640-wide picture is zoomed to: above 640 a smaller source is
    // stretched, below 640 the whole picture is shrunk.
    double value;
    int cx, cy;
    ZoomPlan want;
  };
  const Case cases[] = {
      {"640 is the picture as it is", 640, 320, 240, {false, {0, 0, 640, 480}}},
      {"as it is, whatever the hero", 640, 5, 470, {false, {0, 0, 640, 480}}},
      {"twice, around the hero", 1280, 400, 200, {false, {240, 80, 320, 240}}},
      {"the hero near the left edge", 1280, 8, 240, {false, {0, 120, 320, 240}}},
      {"the hero near the right and bottom edges", 1280, 630, 470, {false, {320, 240, 320, 240}}},
      {"half: centred over a cleared screen", 320, 10, 10, {true, {160, 120, 320, 240}}},
      {"nothing left to show", 0, 320, 240, {true, {320, 240, 0, 0}}},
  };
  // At 1280 the source is 640 x 640 / 1280 = 320 wide and 240 high; around (400, 200) it starts at
  // (400 - 160, 200 - 120) = (240, 80), and near an edge it is moved back inside the picture.
  for (const Case& c : cases) {
    const ZoomPlan got = PlanZoom(c.value, c.cx, c.cy);
    EXPECT_EQ(got.bShrink, c.want.bShrink) << c.what;
    EXPECT_EQ(got.rc, c.want.rc) << c.what;
    // Only without shrinking is the rectangle a source that must stay inside the picture; with it,
    // it is the place on the screen.
    if (!got.bShrink) {
      EXPECT_GE(got.rc.x, 0) << c.what;
      EXPECT_LE(got.rc.x + got.rc.w, kScrW) << c.what;
    }
  }
}

TEST(ScrEffectGeometry, TheLensReachesTheFarthestCornerAndClearsTwiceOrFourTimesItsRadius) {
  const LensPlan centred = PlanLens(320, 240, 32);
  // 452.5 is cut to 452.
  EXPECT_EQ(centred.nRadius, 452);  // sqrt(2) x 320
  EXPECT_EQ(centred.nClearSide, 904);
  // The last argument picks the factor: 32 gives 2 x 452, 16 gives 4 x 452.
  EXPECT_EQ(PlanLens(320, 240, 16).nClearSide, 1808);
  EXPECT_EQ(PlanLens(100, 460, 32).nRadius, PlanLens(540, 20, 32).nRadius) << "mirrored centres";
}

TEST(ScrEffectGeometry, StripsAndReaches) {
  EXPECT_EQ(ShakeUncovered(2.5), (ScrRect{0, 0, 3, 480}));
  // The sign picks the side: 640 - 3 = 637.
  EXPECT_EQ(ShakeUncovered(-2.5), (ScrRect{637, 0, 3, 480}));
  EXPECT_EQ(ShakeUncovered(0).w, 0);
  EXPECT_EQ(SplitStrip(480, 15), 32);
  // 480 / 7 is 68 with 4 left over, hence 69.
  EXPECT_EQ(SplitStrip(480, 7), 69) << "a remainder takes one more";
  // The farther edge counts: 640 - 100 = 540, not 100.
  EXPECT_EQ(HalfReach(100, 640), 540);
  EXPECT_EQ(HalfReach(320, 640), 320);
}

}  // namespace
}  // namespace screffectgeometrytest
