// Palette colours as pixel values per mode, the 565 / 555 packings and the transparent colour.
#include <gtest/gtest.h>

#include "GfxMode.h"
#include "gfx/DD.h"

namespace {

struct PalRow {
  GfxMode mode;
  PALETTEENTRY entry7;
  DWORD index0, index7, index300;
};

class PalNumModes : public testing::TestWithParam<PalRow> {};

TEST_P(PalNumModes, IndexToPixelValue) {
  const PalRow& row = GetParam();
  GfxModeScope scope(row.mode);
  ASSERT_TRUE(scope.Ok());
  BasePal[0] = PALETTEENTRY{1, 2, 3, 0};
  BasePal[7] = row.entry7;
  EXPECT_EQ(PalNumToRGB(0), row.index0);
  EXPECT_EQ(PalNumToRGB(7), row.index7);
  EXPECT_EQ(PalNumToRGB(300), row.index300);
}

INSTANTIATE_TEST_SUITE_P(Modes, PalNumModes,
                         testing::Values(
                             // Direct3D: index 0 is the transparent texel whatever entry 0 holds; others opaque ARGB.
                             PalRow{{"D3D32", 1, 32, 1}, {0x12, 0x34, 0x56, 0}, 0, 0xFF123456, 0},
                             PalRow{{"D3D16", 1, 16, 0}, {0x12, 0x34, 0x56, 0}, 0, 0xFF123456, 0},
                             // DirectDraw gives entry 0's colour; 16 bits packs raw channels into 5-6-5.
                             PalRow{{"DD32", 0, 32, 1}, {0x12, 0x34, 0x56, 0}, 0x010203, 0x123456, 0},
                             PalRow{{"DD16", 0, 16, 0}, {31, 63, 31, 0}, (1 << 11) | (2 << 5) | 3, 0xFFFF, 0},
                             PalRow{{"DD8", 0, 8, 0}, {9, 9, 9, 0}, 0, 7, 0}),
                         [](const testing::TestParamInfo<PalRow>& info) { return std::string(info.param.mode.name); });

TEST(Palette, PackingOfThe16BitFormats) {
  // 5-6-5 and 1-5-5-5 packings of the conversions every path shares.
  EXPECT_EQ(ARGBToPixel(D3DFMT_R5G6B5, 0xFFFFFFFF), 0xFFFFu);
  EXPECT_EQ(ARGBToPixel(D3DFMT_R5G6B5, 0xFF00FF00), 0x07E0u);
  EXPECT_EQ(ARGBToPixel(D3DFMT_A1R5G5B5, 0xFFFF0000), 0xFC00u);
  EXPECT_EQ(ARGBToPixel(D3DFMT_A1R5G5B5, 0x7F0000FF), 0x001Fu);  // alpha below half clears the bit
  EXPECT_EQ(PixelToARGB(D3DFMT_A1R5G5B5, 0xC210), 0xFF848484u);  // 5-bit 16 widens to 132
  EXPECT_EQ(PixelToARGB(D3DFMT_R5G6B5, 0x07E0), 0xFF00FF00u);
  EXPECT_EQ(PixelToARGB(D3DFMT_A1R5G5B5, 0x7FFF), 0x00FFFFFFu);
}

TEST(Palette, TransparentColourPerMode) {
  {
    GfxModeScope scope({"D3D32", 1, 32, 1});
    ASSERT_TRUE(scope.Ok());
    DDSetTransmit(0x11, 0x22, 0x33);
    EXPECT_EQ(lpDTCon->dwTransmitClear, 0u);
    EXPECT_EQ(lpDTCon->dwTransmitOpaque, 0xFF112233u);
    EXPECT_EQ(dwColorKey, 0u);
  }
  {
    // At 16 bits the arguments are 5-bit channels; the opaque key is packed with its alpha bit.
    GfxModeScope scope({"D3D16", 1, 16, 0});
    ASSERT_TRUE(scope.Ok());
    dwColorKey = 0x1234;
    DDSetTransmit(31, 0, 31);
    EXPECT_EQ(lpDTCon->wTransmitOpaque_16, 0xFC1Fu);
    EXPECT_EQ(lpDTCon->wTransmit_16, 0u);
    EXPECT_EQ(dwColorKey, 0x1234u);
  }
  {
    GfxModeScope scope({"DD16", 0, 16, 0});
    ASSERT_TRUE(scope.Ok());
    DDSetTransmit(255, 0, 255);
    EXPECT_EQ(dwColorKey, 0xF81Fu);
    DDSetTransmit(255, 255, 255);
    EXPECT_EQ(dwColorKey, 0xFFFFu);
  }
  {
    GfxModeScope scope({"DD32", 0, 32, 0});
    ASSERT_TRUE(scope.Ok());
    DDSetTransmit(1, 2, 3);
    EXPECT_EQ(dwColorKey, 0x010203u);
    EXPECT_EQ(lpDDCon->rgbTransmit.rgbtRed, 1);
    EXPECT_EQ(lpDDCon->rgbTransmit.rgbtBlue, 3);
  }
  {
    // At 8 bits the key stays index 0.
    GfxModeScope scope({"DD8", 0, 8, 0});
    ASSERT_TRUE(scope.Ok());
    DDSetTransmit(1, 2, 3);
    EXPECT_EQ(dwColorKey, 0u);
  }
}

TEST(Palette, DirectDraw16PacksWithTheScreenMasks) {
  GfxModeScope scope({"DD16", 0, 16, 0});
  ASSERT_TRUE(scope.Ok());
  EXPECT_EQ(DDPalToRGB16(PALETTEENTRY{31, 63, 31, 0}), 0xFFFFu);
  EXPECT_EQ(DDPalToRGB16(PALETTEENTRY{1, 1, 1, 0}), 0x0821u);
  // Channels beyond the field are masked, not scaled.
  EXPECT_EQ(DDPalToRGB16(PALETTEENTRY{32, 64, 32, 0}), 0u);
}

}  // namespace
