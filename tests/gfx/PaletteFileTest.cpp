// Palettes and the transparent colour read from pictures, and the surface table loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/pictures/BitmapWrite.h"
#include "platform/dialogs/MessageBox.h"
#include "support/ScratchDir.h"
#include "support/ShownBoxes.h"

namespace {

// A 16 x 24 picture; the colour block (rows 8 to 23) shows entry i of the table at block place
// 255 - i. Rows 0 to 7 show entry `corner`.
BitmapImage PalettePicture(const std::vector<DWORD>& table, int corner) {
  BitmapImage img;
  img.nWidth = 16;
  img.nHeight = 24;
  img.nBitCount = 8;
  img.vecPalette = table;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 16; ++x) {
      const int index = y < 8 ? corner : 255 - ((y - 8) * 16 + x);
      img.vecIndex.push_back(BYTE(index));
      img.vecPixel.push_back(0xFF000000u | table[static_cast<std::size_t>(index)]);
    }
  return img;
}

std::vector<DWORD> Table() {
  std::vector<DWORD> t;
  for (DWORD i = 0; i < 256; ++i) t.push_back(i << 16 | ((i * 2) & 0xFF) << 8 | ((i * 3) & 0xFF));
  return t;
}

void Write(const std::string& path, const BitmapImage& img, int bitCount) {
  std::vector<BYTE> bytes;
  ASSERT_TRUE(WriteBmp(img, bitCount, false, bytes));
  ScratchDir::Write(path, std::string(bytes.begin(), bytes.end()));
}

PALETTEENTRY Entry(DWORD rgb, BYTE flags) { return PALETTEENTRY{BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb), flags}; }
bool Same(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue && a.peFlags == b.peFlags;
}

TEST(PaletteFile, TableAndColourBlockPerMode) {
  ScratchDir dir;
  const std::vector<DWORD> table = Table();
  Write("bmp/plt/Palette.bmp", PalettePicture(table, 3), 8);
  Write("bmp/plt/True.bmp", PalettePicture(table, 3), 24);
  PALETTEENTRY pal[256];
  {
    // Direct3D: the colour table first, then the pixels of the block replace it.
    GfxModeScope scope({"D3D32", 1, 32, 1});
    ASSERT_TRUE(scope.Ok());
    ASSERT_TRUE(DDLoadPaletteFromFile(pal, "bmp\\plt\\Palette.bmp"));
    for (int i : {0, 1, 100, 255}) EXPECT_TRUE(Same(pal[i], Entry(table[255 - i], 255))) << i;
  }
  {
    // DirectDraw at 8 bits: only the table, with the reserved and explicit flags; it is shown.
    GfxModeScope scope({"DD8", 0, 8, 0});
    ASSERT_TRUE(scope.Ok());
    ASSERT_TRUE(DDLoadPaletteFromFile(pal, "bmp\\plt\\Palette.bmp"));
    EXPECT_TRUE(Same(pal[9], Entry(table[9], PC_EXPLICIT)));
    EXPECT_TRUE(Same(pal[10], Entry(table[10], PC_RESERVED)));
    EXPECT_TRUE(Same(pal[246], Entry(table[246], PC_EXPLICIT)));
    EXPECT_TRUE(Same(lpDDPalette->entries[100], pal[100]));
  }
  {
    // DirectDraw at 32 bits: the block's pixels as they are.
    GfxModeScope scope({"DD32", 0, 32, 1});
    ASSERT_TRUE(scope.Ok());
    ASSERT_TRUE(DDLoadPaletteFromFile(pal, "bmp\\plt\\True.bmp"));
    EXPECT_EQ(pal[0].peRed, BYTE(table[255] >> 16));
    EXPECT_EQ(pal[0].peBlue, BYTE(table[255]));
  }
  {
    // DirectDraw at 16 bits: the raw 5-6-5 fields of the pixels, unscaled.
    GfxModeScope scope({"DD16", 0, 16, 0});
    ASSERT_TRUE(scope.Ok());
    std::vector<DWORD> bw(256, 0x000000);
    bw[255] = 0xFFFFFF;
    bw[254] = 0xFF0000;
    Write("bmp/plt/Bw.bmp", PalettePicture(bw, 0), 24);
    ASSERT_TRUE(DDLoadPaletteFromFile(pal, "bmp\\plt\\Bw.bmp"));
    EXPECT_TRUE(Same(pal[0], PALETTEENTRY{31, 63, 31, pal[0].peFlags}));
    EXPECT_TRUE(Same(pal[1], PALETTEENTRY{31, 0, 0, pal[1].peFlags}));
    // A missing picture fails and leaves the palette alone.
    pal[5] = PALETTEENTRY{1, 2, 3, 4};
    EXPECT_FALSE(DDLoadPaletteFromFile(pal, "bmp\\plt\\Missing.bmp"));
    EXPECT_TRUE(Same(pal[5], PALETTEENTRY{1, 2, 3, 4}));
  }
}

TEST(PaletteFile, TransparentColourFromTheTopLeftPixel) {
  ScratchDir dir;
  std::vector<DWORD> table = Table();
  table[0] = 0x0A141E;  // colour-table entry 0: (10, 20, 30)
  table[7] = 0xFF00FF;  // the top-left pixel's colour
  Write("bmp/Key.bmp", PalettePicture(table, 7), 8);
  {
    GfxModeScope scope({"D3D32", 1, 32, 1});
    ASSERT_TRUE(scope.Ok());
    // Pictures load with the current key colour made transparent, so start from another one.
    DDSetTransmit(1, 1, 1);
    ASSERT_EQ(SetTrans("bmp\\Key.bmp"), 1);
    EXPECT_EQ(lpDTCon->dwTransmitOpaque, 0xFFFF00FFu);
    EXPECT_EQ(lpDTCon->rgbTransmit.rgbtRed, 255);
    EXPECT_EQ(lpDTCon->rgbTransmit.rgbtGreen, 0);
  }
  {
    // Direct3D 16 bits: the packed texel is the key; the table's entry 0 is the picture key.
    GfxModeScope scope({"D3D16", 1, 16, 0});
    ASSERT_TRUE(scope.Ok());
    ASSERT_EQ(SetTrans("bmp\\Key.bmp"), 1);
    EXPECT_EQ(dwColorKey, 0xFC1Fu);
    EXPECT_EQ(lpDTCon->wTransmitOpaque_16, 0xFC1Fu);
    EXPECT_EQ(lpDTCon->rgbTransmit_16.rgbtRed, 10);
    EXPECT_EQ(lpDTCon->rgbTransmit_16.rgbtBlue, 30);
  }
  {
    GfxModeScope scope({"DD8", 0, 8, 0});
    ASSERT_TRUE(scope.Ok());
    ASSERT_EQ(SetTrans("bmp\\Key.bmp"), 1);
    EXPECT_EQ(dwColorKey, 7u);
    // A missing picture returns 0 and keeps the key.
    EXPECT_EQ(SetTrans("bmp\\Gone.bmp"), 0);
    EXPECT_EQ(dwColorKey, 7u);
  }
  {
    GfxModeScope scope({"DD32", 0, 32, 0});
    ASSERT_TRUE(scope.Ok());
    ASSERT_EQ(SetTrans("bmp\\Key.bmp"), 1);
    EXPECT_EQ(dwColorKey, 0xFF00FFu);
    EXPECT_EQ(lpDDCon->rgbTransmit.rgbtRed, 255);
    EXPECT_EQ(lpDDCon->rgbTransmit.rgbtBlue, 255);
  }
}

TEST(SurfaceTable, RowsMakePicturesAndEmptySurfacesAndMandatoryFailuresStop) {
  ScratchDir dir;
  Write("bmp/A.bmp", PalettePicture(Table(), 1), 8);
  std::vector<std::string> boxes;
  ShownBoxes answered(boxes);
  DDSURFACEDATA table[4];
  DDSURFACEINFO rows[4];
  std::snprintf(rows[0].szFile, sizeof rows[0].szFile, "bmp\\A.bmp");
  std::snprintf(rows[1].szFile, sizeof rows[1].szFile, "E");
  rows[1].nEmptyW = 20;
  rows[1].nEmptyH = 10;
  std::snprintf(rows[2].szFile, sizeof rows[2].szFile, "bmp\\Optional.bmp");
  rows[2].bOptional = 1;
  std::snprintf(rows[3].szFile, sizeof rows[3].szFile, "bmp\\Needed.bmp");
  ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, table, rows, 4, 0));
  const int first[] = {0, 1, 2};
  EXPECT_TRUE(DDLoadSurfaceTable(table, first, 3));
  EXPECT_EQ(table[0].nWidth, 16);
  EXPECT_STREQ(table[0].szFile, "bmp\\A.bmp");
  EXPECT_EQ(table[1].nWidth, 20);
  EXPECT_STREQ(table[1].szFile, "E");
  EXPECT_EQ(table[2].lpDT == nullptr || table[2].lpDT->lpTexture == nullptr, true);
  EXPECT_TRUE(boxes.empty());
  const int needed[] = {3};
  EXPECT_FALSE(DDLoadSurfaceTable(table, needed, 1));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("bmp\\Needed.bmp"), std::string::npos);
  const int outside[] = {4};
  EXPECT_FALSE(DDLoadSurfaceTable(table, outside, 1));
  DDRelease();  // releases every table entry
  for (const DDSURFACEDATA& sd : table) EXPECT_EQ(sd.lpDT, nullptr);
}

}  // namespace
