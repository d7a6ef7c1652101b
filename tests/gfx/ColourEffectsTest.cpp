// Translucency, colour change, blur and mosaic: the stored pixel each operation makes from a pair
// of source pixels over a destination pixel, per drawing mode, and the Direct3D quad forms.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "EffectPictures.h"

namespace {

enum class Op { Half, Change1, Change2, Change1Add, Blur, Mosaic };

// Two source pixels side by side over a destination of two equal pixels; the result is the
// destination's second pixel (the mosaic: its first, the cell being the pair).
struct ColourRow {
  const char* mode;
  Op op;
  bool bToBackBuffer;  // the destination is the (full-screen) back buffer
  DWORD s0, s1, d, expected;
};

// 8 bits: the blend table's entry s + 256 d is s + 2 d; the colour change goes toward index 200.
// 16 bits DirectDraw is 5-6-5; Direct3D textures are A1R5G5B5, its full-screen back buffer 5-6-5.
// Palette colour 200 is white: (31, 63, 31) raw at 16 bits, (255, 255, 255) otherwise.
const ColourRow kColours[] = {
    {"DD8Full", Op::Half, false, 1, 7, 9, 25},
    {"DD8Full", Op::Half, false, 1, 7, 0, 7},       // over index 0: the source itself
    {"DD8Full", Op::Change2, false, 1, 7, 9, 116},  // 7 -> 214 -> 628 mod 256
    {"DD8Full", Op::Mosaic, false, 7, 8, 9, 7},
    // Halves of the 8-bit expansions: (255 + 0) / 2 = 127 -> 15; 127 -> 31 of 63; (82 + 172) / 2 -> 15.
    {"DD16Full", Op::Half, false, 0, 0xF80A, 0x07F5, 0x7BEF},
    // Black toward white: 127 then 191 in 8 bits, narrowed to 23, 47, 23.
    {"DD16Full", Op::Change2, false, 0, 0x0000, 0x1234, 0xBDF7},
    {"DD16Full", Op::Change1, false, 0, 0x0000, 0x1234, 0x7BEF},
    {"DD16Full", Op::Blur, false, 0xF80A, 0x07F5, 0x1234, 0x7BEF},
    // A cell of (16, 30, 16) twice comes back one step lower: 131 -> 15, 121 -> 29.
    {"DD16Full", Op::Mosaic, false, 0x83D0, 0x83D0, 0x1234, 0x7BAF},
    // 32 bits DirectDraw: byte 3 of the destination stays.
    {"DD32Full", Op::Half, false, 0, 0x102030, 0xAB304051, 0xAB203040},
    {"DD32Full", Op::Change2, false, 0, 0x000000, 0xCD000000, 0xCDBFBFBF},
    {"DD32Full", Op::Change1, false, 0, 0x000000, 0xCD000000, 0xCD7F7F7F},
    {"DD32Full", Op::Blur, false, 0x102030, 0x305070, 0xAB000000, 0xAB203850},
    {"DD32Full", Op::Mosaic, false, 0x102030, 0x305071, 0xAB000000, 0xAB203850},
    {"DD32Window", Op::Half, false, 0, 0x102030, 0x304051, 0x203040},
    // Direct3D 16 bits into a texture: channel halves, alpha bit set.
    {"D3D16Full", Op::Half, false, 0, 0xFC0A, 0x83F5, 0xBDEF},
    {"D3D16Full", Op::Change1, false, 0, 0x8000, 0x8000, 0xBDEF},
    // (1 - f) * 31 with f = 64 / 255 in single precision is 23.2.
    {"D3D16Full", Op::Change2, false, 0, 0x8000, 0x8000, 0xDEF7},
    {"D3D16Full", Op::Blur, false, 0xFC0A, 0x83F5, 0x8000, 0xBDEF},
    {"D3D16Full", Op::Mosaic, false, 0xFC0A, 0x83F5, 0x8000, 0xFC0A},
    // Into the full-screen 5-6-5 back buffer: source green doubled; no alpha.
    {"D3D16Full", Op::Half, true, 0, 0xFC0A, 0x07F5, 0x7BEF},
    {"D3D16Full", Op::Change1, true, 0, 0x8000, 0x0000, 0x7BEF},      // green: 0 + 31, unhalved
    {"D3D16Full", Op::Change2, true, 0, 0x8000, 0x0000, 0xBDD7},      // green 23 doubled
    {"D3D16Full", Op::Blur, true, 0xFC0A, 0x83F5, 0x0000, 0x7BCF},    // (15, 15 * 2, 15)
    {"D3D16Full", Op::Mosaic, true, 0xFC0A, 0x83F5, 0x0000, 0xF80A},  // (31, 0, 10)
    // Direct3D 32 bits: alpha 255.
    {"D3D32Window", Op::Half, false, 0, 0xFF102030, 0x00304051, 0xFF203040},
    // (1 - f) * 255 with f = 64 / 255 in single precision is 191.0.
    {"D3D32Window", Op::Change2, false, 0, 0xFF000000, 0x00000000, 0xFFBFBFBF},
    {"D3D32Window", Op::Change1Add, false, 0, 0xFF000000, 0x00000000, 0xFF878787},  // (16 + 255) / 2
    {"D3D32Window", Op::Blur, false, 0xFF102030, 0xFF305070, 0, 0xFF203850},
    {"D3D32Window", Op::Mosaic, false, 0x80102030, 0xFF305070, 0, 0xFF102030},
    {"D3D32Full", Op::Half, true, 0, 0xFF102030, 0xFF304051, 0xFF203040},
};

const GfxMode& ModeNamed(const std::string& name) {
  for (const GfxMode& m : AllModes())
    if (name == m.name) return m;
  throw std::runtime_error(name);
}

// The 8-bit blend table of these tests and the palette with white at index 200.
struct ColourTables {
  BYTE blend[65536];
  PALETTEENTRY pal[256];
  explicit ColourTables(const GfxMode& m) {
    for (int i = 0; i < 65536; ++i) blend[i] = BYTE((i & 255) + 2 * (i >> 8));
    for (int i = 0; i < 256; ++i) pal[i] = TestPaletteEntry(m, i);
    pal[200] = !m.bDirect3D && m.nBpp == 16 ? PALETTEENTRY{31, 63, 31, 0} : PALETTEENTRY{255, 255, 255, 0};
  }
};

void ApplyOp(Op op, DDSURFACEDATA* dst, DDSURFACEDATA* src, int flags, const ColourTables& t) {
  const int add[2] = {int(0xFF101010u), 7};
  switch (op) {
    case Op::Half: DDBltHalf(dst, 0, 0, 2, 1, src, 0, 0, flags, t.blend); break;
    case Op::Change1: DDBltColorChange(dst, 0, 0, 2, 1, src, 0, 0, flags, t.pal, t.blend, 200, 1, nullptr); break;
    case Op::Change2: DDBltColorChange(dst, 0, 0, 2, 1, src, 0, 0, flags, t.pal, t.blend, 200, 2, nullptr); break;
    case Op::Change1Add: DDBltColorChange(dst, 0, 0, 2, 1, src, 0, 0, flags, t.pal, t.blend, 200, 1, add); break;
    case Op::Blur: DDBltBlur(dst, 0, 0, 2, 1, 1, 1, src, 0, 0, flags, nullptr); break;
    case Op::Mosaic: DDBltMosaic(dst, 0, 0, 2, 1, 2, src, 0, 0, flags, nullptr); break;
  }
}

TEST(ColourPixels, EachOperationMakesItsPixelInEveryMode) {
  for (const ColourRow& r : kColours) {
    const GfxMode& m = ModeNamed(r.mode);
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok());
    const ColourTables tables(m);
    SystemPair p(2, 1);
    ASSERT_TRUE(p.Ok());
    DDSURFACEDATA* dst = r.bToBackBuffer ? &BackBuffer : &p.dst;
    SetRow(&p.src, {r.s0, r.s1});
    SetRow(dst, {r.d, r.d});
    ApplyOp(r.op, dst, &p.src, 0, tables);
    const int at = r.op == Op::Mosaic ? 0 : 1;
    EXPECT_EQ(PixelAt(dst, at, 0), r.expected)
        << r.mode << " operation " << int(r.op) << (r.bToBackBuffer ? " to the back buffer" : "") << std::hex << " got "
        << PixelAt(dst, at, 0);
  }
}

// The transparent source pixel of each mode (the 8-bit translucent blit tests index 0).
DWORD TransparentPixel(const GfxMode& m) {
  if (m.bDirect3D) return m.nBpp == 16 ? 0x5F1F : 0x00FFFFFF;  // bits 15 and 13 clear; alpha 0
  return dwColorKey;
}

class ColourModes : public testing::TestWithParam<GfxMode> {};

TEST_P(ColourModes, TransparentSourcePixelsLeaveTheDestinationWithTheColourKey) {
  const GfxMode& m = GetParam();
  GfxModeScope scope(m);
  ASSERT_TRUE(scope.Ok());
  const ColourTables tables(m);
  SystemPair p(2, 1);
  ASSERT_TRUE(p.Ok());
  for (Op op : {Op::Half, Op::Change1, Op::Change2, Op::Blur, Op::Mosaic}) {
    if (m.nBpp == 8 && op == Op::Blur) continue;  // no 8-bit blur
    const DWORD clear = op == Op::Half && m.nBpp == 8 ? 0 : TransparentPixel(m);
    const DWORD before = m.nBpp == 8 ? 0x34 : 0x1234;
    SetRow(&p.src, {clear, clear});
    SetRow(&p.dst, {before, before});
    ApplyOp(op, &p.dst, &p.src, DDBLT_COLORKEY, tables);
    EXPECT_EQ(PixelAt(&p.dst, 0, 0), before) << int(op);
    EXPECT_EQ(PixelAt(&p.dst, 1, 0), before) << int(op);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ColourModes, testing::ValuesIn(AllModes()), ModeName);

// Translucency along a row long enough to be mixed several pixels at a time: source, destination
// and the result, per 32-bit mode, with and without the colour key.
struct HalfRowCase {
  const char* mode;
  int flags;
  DWORD s[7], d[7], expected[7];
};
const HalfRowCase kHalfRows[] = {
    // DirectDraw: a key destination takes the source's colour, a key source is skipped with the
    // colour key flag only; byte 3 of the destination stays.
    {"DD32Window",
     1,
     {0x102030, 0xFF00FF, 0x000000, 0xFFFFFF, 0x102030, 0xFF00FF, 0x808080},
     {0xAB304051, 0x11223344, 0x12FF00FF, 0x00000000, 0xFF00FF, 0x11000000, 0x00010101},
     {0xAB203040, 0x11223344, 0x12000000, 0x007F7F7F, 0x102030, 0x11000000, 0x00404040}},
    {"DD32Window",
     0,
     {0x102030, 0xFF00FF, 0x000000, 0xFFFFFF, 0x102030, 0xFF00FF, 0x808080},
     {0xAB304051, 0x11223344, 0x12FF00FF, 0x00000000, 0xFF00FF, 0x11000000, 0x00010101},
     {0xAB203040, 0x119019A1, 0x12000000, 0x007F7F7F, 0x102030, 0x117F007F, 0x00404040}},
    // Direct3D: alpha 0 is transparent with the colour key flag; the result is opaque.
    {"D3D32Window",
     1,
     {0xFF102030, 0x00FFFFFF, 0x80000000, 0x01FFFFFF, 0xFF102030, 0x00123456, 0xFF808080},
     {0x00304051, 0x11223344, 0xFFFFFFFF, 0x00000000, 0x00000000, 0x77777777, 0x00010101},
     {0xFF203040, 0x11223344, 0xFF7F7F7F, 0xFF7F7F7F, 0xFF081018, 0x77777777, 0xFF404040}},
};

TEST(ColourPixels, TranslucentRowsMixEveryPixelAsOnePixelAlone) {
  for (const HalfRowCase& c : kHalfRows) {
    GfxModeScope scope(ModeNamed(c.mode));
    ASSERT_TRUE(scope.Ok());
    SystemPair p(7, 1);
    ASSERT_TRUE(p.Ok());
    SetRow(&p.src, c.s);
    SetRow(&p.dst, c.d);
    DDBltHalf(&p.dst, 0, 0, 7, 1, &p.src, 0, 0, c.flags, nullptr);
    const Snapshot out(&p.dst);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(out.At(i, 0), c.expected[i]) << c.mode << " flags " << c.flags << " pixel " << i;
  }
}

TEST(ColourPixels, DirectDrawMosaicAveragesWideCellsAndKeepsByteThree) {
  GfxModeScope scope({"DD32", 0, 32, 1});
  ASSERT_TRUE(scope.Ok());
  SystemPair p(10, 2);
  ASSERT_TRUE(p.Ok());
  {
    SurfaceLock ls, ld;
    ls.Lock(&p.src);
    ld.Lock(&p.dst);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 10; ++x) {
        ls.Pixels().SetPixel(x, y, DWORD(x * 20) << 16 | DWORD(y * 100) << 8 | DWORD(x + y));
        ld.Pixels().SetPixel(x, y, 0x5A000000);
      }
  }
  // Cells of 9: columns 0..8, then column 9 alone (cut at the rectangle's edge); rows 0..1.
  DDBltMosaic(&p.dst, 0, 0, 10, 2, 9, &p.src, 0, 0, 0, nullptr);
  // Cell 0: columns 0..8: red (0 + 20 + ... + 160) * 2 / 18 = 80, green 50, blue (36 + 45) / 18 = 4.
  // Cell 1: column 9: red 180, green 50, blue (9 + 10) / 2 = 9.
  const Snapshot out(&p.dst);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 9; ++x) EXPECT_EQ(out.At(x, y), 0x5A503204u) << x << "," << y;
    EXPECT_EQ(out.At(9, y), 0x5AB43209u) << y;
  }
}

TEST(ColourPixels, BlurAveragesTheTwoByTwoWindowUpAndLeftAndSkipsClearNeighbours) {
  GfxModeScope scope({"D3D32", 1, 32, 1});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA src, dst;
  MakePosPicture(src, 4, 4, DTMEMORYTYPE_SYSTEM);
  MakeEmptyTarget(dst, 4, 4, DTMEMORYTYPE_SYSTEM);
  PaintSurface(&src, [](int x, int y) { return DWORD(x * 40 + y * 4); });
  EXPECT_TRUE(DDBltBlur(&dst, 0, 0, 4, 4, 1, 1, &src, 0, 0, 0, nullptr));
  // (2, 2): (2,2) (1,2) (2,1) (1,1) -> (88 + 48 + 84 + 44) / 4 = 66; (0, 0) has only itself.
  EXPECT_EQ(PixelAt(&dst, 2, 2), 0xFF000000u | 66);
  EXPECT_EQ(PixelAt(&dst, 0, 0), 0xFF000000u);
  EXPECT_EQ(PixelAt(&dst, 3, 0), 0xFF000000u | (80 + 120) / 2);
  // A clear upper-left neighbour is left out of the average.
  {
    SurfaceLock lock;
    lock.Lock(&src);
    lock.Pixels().SetPixel(1, 1, 44);  // alpha 0
  }
  DDBltBlur(&dst, 0, 0, 4, 4, 1, 1, &src, 0, 0, DDBLT_COLORKEY, nullptr);
  EXPECT_EQ(PixelAt(&dst, 2, 2), 0xFF000000u | (88 + 48 + 84) / 3);
  // A radius of 0 draws nothing.
  PaintSurface(&dst, [](int, int) { return kNoPos; });
  EXPECT_FALSE(DDBltBlur(&dst, 0, 0, 4, 4, 0, 1, &src, 0, 0, 0, nullptr));
  EXPECT_FALSE(DDBltBlur(&dst, 0, 0, 4, 4, 1, 0, &src, 0, 0, 0, nullptr));
  EXPECT_EQ(PosAt(&dst, 2, 2), kNoPos);
  DDReleaseSurface(&src);
  DDReleaseSurface(&dst);
}

TEST(ColourPixels, SixteenBitBlurOfAWindowBeyondSixteenBitSumsAveragesExactly) {
  GfxModeScope scope({"D3D16", 1, 16, 0});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA src, dst;
  ASSERT_TRUE(DDCreateSurface(&src, 100, 100, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  ASSERT_TRUE(DDCreateSurface(&dst, 100, 100, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  {
    SurfaceLock lock;
    lock.Lock(&src);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) lock.Pixels().SetPixel(x, y, 0x8000 | 31 << 10 | (x % 2 ? 31 : 0) << 5 | 30);
  }
  // 100 x 100 samples: the red sum 310000 would wrap in 16 bits.
  DDBltBlur(&dst, 0, 0, 100, 100, 100, 100, &src, 0, 0, 0, nullptr);
  EXPECT_EQ(PixelAt(&dst, 50, 50), DWORD(0x8000 | 31 << 10 | 15 << 5 | 30));
  DDReleaseSurface(&src);
  DDReleaseSurface(&dst);
}

TEST(ColourPixels, ThirtyTwoBitBlurOfAWindowOfManySamplesAveragesExactly) {
  GfxModeScope scope({"D3D32", 1, 32, 1});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA src, dst;
  MakeEmptyTarget(src, 120, 120, DTMEMORYTYPE_SYSTEM);
  MakeEmptyTarget(dst, 120, 120, DTMEMORYTYPE_SYSTEM);
  PaintSurface(&src, [](int x, int) { return x % 2 ? 0xFFFFFFu : 0xFF00FFu; });
  // Windows of up to 100 x 100 samples: sums of 2.55 million per channel.
  EXPECT_TRUE(DDBltBlur(&dst, 0, 0, 120, 120, 50, 50, &src, 0, 0, 0, nullptr));
  EXPECT_EQ(PixelAt(&dst, 60, 60), 0xFFFF7FFFu);
  EXPECT_EQ(PixelAt(&dst, 119, 119), 0xFFFF82FFu);  // columns 69..119: 26 of 51 green
  DDReleaseSurface(&src);
  DDReleaseSurface(&dst);
}

TEST(ColourPixels, MosaicFillsEachCellFromItsCornerAndCutsTheLastCell) {
  GfxModeScope scope({"D3D32", 1, 32, 1});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA src, dst;
  MakePosPicture(src, 10, 10, DTMEMORYTYPE_SYSTEM);
  MakeEmptyTarget(dst, 12, 12, DTMEMORYTYPE_SYSTEM);
  EXPECT_TRUE(DDBltMosaic(&dst, 1, 1, 7, 5, 3, &src, 2, 2, 0, nullptr));
  const Snapshot s(&dst);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 1 && x < 8 && y >= 1 && y < 6;
      const DWORD want = inside ? PosCode(2 + (x - 1) / 3 * 3, 2 + (y - 1) / 3 * 3) : kNoPos;
      ASSERT_EQ(s.Pos(x, y), want) << x << "," << y;
    }
  // A cell of 0 draws nothing, nor does a negative one.
  for (int cell : {0, -2}) EXPECT_FALSE(DDBltMosaic(&dst, 0, 0, 7, 5, cell, &src, 0, 0, 0, nullptr));
  DDReleaseSurface(&src);
  DDReleaseSurface(&dst);
}

TEST(ColourQuads, TranslucentQuadBlendsByLevelAndColourChangeQuadByItsFactor) {
  GfxModeScope scope({"D3D32", 1, 32, 1});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA src, dst;
  ASSERT_TRUE(DDCreateSurface(&src, 4, 4, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  ASSERT_TRUE(DDCreateSurface(&dst, 4, 4, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  PaintSurface(&src, [](int, int) { return DWORD(0x000000); });
  // Level 0 draws the source opaque, 255 leaves the destination; the pixel forms ignore the level.
  const struct {
    int nLevel;
    DWORD expected;
  } levels[] = {{0, 0xFF000000}, {255, 0xFFC8C8C8}, {128, 0xBF646464}};  // alpha is blended as well
  for (const auto& l : levels) {
    PaintSurface(&dst, [](int, int) { return DWORD(0xC8C8C8); });
    EXPECT_TRUE(DDBltTranslucent(&dst, 0, 0, 4, 4, &src, 0, 0, 0, nullptr, l.nLevel));
    EXPECT_EQ(PixelAt(&dst, 2, 2), l.expected) << l.nLevel;
  }
  // Black toward white at level 2: the quad keeps 80 / 255 of the picture (175), the pixel form 64.
  PALETTEENTRY pal[256] = {};
  pal[9] = PALETTEENTRY{255, 255, 255, 0};
  EXPECT_TRUE(DDBltColorChange(&dst, 0, 0, 4, 4, &src, 0, 0, 0, pal, nullptr, 9, 2, nullptr));
  EXPECT_EQ(PixelAt(&dst, 1, 1), 0xFFAFAFAFu);
  // Level 0 and colours outside the palette draw nothing.
  PaintSurface(&dst, [](int, int) { return kNoPos; });
  EXPECT_FALSE(DDBltColorChange(&dst, 0, 0, 4, 4, &src, 0, 0, 0, pal, nullptr, 9, 0, nullptr));
  EXPECT_FALSE(DDBltColorChange(&dst, 0, 0, 4, 4, &src, 0, 0, 0, pal, nullptr, 256, 2, nullptr));
  EXPECT_FALSE(DDBltColorChange(&dst, 0, 0, 4, 4, &src, 0, 0, 0, pal, nullptr, -1, 2, nullptr));
  EXPECT_EQ(PosAt(&dst, 1, 1), kNoPos);
  DDReleaseSurface(&src);
  DDReleaseSurface(&dst);
}

}  // namespace
