// Blits and fills: clipping table, colour keys per mode, opaque copies, scaling, mirroring, fills.
#include <gtest/gtest.h>

#include <tuple>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/soft/SoftSurface.h"

namespace {

class BlitModes : public testing::TestWithParam<GfxMode> {};

// A 32 x 32 sprite: transparent, with an opaque 8 x 8 square of colour 5 at (4, 4).
void MakeSprite(DDSURFACEDATA& sprite) {
  ASSERT_TRUE(DDCreateSurface(&sprite, 32, 32, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurface(&sprite, 0);
  DDFillRect(&sprite, 4, 4, 8, 8, 5);
}

TEST_P(BlitModes, KeyedBlitLeavesTransparentPixelsAlone) {
  GfxModeScope scope(GetParam());
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA sprite;
  MakeSprite(sprite);
  DDFillSurface(&BackBuffer, 7);
  DDBlt(&BackBuffer, 100, 50, 32, 32, &sprite, 0, 0, DDBLT_COLORKEY);
  EXPECT_EQ(PixelAt(&BackBuffer, 104, 54), BlitValue(&BackBuffer, 5));
  EXPECT_EQ(PixelAt(&BackBuffer, 111, 61), BlitValue(&BackBuffer, 5));
  EXPECT_EQ(PixelAt(&BackBuffer, 100, 50), ScreenValue(7));
  EXPECT_EQ(PixelAt(&BackBuffer, 112, 61), ScreenValue(7));
  EXPECT_EQ(PixelAt(&BackBuffer, 131, 81), ScreenValue(7));
  DDReleaseSurface(&sprite);
}

TEST_P(BlitModes, OpaqueBlitShowsTheTransparentColour) {
  GfxModeScope scope(GetParam());
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA sprite;
  MakeSprite(sprite);
  DDFillSurface(&BackBuffer, 7);
  DDBlt(&BackBuffer, 0, 0, 32, 32, &sprite, 0, 0, 0);
  EXPECT_EQ(PixelAt(&BackBuffer, 4, 4), BlitValue(&BackBuffer, 5));
  // Where the picture is transparent the screen shows the transparent colour (255, 0, 255).
  std::vector<std::uint32_t> rgb;
  DDConvertToRGB(&BackBuffer, rgb);
  EXPECT_EQ(rgb[0], 0xFF00FFu);
  EXPECT_EQ(rgb[31 * 640 + 31], 0xFF00FFu);
  DDReleaseSurface(&sprite);
}

TEST_P(BlitModes, ClippedBlitNeverTouchesPixelsOutsideEitherSurface) {
  GfxModeScope scope(GetParam());
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA small, big;
  ASSERT_TRUE(DDCreateSurface(&small, 16, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  ASSERT_TRUE(DDCreateSurface(&big, 64, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurface(&small, 3);
  DDFillSurface(&big, 9);
  // Far outside, huge, negative: nothing may be written outside the 16 x 16 surface (the sanitizer
  // build checks the memory), and the visible part lands where the rules put it.
  const int cases[][6] = {{-1000, -1000, 5000, 5000, -300, -300}, {-5, 3, 64, 8, 0, 0}, {10, 10, 64, 8, 0, 0},
                          {2000000000, 0, 64, 8, 0, 0},           {0, 0, 64, 8, 60, 0}, {0, -7, 64, 8, -2000000000, 0}};
  for (const auto& c : cases) DDBlt(&small, c[0], c[1], c[2], c[3], &big, c[4], c[5], 0);
  // (-5, 3) covers rows 3..10; (10, 10) the corner from (10, 10); source x 60 columns 0..3.
  const DWORD nine = BlitValue(&small, 9), three = FillValue(&small, 3);
  EXPECT_EQ(PixelAt(&small, 0, 3), nine);
  EXPECT_EQ(PixelAt(&small, 15, 10), nine);
  EXPECT_EQ(PixelAt(&small, 15, 15), nine);
  EXPECT_EQ(PixelAt(&small, 3, 2), nine);
  EXPECT_EQ(PixelAt(&small, 4, 2), three);
  EXPECT_EQ(PixelAt(&small, 9, 12), three);
  DDReleaseSurface(&small);
  DDReleaseSurface(&big);
}

// Scaled, mirrored and pixel-path blits and fills with rectangles up to the ends of the int range:
// every call returns promptly, reads nothing outside its source and writes nothing outside its
// target (the sanitizer build checks the memory), so a target only ever shows its own colour or
// the source's, and rectangles wholly outside change nothing.
TEST_P(BlitModes, ExtremeRectanglesOfEveryBlitAndFillStayInsideBothSurfaces) {
  GfxModeScope scope(GetParam());
  ASSERT_TRUE(scope.Ok());
  // Render targets and system-memory textures (the Direct3D pixel path), one colour each.
  DDSURFACEDATA video, sys, srcVideo, srcSys;
  ASSERT_TRUE(DDCreateSurface(&video, 16, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  ASSERT_TRUE(DDCreateSurface(&sys, 16, 16, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  ASSERT_TRUE(DDCreateSurface(&srcVideo, 64, 8, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  ASSERT_TRUE(DDCreateSurface(&srcSys, 64, 8, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  DDFillSurface(&srcVideo, 9);
  DDFillSurface(&srcSys, 9);
  const int kMax = 2147483647, kMin = -kMax - 1;
  struct Case {
    int r[8];  // x, y, w, h, sx, sy, sw, sh
    bool outside;
  };
  // Fills and circles are tried only beyond the right and bottom edges: under Direct3D a fill
  // that starts left of or above a surface is moved onto its first column or row.
  const Case cases[] = {
      {{2000000000, 2000000000, 2000000000, 2000000000, 0, 0, 64, 8}, true},
      {{kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax}, true},
      {{-2000000000, -2000000000, 2000000000, 2000000000, 0, 0, 64, 8}, false},
      {{-1000, -1000, 5000, 5000, -300, -300, 64, 8}, false},
      {{0, 0, 2000000000, 2000000000, 0, 0, 64, 8}, false},
      {{kMin, kMin, kMax, kMax, kMin, kMin, kMax, kMax}, false},
      {{0, 0, 16, 16, kMin, kMin, kMax, kMax}, false},
      {{0, 0, 16, 16, kMax, 0, kMin, 8}, false},
      {{5, 5, 100000, 3, 0, 0, -64, 8}, false},
  };
  // A quad converts the picture's colour, the pixel path copies it as stored.
  const DWORD nine[3] = {BlitValue(&video, 9), PixelAt(&srcVideo, 0, 0), PixelAt(&srcSys, 0, 0)};
  for (const Case& c : cases) {
    for (DDSURFACEDATA* dst : {&video, &sys}) {
      DDFillSurface(dst, 3);
      const DWORD three = PixelAt(dst, 0, 0);
      for (DDSURFACEDATA* src : {&srcVideo, &srcSys})
        for (int flags : {0, DDBLT_COLORKEY}) {
          DDBltEx(dst, c.r[0], c.r[1], c.r[2], c.r[3], src, c.r[4], c.r[5], c.r[6], c.r[7], flags);
          DDBlt(dst, c.r[0], c.r[1], c.r[2], c.r[3], src, c.r[4], c.r[5], flags);
        }
      if (c.outside) {
        DDFillRect(dst, c.r[0], c.r[1], c.r[2], c.r[3], 9);
        DDCircle(dst, c.r[0], c.r[1], 40, 9);
      }
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const DWORD p = PixelAt(dst, x, y);
          if (c.outside)
            ASSERT_EQ(p, three) << c.r[0] << " at " << x << "," << y;
          else
            ASSERT_TRUE(p == three || p == nine[0] || p == nine[1] || p == nine[2])
                << c.r[0] << " at " << x << "," << y;
        }
    }
  }
  for (DDSURFACEDATA* sd : {&video, &sys, &srcVideo, &srcSys}) DDReleaseSurface(sd);
}

// DirectDraw also runs at 24 bits, which start-up never asks for.
std::vector<GfxMode> BlitModeList() {
  std::vector<GfxMode> modes = AllModes();
  modes.push_back({"DD24Full", 0, 24, 0});
  return modes;
}
INSTANTIATE_TEST_SUITE_P(Modes, BlitModes, testing::ValuesIn(BlitModeList()), ModeName);

// DDClipBlt rules: (x, y, w, h, sx, sy, sw, sh) in, the same out with the result.
struct ClipRow {
  int in[8];
  int result;
  int out[8];
};

TEST(ClipBlt, SameSizeTable) {
  GfxModeScope scope({"DD32Full", 0, 32, 0});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA cell;
  ASSERT_TRUE(DDCreateSurface(&cell, 32, 32, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  const ClipRow rows[] = {
      // A 32 x 32 cell at x = -10 draws its columns 10..31 at x = 0.
      {{-10, 0, 32, 32, 0, 0, 32, 32}, 1, {0, 0, 22, 32, 10, 0, 22, 32}},
      // A source starting at -4 is drawn from 0 at the unchanged destination.
      {{100, 100, 32, 32, -4, 0, 32, 32}, 1, {100, 100, 28, 32, 0, 0, 28, 32}},
      // Past the right and bottom edges.
      {{620, 470, 32, 32, 0, 0, 32, 32}, 1, {620, 470, 20, 10, 0, 0, 20, 10}},
      // Entirely outside, empty or zero-sized.
      {{640, 0, 32, 32, 0, 0, 32, 32}, 0, {}},
      {{-32, 0, 32, 32, 0, 0, 32, 32}, 0, {}},
      {{0, 0, 32, 32, 32, 0, 32, 32}, 0, {}},
      {{0, 0, 0, 32, 0, 0, 0, 32}, 0, {}},
  };
  for (const ClipRow& r : rows) {
    int v[8];
    std::copy(std::begin(r.in), std::end(r.in), v);
    const int res = DDClipBlt(&BackBuffer, v[0], v[1], v[2], v[3], &cell, v[4], v[5], v[6], v[7]);
    EXPECT_EQ(res, r.result) << r.in[0] << "," << r.in[1] << "," << r.in[4];
    if (res) {
      EXPECT_EQ(std::vector<int>(v, v + 8), std::vector<int>(r.out, r.out + 8)) << r.in[0] << "," << r.in[4];
    }
  }
  // A source wider than the destination at a negative x is cut at the right edge too.
  DDSURFACEDATA wide;
  ASSERT_TRUE(DDCreateSurface(&wide, 2000, 4, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  int x = -10, y = 0, w = 2000, h = 4, sx = 0, sy = 0, sw = 2000, sh = 4;
  ASSERT_EQ(DDClipBlt(&BackBuffer, x, y, w, h, &wide, sx, sy, sw, sh), 1);
  EXPECT_EQ(std::make_tuple(x, w, sx, sw), std::make_tuple(0, 640, 10, 640));
  DDReleaseSurface(&wide);
  DDReleaseSurface(&cell);
}

TEST(ClipBlt, ScaledTablePerBackEnd) {
  // Source 64 wide drawn at half size; the source rectangle starts 16 left of the picture.
  for (int bD3D : {0, 1}) {
    GfxModeScope scope({"M", bD3D, 32, 1});
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA pic;
    ASSERT_TRUE(DDCreateSurface(&pic, 64, 64, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    int x = -8, y = 0, w = 32, h = 32, sx = -16, sy = 0, sw = 64, sh = 64;
    ASSERT_EQ(DDClipBlt(&BackBuffer, x, y, w, h, &pic, sx, sy, sw, sh), 1);
    if (bD3D) {
      // Source clipped to 0..48, w scaled by 48/64; the destination is left to the rasteriser.
      EXPECT_EQ(std::make_tuple(x, w, sx, sw), std::make_tuple(-8, 24, 0, 48));
    } else {
      // Then the destination is clipped too: 8 of 24 pixels left of 0 take 16 source columns.
      EXPECT_EQ(std::make_tuple(x, w, sx, sw), std::make_tuple(0, 16, 16, 32));
    }
    // Mirrored source keeps its direction (Direct3D) after clipping.
    x = 0, w = 32, sx = 80, sw = -64;
    ASSERT_EQ(DDClipBlt(&BackBuffer, x, y, w, h, &pic, sx, sy, sw, sh), 1);
    EXPECT_EQ(std::make_tuple(sx, sw, w), std::make_tuple(64, -48, 24));
    DDReleaseSurface(&pic);
  }
}

}  // namespace
