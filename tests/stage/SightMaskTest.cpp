// The sight mask under both back ends: a range of 0 covers everything, square and round holes,
// the hero's view through the hole, centred or ahead by its facing, and the hole of a full-colour
// game.
#include <gtest/gtest.h>

#include <cmath>

#include "data/system/SystemData.h"
#include "stage/DrawTarget.h"
#include "stage/draw/SightMask.h"
#include "support/TestStage.h"

namespace {

using drawtest::DrawTarget;
using drawtest::kBack;

constexpr int kMaskColour = 16;

class Sight : public ::testing::TestWithParam<GfxMode>, public TestStage {
 protected:
  void SetUp() override {
    target = std::make_unique<DrawTarget>(GetParam());
    ASSERT_TRUE(target->Ok());
  }
  void TearDown() override {
    scene.Screen().m_Sight.Release();
    target.reset();
  }
  bool IsKey(int x, int y) {
    const DWORD v = PixelAt(&scene.Screen().m_Sight.mask, x, y);
    return lpDTCon ? (v >> 24) == 0 : v == dwColorKey;
  }
  bool IsMask(int x, int y) {
    return PixelAt(&scene.Screen().m_Sight.mask, x, y) == FillValue(&scene.Screen().m_Sight.mask, kMaskColour);
  }
  // The hero's cell at (300, 200) on the screen, facing right or left, its sight of `range` dots.
  cPlayer& Hero(int shape, int range, int dir) {
    cPlayer& hero = *scene.NewPlayer();
    hero.m_CharaData.m_cSightShape = static_cast<std::int8_t>(shape);
    hero.m_nSight = range;
    hero.m_nDir = dir;
    hero.m_rcCell = RECT{0, 0, 32, 32};
    hero.m_rcScreen = RECT{300, 200, 331, 231};
    MakeSightMask(scene.Screen().m_Sight, range, shape);
    return hero;
  }
  bool Seen(int x, int y) { return PixelAt(target->Target(), x, y) == BlitValue(target->Target(), kBack); }

  std::unique_ptr<DrawTarget> target;
};

TEST_P(Sight, NoRangeCoversTheWholeMask) {
  MakeSightMask(scene.Screen().m_Sight, 0, SIGHT_SQUARE);
  const DDSURFACEDATA& mask = scene.Screen().m_Sight.mask;
  ASSERT_EQ(mask.nWidth, 1280);
  ASSERT_EQ(mask.nHeight, 960);
  for (const int x : {0, 640, 1279})
    for (const int y : {0, 480, 959}) EXPECT_TRUE(IsMask(x, y)) << x << "," << y;
}

TEST_P(Sight, SquareAndRoundHoles) {
  constexpr int r = 32, cx = 640 + r, cy = 480 + r;
  for (const int shape : {SIGHT_SQUARE, SIGHT_SQUARE_AHEAD, SIGHT_CIRCLE, SIGHT_CIRCLE_AHEAD}) {
    SCOPED_TRACE(shape);
    MakeSightMask(scene.Screen().m_Sight, r, shape);
    ASSERT_EQ(scene.Screen().m_Sight.mask.nWidth, 1280 + 2 * r);
    const bool round = shape == SIGHT_CIRCLE || shape == SIGHT_CIRCLE_AHEAD;
    EXPECT_TRUE(IsKey(cx, cy));
    EXPECT_TRUE(IsKey(cx - r + 2, cy));
    EXPECT_TRUE(IsMask(cx - r - 2, cy));
    EXPECT_TRUE(IsMask(cx, cy + r + 2));
    // The square's corner lies outside the circle.
    EXPECT_EQ(IsKey(cx - r + 2, cy - r + 2), !round);
    EXPECT_EQ(IsMask(cx - r + 2, cy - r + 2), round);
  }
}

TEST_P(Sight, TheHeroSeesThroughTheHoleCentredOrAhead) {
  struct Case {
    int shape, dir;
    int seenX, hiddenX;  // screen columns on the hero's centre row
  } cases[] = {
      {SIGHT_CIRCLE, 1, 316 - 50, 316 + 80},
      {SIGHT_SQUARE, 0, 316 + 50, 316 - 80},
      // Ahead: the hole's centre moves by the sight less half the cell, 48 dots the way it faces.
      {SIGHT_CIRCLE_AHEAD, 1, 316 + 48 + 50, 316 - 40},
      {SIGHT_SQUARE_AHEAD, 0, 316 - 48 - 50, 316 + 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    target->Clear();
    cPlayer& hero = Hero(c.shape, 64, c.dir);
    hero.DrawSight(target->Target());
    EXPECT_TRUE(Seen(c.seenX, 216));
    EXPECT_FALSE(Seen(c.hiddenX, 216));
    EXPECT_FALSE(Seen(5, 5));
    scene.Players().Clear();
  }
}

// A full-colour game's colour 0 is an opaque colour like any other: its transparent colour cuts
// the hole, under either back end.
TEST_P(Sight, AFullColourGameSeesThroughItsOwnTransparentColour) {
  g_SystemData.m_bFullColour = 1;
  DDSetTransmit(0, 177, 0);
  ASSERT_NE(FillValue(&BackBuffer, 0) & 0xFFFFFFu, 0x00B100u) << "colour 0 is another colour";
  for (const int shape : {SIGHT_CIRCLE, SIGHT_SQUARE}) {
    SCOPED_TRACE(shape);
    target->Clear();
    cPlayer& hero = Hero(shape, 64, 1);
    hero.DrawSight(target->Target());
    EXPECT_TRUE(Seen(316, 216));
    EXPECT_TRUE(Seen(316 - 50, 216));
    EXPECT_FALSE(Seen(5, 5));
    scene.Players().Clear();
  }
}

TEST_P(Sight, AnUnlimitedSightDrawsNoMask) {
  cPlayer& hero = Hero(SIGHT_CIRCLE, 64, 1);
  hero.m_CharaData.m_cSightShape = SIGHT_ALL;
  hero.DrawSight(target->Target());
  EXPECT_TRUE(Seen(5, 5));
}

INSTANTIATE_TEST_SUITE_P(Modes, Sight, drawtest::Modes(), ModeName);

}  // namespace
