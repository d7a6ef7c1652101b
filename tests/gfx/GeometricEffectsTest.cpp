// Burst, split, wave, depth rotation, disc, rotation and lens: where each picture pixel lands, on
// both back ends, from pictures whose pixels name their own position.
#include <gtest/gtest.h>

#include <climits>

#include "EffectPictures.h"

namespace {

class Geometry : public testing::TestWithParam<GfxMode> {
 protected:
  void SetUp() override {
    scope = std::make_unique<GfxModeScope>(GetParam());
    ASSERT_TRUE(scope->Ok());
  }
  void TearDown() override {
    for (DDSURFACEDATA* sd : {&pic, &dst, &back}) DDReleaseSurface(sd);
    scope.reset();
  }
  std::unique_ptr<GfxModeScope> scope;
  DDSURFACEDATA pic, dst, back;
};

// Counts the pixels of a snapshot that hold a picture position.
int DrawnCount(const Snapshot& s) {
  int n = 0;
  for (DWORD p : s.px) n += (p & 0xFFFFFFu) != kNoPos;
  return n;
}

TEST_P(Geometry, BurstMovesEachQuadrantOutwardAndDropsAnOddLastColumnAndRow) {
  MakePosPicture(pic, 11, 7);
  MakeEmptyTarget(dst, 60, 40);
  EXPECT_EQ(DDBltQuadSplit(&dst, 20, 20, 11, 7, &pic, 0, 0, 2, 0), 1);
  const Snapshot s(&dst);
  // Quadrants of 5 x 3: destination corner, picture corner.
  const int quads[4][4] = {{18, 18, 0, 0}, {27, 18, 5, 0}, {18, 25, 0, 3}, {27, 25, 5, 3}};
  for (const auto& q : quads)
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        ASSERT_EQ(s.Pos(q[0] + x, q[1] + y), PosCode(q[2] + x, q[3] + y)) << q[0] << "," << q[1];
  EXPECT_EQ(DrawnCount(s), 4 * 15);  // picture column 10 and row 6 appear nowhere
}

// DDBltStripe: nBand, nWidth, nHeight, bColumns, and the bands that are drawn.
struct StripeRow {
  int nBand, nWidth, nHeight, bColumns, nDrawn;
};
const StripeRow kStripes[] = {
    {10, 35, 4, 1, 3},  // the last 5 columns are left out
    {10, 40, 4, 1, 4},
    {3, 8, 20, 0, 6},  // rows: the last 2 are left out
    {1, 5, 5, 1, 5},
};

TEST_P(Geometry, StripeMovesOddBandsOneWayAndEvenBandsTheOther) {
  MakePosPicture(pic, 40, 20);
  for (const StripeRow& r : kStripes) {
    MakeEmptyTarget(dst, 80, 60);
    const int x = 20, y = 20, off = 6;
    EXPECT_EQ(DDBltStripe(&dst, x, y, r.nWidth, r.nHeight, r.nBand, off, &pic, 0, 0, 0, r.bColumns), 1);
    const Snapshot s(&dst);
    for (int k = 0; k < r.nDrawn; ++k) {
      const int shift = k % 2 ? -off : off;  // odd bands up (left), even bands down (right)
      const int bw = r.bColumns ? r.nBand : r.nWidth, bh = r.bColumns ? r.nHeight : r.nBand;
      const int px = r.bColumns ? k * r.nBand : 0, py = r.bColumns ? 0 : k * r.nBand;
      const int dx = x + px + (r.bColumns ? 0 : shift), dy = y + py + (r.bColumns ? shift : 0);
      for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i)
          ASSERT_EQ(s.Pos(dx + i, dy + j), PosCode(px + i, py + j)) << r.nBand << " band " << k;
    }
    EXPECT_EQ(DrawnCount(s), r.nDrawn * r.nBand * (r.bColumns ? r.nHeight : r.nWidth)) << r.nBand;
    DDReleaseSurface(&dst);
  }
  // Band 0 is one plain blit.
  MakeEmptyTarget(dst, 80, 60);
  DDBltStripe(&dst, 3, 4, 10, 6, 0, 9, &pic, 2, 1, 0, 1);
  const Snapshot s(&dst);
  EXPECT_EQ(s.Pos(3, 4), PosCode(2, 1));
  EXPECT_EQ(s.Pos(12, 9), PosCode(11, 6));
  EXPECT_EQ(DrawnCount(s), 60);
}

// DDBltWave: parameters, then a picture column (row) and how far it is displaced across.
struct WaveRow {
  int nLength, nWaves, nPhase, nBand, bColumns;
  double dAmplitude;
  int nIndex, nShift;
};
const WaveRow kWaves[] = {
    // One period over 360 columns: band k takes the phase k + 1 degrees.
    {360, 1, 0, 1, 1, 10.7, 0, 0},
    {360, 1, 0, 1, 1, 10.7, 29, 5},
    {360, 1, 0, 1, 1, 10.7, 89, 10},
    {360, 1, 0, 1, 1, 10.7, 209, -5},
    {360, 1, 0, 1, 1, 10.7, 269, -10},
    {360, 1, 0, 1, 1, 10.7, 359, 0},
    // sin of 180 and 360 degrees through pi / 180 = 0.017453292519943295 are 1.2e-16 and -2.4e-16.
    {360, 1, 0, 1, 1, 1e16, 179, 1},
    {360, 1, 0, 1, 1, 1e16, 359, -2},
    {360, 1, 90, 1, 1, 10.7, 0, 10},
    {360, 1, 90, 1, 1, 10.7, 179, -10},
    {360, 2, 0, 1, 1, 10.7, 44, 10},
    // Bands of 10: band k takes the phase 10 (k + 1).
    {360, 1, 0, 10, 1, 10.7, 0, 1},
    {360, 1, 0, 10, 1, 10.7, 9, 1},
    {360, 1, 0, 10, 1, 10.7, 85, 10},
    {360, 1, 0, 10, 1, 10.7, 175, 0},
    // Rows, displaced sideways.
    {360, 1, 0, 1, 0, 10.7, 89, 10},
    {360, 1, 0, 1, 0, -10.7, 269, 10},
};

TEST_P(Geometry, WaveDisplacesEachBandAlongOneSinePeriodPerWave) {
  MakePosPicture(pic, 360, 360);
  const int x = 20, y = 20;
  for (const WaveRow& r : kWaves) {
    MakeEmptyTarget(dst, 400, 400);
    DDBltWave(&dst, x, y, r.bColumns ? r.nLength : 1, r.bColumns ? 1 : r.nLength, r.nWaves, r.dAmplitude, r.nPhase,
              r.nBand, &pic, 0, 0, 0, r.bColumns);
    const Snapshot s(&dst);
    const int expectX = r.bColumns ? x + r.nIndex : x + r.nShift, expectY = r.bColumns ? y + r.nShift : y + r.nIndex;
    const DWORD want = r.bColumns ? PosCode(r.nIndex, 0) : PosCode(0, r.nIndex);
    EXPECT_EQ(s.Pos(expectX, expectY), want) << r.nIndex << " by " << r.nShift << " amplitude " << r.dAmplitude;
    DDReleaseSurface(&dst);
  }
}

TEST_P(Geometry, WaveBandsCoverThePictureOnceAndNoBandDrawsNothing) {
  MakePosPicture(pic, 35, 4);
  MakeEmptyTarget(dst, 80, 60);
  DDBltWave(&dst, 10, 20, 35, 4, 1, 3.0, 0, 10, &pic, 0, 0, 0, 1);
  EXPECT_EQ(DrawnCount(Snapshot(&dst)), 35 * 4);  // the last band is 5 wide
  DDReleaseSurface(&dst);
  MakeEmptyTarget(dst, 80, 60);
  for (int band : {0, -3}) DDBltWave(&dst, 10, 20, 35, 4, 1, 3.0, 0, band, &pic, 0, 0, 0, 1);
  DDBltWave(&dst, 10, 20, 0, 4, 1, 3.0, 0, 1, &pic, 0, 0, 0, 1);
  EXPECT_EQ(DrawnCount(Snapshot(&dst)), 0);
}

// DDBltRotateDepth with a 64-wide target: counter, back picture shown, drawn width.
struct DepthRow {
  int nCounter, bBack, nWidth;
};
const DepthRow kDepth[] = {{0, 0, 64},  {1, 0, 62},  {31, 0, 2}, {32, 1, 2}, {33, 1, 4},   {63, 1, 64},
                           {64, 1, 64}, {65, 1, 62}, {95, 1, 2}, {96, 0, 2}, {127, 0, 64}, {128, 0, 64}};

TEST_P(Geometry, DepthRotationNarrowsTheFrontThenWidensTheBack) {
  constexpr DWORD kFront = 0x111111, kBack = 0x222222;
  MakeEmptyTarget(pic, 16, 16);
  PaintSurface(&pic, [](int, int) { return kFront; });
  MakeEmptyTarget(back, 16, 16);
  PaintSurface(&back, [](int, int) { return kBack; });
  for (int nMode : {0, 1}) {
    for (const DepthRow& r : kDepth) {
      MakeEmptyTarget(dst, 100, 100);
      const int w = nMode == 0 ? 64 : 8, h = nMode == 0 ? 8 : 64;
      DDBltRotateDepth(&dst, 10, 10, w, h, &pic, 0, 0, &back, 0, 0, 16, 16, 0, r.nCounter, nMode);
      const Snapshot s(&dst);
      int first = -1, count = 0;
      for (int k = 0; k < 80; ++k) {
        const DWORD p = nMode == 0 ? s.Pos(k, 12) : s.Pos(12, k);
        if (p == kNoPos) continue;
        EXPECT_EQ(p, r.bBack ? kBack : kFront) << r.nCounter;
        if (first < 0) first = k;
        ++count;
      }
      EXPECT_EQ(count, r.nWidth) << "mode " << nMode << " counter " << r.nCounter;
      EXPECT_EQ(first, 10 + (64 - r.nWidth) / 2) << "mode " << nMode << " counter " << r.nCounter;
      DDReleaseSurface(&dst);
    }
  }
}

TEST_P(Geometry, DepthRotationOfASizeBelowTwoOrAnUnknownModeDrawsNothing) {
  MakePosPicture(pic, 16, 16);
  MakeEmptyTarget(dst, 40, 40);
  const int cases[][3] = {{1, 8, 0}, {0, 8, 0}, {-6, 8, 0}, {8, 1, 1}, {8, 0, 1}, {8, 8, 2}, {8, 8, -1}};
  for (const auto& c : cases)
    for (int counter : {0, 1, 7, -5, INT_MAX, INT_MIN})
      EXPECT_EQ(DDBltRotateDepth(&dst, 5, 5, c[0], c[1], &pic, 0, 0, &pic, 0, 0, 16, 16, 0, counter, c[2]), 0);
  EXPECT_EQ(DrawnCount(Snapshot(&dst)), 0);
}

// DDBltCircle rows: radius, band, half width and height, centre column of the picture; then a row
// offset, the drawn width and the first drawn column relative to the centre (width 0: nothing).
struct DiscRow {
  int nRadius, nBand, nHalfW, nHalfH, cx;
  int nRow, nSpan, nLeft;
};
const DiscRow kDiscs[] = {
    // Radius 5 in rows: half width floor(sqrt(25 - i²)), 4 at most; row 5 is never drawn.
    {5, 1, 50, 50, 30, 0, 8, -4},
    {5, 1, 50, 50, 30, 3, 8, -4},
    {5, 1, 50, 50, 30, -3, 8, -4},
    {5, 1, 50, 50, 30, 4, 6, -3},
    {5, 1, 50, 50, 30, -4, 6, -3},
    {5, 1, 50, 50, 30, -5, 0, 0},
    {5, 1, 50, 50, 30, 5, 0, 0},
    // Columns limited to [cx - 3, cx + 3), and by the picture's left edge.
    {5, 1, 3, 50, 30, 0, 6, -3},
    {5, 1, 50, 50, 2, 0, 6, -2},
    // Rows limited to (-3, 3).
    {5, 1, 50, 3, 30, 2, 8, -4},
    {5, 1, 50, 3, 30, 3, 0, 0},
    {5, 1, 50, 3, 30, -3, 8, -4},
    {5, 1, 50, 3, 30, -4, 0, 0},
    // Bands of 4 rows from radius 6: rows 2..5, -2..1, -6..-3, each as wide as its middle row.
    {6, 4, 50, 50, 30, 5, 8, -4},
    {6, 4, 50, 50, 30, 1, 10, -5},
    {6, 4, 50, 50, 30, -6, 8, -4},
    // Half height 4: the first band moves up to end at row 3, the last down to start at row -4.
    {6, 4, 50, 4, 30, 3, 10, -5},
    {6, 4, 50, 4, 30, 4, 0, 0},
    {6, 4, 50, 4, 30, -4, 10, -5},
    {6, 4, 50, 4, 30, -5, 0, 0},
};

TEST_P(Geometry, DiscDrawsTheSpansOfTheCircleInsideThePicturesLimits) {
  MakePosPicture(pic, 60, 60);
  const int x = 40, y = 40, cy = 30;
  for (const DiscRow& r : kDiscs) {
    MakeEmptyTarget(dst, 80, 80);
    EXPECT_EQ(DDBltCircle(&dst, x, y, r.nHalfW, r.nHalfH, r.nRadius, r.nBand, &pic, r.cx, cy, 0), 1);
    const Snapshot s(&dst);
    int first = 0, count = 0;
    for (int k = 0; k < 80; ++k) {
      const DWORD p = s.Pos(k, y + r.nRow);
      if (p == kNoPos) continue;
      EXPECT_EQ(p, PosCode(r.cx + k - x, cy + r.nRow)) << "row " << r.nRow << " col " << k;
      if (count++ == 0) first = k - x;
    }
    EXPECT_EQ(count, r.nSpan) << "radius " << r.nRadius << " band " << r.nBand << " row " << r.nRow;
    if (r.nSpan) {
      EXPECT_EQ(first, r.nLeft) << "radius " << r.nRadius << " row " << r.nRow;
    }
    DDReleaseSurface(&dst);
  }
  // The widest span of a disc of radius r is 2r - 2; no radius or band draws nothing and gives 0.
  MakeEmptyTarget(dst, 80, 80);
  for (const auto& rb : {std::pair{0, 1}, {5, 0}, {-3, 1}, {5, -2}})
    EXPECT_EQ(DDBltCircle(&dst, x, y, 50, 50, rb.first, rb.second, &pic, 30, 30, 0), 0);
  EXPECT_EQ(DrawnCount(Snapshot(&dst)), 0);
}

// DDBltRotate, pixel form: angle, destination offset from the pivot's place, picture pixel shown.
// Degrees turn by 0.017453292519943278: at 150 degrees its sine is 512 / 1024 (pi / 180 gives 511).
struct RotateRow {
  int nAngle, dx, dy, u, v;
};
const RotateRow kRotations[] = {
    {150, 0, 100, 150, 13}, {150, 30, -20, 64, 102}, {210, 0, 100, 50, 13}, {300, 100, 0, 149, 186},
    {90, 10, 0, 100, 90},   {90, 0, 10, 110, 100},   {30, 40, 7, 138, 86},  {-45, -25, 33, 58, 105},
};

TEST_P(Geometry, RotationPixelsComeFromTheInverseTurnInTenthsOfAThousand) {
  // A system-memory picture makes Direct3D compute pixels too.
  MakePosPicture(pic, 200, 200, DTMEMORYTYPE_SYSTEM);
  const int x = 200, y = 200;
  for (const RotateRow& r : kRotations) {
    MakeEmptyTarget(dst, 400, 400);
    EXPECT_FALSE(DDBltRotate(&dst, x, y, 200, 200, 100, 100, r.nAngle, &pic, 0, 0, 0));
    EXPECT_EQ(Snapshot(&dst).Pos(x + r.dx, y + r.dy), PosCode(r.u, r.v)) << r.nAngle << ": " << r.dx << "," << r.dy;
    DDReleaseSurface(&dst);
  }
  // Angle 0 copies the picture pixel for pixel to (x - px, y - py).
  MakeEmptyTarget(dst, 400, 400);
  DDBltRotate(&dst, x, y, 200, 200, 100, 100, 0, &pic, 0, 0, 0);
  const Snapshot s(&dst);
  for (int j = 0; j < 200; ++j)
    for (int i = 0; i < 200; ++i) ASSERT_EQ(s.Pos(100 + i, 100 + j), PosCode(i, j));
  EXPECT_EQ(DrawnCount(s), 200 * 200);
}

TEST_P(Geometry, RotationSkipsTheKeyColourWithTheColourKeyFlag) {
  MakePosPicture(pic, 8, 8, DTMEMORYTYPE_SYSTEM);
  {
    SurfaceLock lock;
    lock.Lock(&pic);
    lock.Pixels().SetPixel(3, 3, dwColorKey);
  }
  for (int flags : {0, 1}) {
    MakeEmptyTarget(dst, 20, 20);
    DDBltRotate(&dst, 4, 4, 8, 8, 0, 0, 0, &pic, 0, 0, flags);
    EXPECT_EQ(PixelAt(&dst, 7, 7) == dwColorKey, flags == 0);
    EXPECT_EQ(PosAt(&dst, 8, 7), PosCode(4, 3));
    DDReleaseSurface(&dst);
  }
}

// DDBltLens: radius, depth, offset (i rows, j columns) from the centre, picture pixel shown
// relative to the picture's centre. K = trunc(sqrt(d² + r²)); oi = trunc(i·d / z + 0.5).
struct LensRow {
  int nRadius, nDepth, i, j, oj, oi;
};
const LensRow kLenses[] = {
    {10, 5, 0, 0, 0, 0},
    {10, 5, 3, 4, 2, 2},
    {10, 5, -3, -4, -1, -1},
    {10, 5, 10, 0, 0, 11},
    {10, 5, -10, 0, 0, -10},
    {10, 5, 0, -10, -10, 0},
    {10, 5, -6, 8, 9, -6},
    {2, 1, 2, 0, 0, 2},
    {2, 1, 0, -2, -2, 0},  // z = 0: the offset itself
    {40, 20, -17, 25, 16, -10},
    // Beyond the table's radius every pixel computes its own offsets.
    {600, 300, 3, 4, 2, 1},
    {600, 300, -3, -4, -1, 0},
    {600, 300, -200, 150, 72, -96},
};

TEST_P(Geometry, LensMagnifiesTheCentreAndKeepsTheRim) {
  MakePosPicture(pic, 400, 400, DTMEMORYTYPE_SYSTEM);
  const int x = 200, y = 200, cx = 200, cy = 200;
  for (const LensRow& r : kLenses) {
    MakeEmptyTarget(dst, 400, 400, DTMEMORYTYPE_SYSTEM);
    EXPECT_TRUE(DDBltLens(&dst, x, y, r.nRadius, r.nDepth, &pic, cx, cy, 0, 0, nullptr));
    const Snapshot s(&dst);
    EXPECT_EQ(s.Pos(x + r.j, y + r.i), PosCode(cx + r.oj, cy + r.oi))
        << r.nRadius << "/" << r.nDepth << " at " << r.i << "," << r.j;
    if (r.nRadius == 10) {
      EXPECT_EQ(s.Pos(x + 8, y + 8), kNoPos);  // outside the circle
      EXPECT_EQ(DrawnCount(s), 317);           // the points with i² + j² <= 100
    }
    DDReleaseSurface(&dst);
  }
}

TEST_P(Geometry, LensIsRefusedWithoutDepthBelowItsRimDistance) {
  MakePosPicture(pic, 40, 40, DTMEMORYTYPE_SYSTEM);
  MakeEmptyTarget(dst, 40, 40, DTMEMORYTYPE_SYSTEM);
  const int refused[][2] = {{0, 0}, {0, 5}, {-1, 3}, {3, -1}, {3, 10}, {0, INT_MAX}};
  for (const auto& c : refused) EXPECT_FALSE(DDBltLens(&dst, 20, 20, c[0], c[1], &pic, 20, 20, 0, 0, nullptr));
  EXPECT_EQ(DrawnCount(Snapshot(&dst)), 0);
  EXPECT_TRUE(DDBltLens(&dst, 20, 20, 5, 10, &pic, 20, 20, 0, 0, nullptr));  // K = 11
}

TEST(Lens, Direct3DClearsTheSquareAroundTheDiscAndSkipsClearPixels) {
  GfxModeScope scope({"D3D32", 1, 32, 1});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA pic, dst;
  MakePosPicture(pic, 10, 12, DTMEMORYTYPE_SYSTEM);
  {
    SurfaceLock lock;
    lock.Lock(&pic);
    lock.Pixels().SetPixel(7, 6, 0x00123456);  // alpha 0
  }
  for (int bClear : {0, 1}) {
    MakeEmptyTarget(dst, 20, 20, DTMEMORYTYPE_SYSTEM);
    // Radius 4 and depth 2 around picture pixel (6, 6): K = 4; the picture ends 4 columns right of it.
    EXPECT_TRUE(DDBltLens(&dst, 10, 10, 4, 2, &pic, 6, 6, 0, bClear, nullptr));
    const Snapshot s(&dst);
    const DWORD untouched = 0xFF000000u | kNoPos;
    EXPECT_EQ(s.At(14, 14), bClear ? 0u : untouched);  // corner of the square, outside the circle
    EXPECT_EQ(s.At(11, 10), bClear ? 0u : untouched);  // from the pixel with alpha 0
    EXPECT_EQ(s.At(14, 10), bClear ? 0u : untouched);  // on the rim, from beyond the picture
    EXPECT_EQ(s.At(10, 10), 0xFF000000u | PosCode(6, 6));
    EXPECT_EQ(s.At(15, 10), untouched);  // beyond the square
    DDReleaseSurface(&dst);
  }
  DDReleaseSurface(&pic);
}

TEST(Rotate, Direct3DTurnsAQuadAboutThePivot) {
  GfxModeScope scope({"D3D32", 1, 32, 1});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA pic, dst;
  MakePosPicture(pic, 64, 64);
  MakeEmptyTarget(dst, 128, 128);
  EXPECT_TRUE(DDBltRotate(&dst, 64, 64, 64, 64, 32, 32, 0, &pic, 0, 0, 0));
  EXPECT_EQ(PosAt(&dst, 32, 32), PosCode(0, 0));
  EXPECT_EQ(PosAt(&dst, 95, 95), PosCode(63, 63));
  EXPECT_EQ(PosAt(&dst, 96, 96), kNoPos);
  EXPECT_TRUE(DDBltRotate(&dst, 64, 64, 64, 64, 32, 32, 90, &pic, 0, 0, 0));
  // A quarter turn: 20 below the pivot shows the picture 20 right of it (the edge may differ by one).
  const DWORD p = PosAt(&dst, 64, 84);
  EXPECT_NEAR(int(p >> 12), 52, 1);
  EXPECT_NEAR(int(p & 0xFFF), 32, 1);
  EXPECT_TRUE(DDBltRotate(nullptr, 0, 0, 1, 1, 0, 0, 0, &pic, 0, 0, 0));
  DDReleaseSurface(&pic);
  DDReleaseSurface(&dst);
}

INSTANTIATE_TEST_SUITE_P(Modes, Geometry, testing::ValuesIn(Modes32()), ModeName);

}  // namespace
