// Every pixel effect with rectangles partly or wholly outside its surfaces, of no size, or near the
// ends of the int range: it returns, writes nothing outside the destination picture (the memory
// around it in the same block, and past it for the sanitizer build) and never writes its source.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "EffectPictures.h"

namespace {

struct EdgeCase {
  int x, y, w, h, sx, sy;
  bool bOutside;  // nothing of it can reach the destination
};
const EdgeCase kEdges[] = {
    {0, 0, 13, 11, 0, 0, false},
    {-5, -3, 13, 11, 0, 0, false},
    {8, 6, 13, 11, -4, -2, false},
    {-1000, -1000, 5000, 5000, -300, -300, false},
    {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN, false},
    {0, 0, INT_MAX, INT_MAX, INT_MAX, INT_MAX, false},
    {40, 0, 5, 5, 0, 0, true},
    {0, -40, 5, 5, 0, 0, true},
    {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0, true},
    {2, 2, 5, 5, 500, 500, true},  // the source rectangle lies outside the source
    // No size (the lens, which has none, is centred outside the source).
    {3, 3, 0, 0, 500, 500, true},
    {3, 3, 0, 5, 500, 500, true},
    {3, 3, 5, -4, 500, 500, true},
};

// Runs every effect once with the case's rectangle (the lens and the disc centred on it).
void RunEveryEffect(DDSURFACEDATA* dst, DDSURFACEDATA* src, const EdgeCase& c, const BYTE* table,
                    const PALETTEENTRY* pal) {
  const int add[2] = {int(0xFF202020u), 7};
  DDBltQuadSplit(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, 2, 1);
  for (int bColumns : {0, 1}) {
    DDBltStripe(dst, c.x, c.y, c.w, c.h, 3, 2, src, c.sx, c.sy, 1, bColumns);
    DDBltWave(dst, c.x, c.y, c.w, c.h, 1, 4.0, 10, 2, src, c.sx, c.sy, 1, bColumns);
    DDBltRotateDepth(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, src, c.sx, c.sy, 9, 7, 1, 5, bColumns);
  }
  for (int band : {1, 3}) DDBltCircle(dst, c.x, c.y, c.w, c.h, 6, band, src, c.sx, c.sy, 1);
  DDBltRotate(dst, c.x, c.y, c.w, c.h, 4, 3, 37, src, c.sx, c.sy, 1);
  DDBltLens(dst, c.x, c.y, 6, 3, src, c.sx, c.sy, 1, 0, add);
  DDBltTranslucent(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, 1, table, 100);
  DDBltColorChange(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, 1, pal, table, 200, 3, add);
  DDBltBlur(dst, c.x, c.y, c.w, c.h, 2, 1, src, c.sx, c.sy, 1, add);
  DDBltMosaic(dst, c.x, c.y, c.w, c.h, 3, src, c.sx, c.sy, 1, add);
  if (c.bOutside) return;
  // Sizes at the ends of the range: radii, cells, bands.
  DDBltCircle(dst, c.x, c.y, INT_MAX, INT_MAX, INT_MAX, 1, src, c.sx, c.sy, 0);
  DDBltCircle(dst, c.x, c.y, INT_MAX, INT_MAX, INT_MAX, INT_MAX, src, c.sx, c.sy, 0);
  DDBltLens(dst, c.x, c.y, INT_MAX, INT_MAX, src, c.sx, c.sy, 0, 0, nullptr);
  DDBltBlur(dst, c.x, c.y, c.w, c.h, INT_MAX, INT_MAX, src, c.sx, c.sy, 0, nullptr);
  DDBltMosaic(dst, c.x, c.y, c.w, c.h, INT_MAX, src, c.sx, c.sy, 0, nullptr);
  DDBltStripe(dst, c.x, c.y, c.w, c.h, INT_MAX, INT_MIN, src, c.sx, c.sy, 0, 1);
  DDBltWave(dst, c.x, c.y, c.w, c.h, INT_MAX, 1e300, INT_MAX, INT_MAX, src, c.sx, c.sy, 0, 1);
  DDBltRotateDepth(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, src, c.sx, c.sy, INT_MAX, INT_MAX, 0, INT_MIN, 0);
}

// The bytes of a surface's pixel block, and which of them lie outside its picture.
struct Block {
  std::vector<BYTE> bytes;
  std::vector<bool> outside;
  explicit Block(DDSURFACEDATA* sd) {
    SurfaceLock lock;
    lock.Lock(sd);
    if (!lock.m_lpBits) return;
    const SoftSurface& s = lock.Pixels();
    bytes.assign(s.Bits(), s.Bits() + s.SizeBytes());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const int y = int(i / s.Pitch()), x = int(i % s.Pitch()) / s.BytesPerPixel();
      outside.push_back(x >= sd->nWidth || y >= sd->nHeight);
    }
  }
};

// Marks every byte around the picture in its block, so a write there shows.
void MarkSurroundings(DDSURFACEDATA* sd) {
  const Block b(sd);
  SurfaceLock lock;
  lock.Lock(sd);
  ASSERT_NE(lock.m_lpBits, nullptr);
  for (std::size_t i = 0; i < b.bytes.size(); ++i)
    if (b.outside[i]) lock.Pixels().Bits()[i] = 0xA5;
}

struct EdgeMode {
  GfxMode mode;
  bool bPow2;  // textures larger than their pictures
};
std::string EdgeModeName(const testing::TestParamInfo<EdgeMode>& info) {
  return std::string(info.param.mode.name) + (info.param.bPow2 ? "Pow2" : "");
}
std::vector<EdgeMode> EdgeModes() {
  std::vector<EdgeMode> modes;
  for (const GfxMode& m : AllModes()) {
    modes.push_back({m, false});
    if (m.bDirect3D) modes.push_back({m, true});
  }
  modes.push_back({{"DD24Full", 0, 24, 0}, false});
  return modes;
}

class EffectEdges : public testing::TestWithParam<EdgeMode> {};

TEST_P(EffectEdges, EveryEffectStaysInsideBothSurfaces) {
  DDDEVICECAPS caps;
  caps.bPow2 = GetParam().bPow2;
  GfxModeScope scope(GetParam().mode, caps);
  ASSERT_TRUE(scope.Ok());
  std::vector<BYTE> table(65536);
  for (int i = 0; i < 65536; ++i) table[i] = BYTE(i * 7 + (i >> 8));
  PALETTEENTRY pal[256];
  for (int i = 0; i < 256; ++i) pal[i] = TestPaletteEntry(GetParam().mode, i);
  // Odd sizes leave room in each row; system memory makes Direct3D compute every pixel.
  DDSURFACEDATA src, dst, target;
  ASSERT_TRUE(DDCreateSurface(&src, 9, 7, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  ASSERT_TRUE(DDCreateSurface(&dst, 13, 11, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  ASSERT_TRUE(DDCreateSurface(&target, 13, 11, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  for (int y = 0; y < 7; ++y) DDFillRect(&src, 0, y, 9, 1, y == 3 ? 0 : 20 + y);
  MarkSurroundings(&src);
  const Block srcBefore(&src);
  for (const EdgeCase& c : kEdges) {
    DDFillSurface(&dst, 3);
    MarkSurroundings(&dst);
    const Block before(&dst);
    RunEveryEffect(&dst, &src, c, table.data(), pal);
    // A render target as destination: quads and blits on both back ends.
    RunEveryEffect(&target, &src, c, table.data(), pal);
    const Block after(&dst);
    ASSERT_EQ(after.bytes.size(), before.bytes.size());
    for (std::size_t i = 0; i < after.bytes.size(); ++i) {
      if (!c.bOutside && !before.outside[i]) continue;
      ASSERT_EQ(after.bytes[i], before.bytes[i]) << "case x " << c.x << " y " << c.y << " byte " << i;
    }
    ASSERT_EQ(Block(&src).bytes, srcBefore.bytes) << "case x " << c.x << " y " << c.y;
  }
  for (DDSURFACEDATA* sd : {&src, &dst, &target}) DDReleaseSurface(sd);
}

INSTANTIATE_TEST_SUITE_P(Modes, EffectEdges, testing::ValuesIn(EdgeModes()), EdgeModeName);

// Null surfaces and a released one draw nothing and do not fail.
TEST(EffectEdges, NullAndReleasedSurfacesDrawNothing) {
  for (const GfxMode& m : AllModes()) {
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA gone, dst;
    ASSERT_TRUE(DDCreateSurface(&gone, 8, 8, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    ASSERT_TRUE(DDCreateSurface(&dst, 8, 8, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDReleaseSurface(&gone);
    DDFillSurface(&dst, 3);
    const Block before(&dst);
    const BYTE table[65536] = {};
    const EdgeCase c{0, 0, 8, 8, 0, 0, false};
    for (DDSURFACEDATA* src : {static_cast<DDSURFACEDATA*>(nullptr), &gone}) {
      RunEveryEffect(&dst, src, c, table, BasePal);
      RunEveryEffect(nullptr, src, c, table, BasePal);
      RunEveryEffect(src, &dst, c, table, BasePal);
    }
    EXPECT_EQ(Block(&dst).bytes, before.bytes) << m.name;
    DDReleaseSurface(&dst);
  }
}

}  // namespace
