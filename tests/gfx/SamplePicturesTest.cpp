// The sample game's pictures, as make-sample writes them, load in every drawing mode.
#include <gtest/gtest.h>

#include <string>

#include "GfxMode.h"
#include "gfx/BitmapLoad.h"
#include "gfx/BitmapPicture.h"
#include "gfx/DD.h"
#include "support/SampleGame.h"
#include "support/WorkDir.h"

namespace {

TEST(SamplePictures, EveryFixedPictureLoads) {
  ScopedWorkDir dir;
  ASSERT_TRUE(WriteSampleGame());
  const char* const files[] = {"bmp\\plt\\Palette.bmp", "bmp\\Debug.bmp",        "bmp\\Block.bmp",
                               "bmp\\Character1.bmp",   "bmp\\Shot.bmp",         "bmp\\Item.bmp",
                               "bmp\\Item_Mini.bmp",    "bmp\\Mark.bmp",         "bmp\\Loading.bmp",
                               "bmp\\Window.bmp",       "bmp\\StatusWindow.bmp", "bmp\\Title.bmp",
                               "bmp\\Accessory.bmp",    "bmp\\Symbol.bmp",       "bmp\\Word.bmp",
                               "bmp\\WorldMapChip.bmp", "bmp\\WorldEvent.bmp"};
  for (const GfxMode& m : AllModes()) {
    // One mode of each picture path: palette indices, 16-bit conversion, GDI copy, textures.
    const std::string name = m.name;
    if (name != "DD8Full" && name != "DD16Full" && name != "DD32Window" && name != "D3D16Full") continue;
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok());
    for (const char* file : files) {
      // 8-bit mode copies palette indices: its pictures must be 8-bit (true-colour ones are
      // matched to the palette, which also works).
      DDSURFACEDATA sd;
      EXPECT_EQ(DDCreateSurfaceFromFile(&sd, file, 1, m.nBpp, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0)
          << m.name << " " << file;
      DDReleaseSurface(&sd);
    }
  }
  // The palette picture: 8 bits, index 0 (the key) at the top-left, index i of the colour block
  // at (i mod 16, 8 + i / 16).
  BitmapImage palette;
  ASSERT_TRUE(LoadPictureFile("bmp\\plt\\Palette.bmp", PictureFormats::BmpOnly, palette));
  EXPECT_EQ(palette.nBitCount, 8);
  EXPECT_EQ(palette.vecIndex[0], 0);
  EXPECT_EQ(palette.vecIndex[(8 + 1) * 16 + 1], 17);
  EXPECT_EQ(palette.vecIndex[(8 + 15) * 16 + 15], 255);
  EXPECT_EQ(palette.vecPalette[0], 0xFF00FFu);
  // Every mode reads the same 256 colours from it (the deeper ones from the block's pixels) and
  // the transparent colour from its top-left pixel.
  for (const GfxMode& m : AllModes()) {
    const std::string name = m.name;
    if (name != "DD8Full" && name != "DD32Window" && name != "D3D32Window") continue;
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok());
    PALETTEENTRY pal[256];
    ASSERT_TRUE(DDLoadPaletteFromFile(pal, "bmp\\plt\\Palette.bmp"));
    for (int i = 0; i < 256; ++i) {
      const DWORD rgb = DWORD(pal[i].peRed) << 16 | DWORD(pal[i].peGreen) << 8 | pal[i].peBlue;
      ASSERT_EQ(rgb, palette.vecPalette[static_cast<std::size_t>(i)]) << m.name << " entry " << i;
    }
    // As at start-up, before any key: a Direct3D picture load makes the key colour transparent.
    if (lpDTCon) lpDTCon->rgbTransmit = RGBTRIPLE{};
    ASSERT_EQ(SetTrans("bmp\\plt\\Palette.bmp"), 1);
    const DWORD key = lpDTCon ? lpDTCon->dwTransmitOpaque : dwColorKey;
    EXPECT_EQ(key, m.nBpp == 8 ? 0u : lpDTCon ? 0xFFFF00FFu : 0xFF00FFu) << m.name;
  }
  // The window picture covers the screen, as the font boxes take any part of it.
  BitmapImage window;
  ASSERT_TRUE(LoadPictureFile("bmp\\Window.bmp", PictureFormats::BmpOnly, window));
  EXPECT_EQ(window.nWidth, 640);
  EXPECT_EQ(window.nHeight, 480);
}

}  // namespace
