// Palette index maps in every mode with more than 8 bits: first matching entry, 0 for no match.
#include <gtest/gtest.h>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/pictures/PalIndex.h"

namespace {

// Runs each test once per GfxMode; the scope is opened in the test body, which rewrites all 256
// palette entries, so a changed entry doesn't leak into the next mode.
class PalIndexModes : public testing::TestWithParam<GfxMode> {};

TEST_P(PalIndexModes, EachPixelMapsToTheFirstEntryOfItsColour) {
  const GfxMode& m = GetParam();
  GfxModeScope scope(m);
  ASSERT_TRUE(scope.Ok());
  // Entry 200 repeats entry 20: the map names 20. A colour in no entry maps to 0.
  BasePal[200] = BasePal[20];
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 8, 4, 1, 0, m.bDirect3D ? DTMEMORYTYPE_SYSTEM : DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  // Column x gets index 10 + x, so column 0 expects 10 and column 7 expects 17.
  for (int x = 0; x < 8; ++x) DDFillRect(&sd, x, 0, 1, 4, 10 + x);
  // Row 1 is drawn through index 200, whose colour equals entry 20's, so the lower index must win
  // there.
  DDFillRect(&sd, 0, 1, 8, 1, 200);
  SoftSurface* px = const_cast<SoftSurface*>(PixelsOf(&sd));
  // The stray pixel must equal no stored palette colour, or the 0 expected at (3, 2) would prove
  // nothing; the loop checks this for the current mode.
  const DWORD odd = m.nBpp == 16 ? 0x5555u : 0xFF123457u;
  bool oddIsPalette = false;
  for (int i = 0; i < 256; ++i) oddIsPalette = oddIsPalette || FillValue(&sd, i) == odd;
  ASSERT_FALSE(oddIsPalette);
  px->SetPixel(3, 2, odd);
  BYTE* map = nullptr;
  ASSERT_EQ(DDMakePalIndexMap(map, &sd), 1);
  // Map rows are spaced by the surface pitch in pixels, which padding can make larger than the
  // width of 8.
  const int pitch = px->Pitch() / px->BytesPerPixel();
  EXPECT_EQ(map[0 * pitch + 0], 10);
  EXPECT_EQ(map[3 * pitch + 7], 17);
  EXPECT_EQ(map[1 * pitch + 4], 20);
  EXPECT_EQ(map[2 * pitch + 3], 0);
  // Built again, the old map is replaced.
  DDFillSurface(&sd, 30);
  ASSERT_EQ(DDMakePalIndexMap(map, &sd), 1);
  EXPECT_EQ(map[2 * pitch + 3], 30);
  // The map belongs to the caller, who frees the last one built with delete[].
  delete[] map;
  DDReleaseSurface(&sd);
}

// The lambda drops DD8Full and leaves six modes.
INSTANTIATE_TEST_SUITE_P(DeepModes, PalIndexModes, testing::ValuesIn([] {
                           std::vector<GfxMode> v;
                           for (const GfxMode& m : AllModes())
                             if (m.nBpp != 8) v.push_back(m);
                           return v;
                         }()),
                         ModeName);

TEST(PalIndex, TransparentTexelOfAKeyedSixteenBitTextureIsIndexZero) {
  GfxModeScope scope(AllModes()[2]);  // Direct3D 16 bits
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 4, 4, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  DDFillSurface(&sd, 12);
  // A stored 0 has bits 15 and 13 clear, which the 16-bit test treats as transparent.
  const_cast<SoftSurface*>(PixelsOf(&sd))->SetPixel(1, 1, 0);
  BYTE* map = nullptr;
  ASSERT_EQ(DDMakePalIndexMap(map, &sd), 1);
  const int pitch = PixelsOf(&sd)->Pitch() / 2;
  EXPECT_EQ(map[pitch + 1], 0);
  EXPECT_EQ(map[pitch + 2], 12);
  delete[] map;
  DDReleaseSurface(&sd);
}

}  // namespace
