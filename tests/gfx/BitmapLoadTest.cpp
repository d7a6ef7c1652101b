// Surfaces from picture files in every mode: pixels, keys, texture sizes, mirror cells, reloads.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/effects/Mirror.h"
#include "gfx/pictures/BitmapLoad.h"
#include "gfx/pictures/BitmapWrite.h"
#include "gfx/pictures/PicturesAhead.h"
#include "shell/Report.h"
#include "support/ScratchDir.h"
#include "support/WorkDir.h"

namespace {

// A picture whose pixel (x, y) is colour x + 10 y of the test palette (as 8-bit RGB).
BitmapImage PalettePicture(const GfxMode& m, int w, int h, int bitCount) {
  BitmapImage img;
  img.nWidth = w;
  img.nHeight = h;
  img.nBitCount = bitCount;
  for (int i = 0; i < 256; ++i) {
    PALETTEENTRY e = TestPaletteEntry(m, i);
    if (!m.bDirect3D && m.nBpp == 16)
      e = PALETTEENTRY{BYTE(e.peRed * 255 / 31), BYTE(e.peGreen * 255 / 63), BYTE(e.peBlue * 255 / 31), 0};
    img.vecPalette.push_back(DWORD(e.peRed) << 16 | DWORD(e.peGreen) << 8 | e.peBlue);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const BYTE index = static_cast<BYTE>((x + 10 * y) % 256);
      img.vecIndex.push_back(index);
      img.vecPixel.push_back(0xFF000000u | img.vecPalette[index]);
    }
  return img;
}

void WritePicture(const std::string& path, const BitmapImage& img, int bitCount) {
  std::vector<BYTE> bytes;
  ASSERT_TRUE(WriteBmp(img, bitCount, false, bytes));
  ScratchDir::Write(path, std::string(bytes.begin(), bytes.end()));
}

// The value a picture colour is stored as in the current mode, worked out by the mode's conversion.
DWORD Expected(const GfxMode& m, const BitmapImage& img, int x, int y, bool fromTrueColour) {
  const DWORD rgb = img.Pixel(x, y) & 0xFFFFFF;
  if (m.bDirect3D) {
    const RGBTRIPLE& t = m.nBpp == 16 ? lpDTCon->rgbTransmit_16 : lpDTCon->rgbTransmit;
    const DWORD key = DWORD(t.rgbtRed) << 16 | DWORD(t.rgbtGreen) << 8 | t.rgbtBlue;
    return rgb == key ? 0 : ARGBToPixel(lpDTCon->fmtTexture, 0xFF000000u | rgb);
  }
  if (m.nBpp == 8) return img.vecIndex[static_cast<std::size_t>(y) * img.nWidth + x];
  if (m.nBpp == 16) {
    if (fromTrueColour) return DDConvertPixel16(rgb);
    const DDCOLORFORMAT& f = DDPixelFormat;
    return ((rgb >> 16 & 0xFF) * (f.nRMax + 1) >> 8) << f.nRShift |
           ((rgb >> 8 & 0xFF) * (f.nGMax + 1) >> 8) << f.nGShift | ((rgb & 0xFF) * (f.nBMax + 1) >> 8) << f.nBShift;
  }
  return rgb;
}

class LoadModes : public testing::TestWithParam<GfxMode> {};

TEST_P(LoadModes, PicturePixelsAndSizes) {
  const GfxMode& m = GetParam();
  ScopedWorkDir dir;
  GfxModeScope scope(m);
  ASSERT_TRUE(scope.Ok());
  const BitmapImage img = PalettePicture(m, 37, 5, 8);
  WritePicture("bmp/sheet8.bmp", img, 8);
  WritePicture("bmp/sheet24.bmp", img, 24);
  for (bool trueColour : {false, true}) {
    SCOPED_TRACE(trueColour ? "24-bit picture" : "8-bit picture");
    if (m.nBpp == 8 && trueColour) continue;  // 8-bit mode shows 8-bit pictures
    DDSURFACEDATA sd;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, trueColour ? "BMP\\Sheet24.BMP" : "bmp\\sheet8.bmp", 1, m.nBpp, 0,
                                      DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0),
              0);
    EXPECT_EQ(sd.nWidth, 37);
    EXPECT_EQ(sd.nHeight, 5);
    EXPECT_STREQ(sd.szFile, trueColour ? "BMP\\Sheet24.BMP" : "bmp\\sheet8.bmp");
    const SoftSurface* px = PixelsOf(&sd);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 37; ++x) ASSERT_EQ(px->GetPixel(x, y), Expected(m, img, x, y, trueColour)) << x << "," << y;
    DDReleaseSurface(&sd);
  }
}

TEST_P(LoadModes, MissingOrDamagedPicturesFailWithEight) {
  const GfxMode& m = GetParam();
  ScopedWorkDir dir;
  GfxModeScope scope(m);
  ASSERT_TRUE(scope.Ok());
  ScratchDir::Write("bmp/bad.bmp", "BM this is not a picture");
  const std::size_t textures = TextureList.size();
  DDSURFACEDATA sd;
  EXPECT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\missing.bmp", 1, m.nBpp, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0),
            8);
  EXPECT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\bad.bmp", 1, m.nBpp, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 8);
  EXPECT_EQ(DDCreateSurfaceFromFile(&sd, "", 1, m.nBpp, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 8);
  DDReleaseSurface(&sd);
  EXPECT_EQ(TextureList.size(), textures);
}

TEST_P(LoadModes, ATableLoadMakesEachSlotFromItsFileAndStopsAtTheFirstBadOne) {
  const GfxMode& m = GetParam();
  ScopedWorkDir dir;
  // The pictures are decoded on worker threads, the slots made in order: a slot drawing from
  // another, the optional picture that is missing, the damaged one and the slot after it must
  // come out as a load of one slot after the other makes them, with the same lines.
  const BitmapImage a = PalettePicture(m, 37, 5, 8), b = PalettePicture(m, 20, 9, 8);
  WritePicture("bmp/a.bmp", a, 8);
  WritePicture("bmp/b.bmp", b, m.nBpp == 8 ? 8 : 24);
  ScratchDir::Write("bmp/bad.bmp", "BM this is not a picture");
  const char* const files[] = {"bmp\\a.bmp", "bmp\\a.bmp", "BMP\\B.BMP", "bmp\\none.bmp", "bmp\\bad.bmp", "bmp\\b.bmp"};
  constexpr int kRows = 6;
  DDSURFACEDATA table[kRows];
  DDSURFACEINFO info[kRows];
  GfxModeScope scope(m);
  ASSERT_TRUE(scope.Ok());
  ASSERT_TRUE(ReportOpen((dir.path() + "/Report_Game.txt").c_str()));
  for (int i = 0; i < kRows; ++i) {
    std::snprintf(info[i].szFile, sizeof info[i].szFile, "%s", files[i]);
    info[i].bColorKey = 1;
  }
  info[3].bOptional = 1;
  if (m.bDirect3D) info[1].lpShareSD = &table[0];
  lpSDTable = DDSURFACETABLE{table, info, kRows};
  const int all[kRows] = {0, 1, 2, 3, 4, 5};
  EXPECT_FALSE(DDLoadSurfaceTable(table, all, kRows));

  for (int slot : {0, 1, 2}) {
    SCOPED_TRACE(slot);
    const BitmapImage& img = slot == 2 ? b : a;
    EXPECT_EQ(table[slot].nWidth, img.nWidth);
    EXPECT_EQ(table[slot].nHeight, img.nHeight);
    if (slot == 1 && m.bDirect3D) {
      EXPECT_EQ(table[1].lpShareSD, &table[0]) << "draws from slot 0's texture";
      continue;
    }
    const SoftSurface* px = PixelsOf(&table[slot]);
    ASSERT_NE(px, nullptr);
    for (int y = 0; y < img.nHeight; ++y)
      for (int x = 0; x < img.nWidth; ++x)
        ASSERT_EQ(px->GetPixel(x, y), Expected(m, img, x, y, slot == 2 && m.nBpp != 8)) << x << "," << y;
  }
  EXPECT_EQ(table[3].nWidth, 0);
  EXPECT_EQ(table[5].nWidth, 0);
  BitmapImage probe;
  const std::string reason =
      BmpErrorText(ReadBmp(reinterpret_cast<const BYTE*>("BM this is not a picture"), 24, probe));
  // The run log is written in UTF-8.
  const std::string expected = std::string("Optional picture bmp\\none.bmp: none\n") + "bmp\\bad.bmp: " + reason +
                               "\n" + (m.bDirect3D ? "LoadImage Err bmp\\bad.bmp\n" : "") + "LOADIMAGE_ERR\n" +
                               "bmp\\bad.bmp の読み込みに失敗！\n(" + reason + ")\n";
  EXPECT_EQ(ScratchDir::Read("Report_Game.txt"), expected);
}

TEST_P(LoadModes, BitmapSizeCheck) {
  const GfxMode& m = GetParam();
  ScopedWorkDir dir;
  GfxModeScope scope(m);
  ASSERT_TRUE(scope.Ok());
  WritePicture("bmp/big.bmp", PalettePicture(m, 40, 20, 8), 8);
  struct Case {
    const char* file;
    int maxW, maxH;
    int result;
    bool tooLarge;
  } cases[] = {
      {"bmp\\big.bmp", 40, 20, 1, false},
      {"bmp\\big.bmp", 39, 20, 1, true},
      {"bmp\\big.bmp", 40, 19, 1, true},
      {"bmp\\none.bmp", 100, 100, 0, false},
  };
  for (const Case& c : cases) {
    bool tooLarge = true;
    const int rc = DDCheckBitmapSize(tooLarge, c.file, c.maxW, c.maxH);
    if (m.bDirect3D) {
      // Direct3D answers 1 and leaves the caller's value alone.
      EXPECT_EQ(rc, 1);
      EXPECT_TRUE(tooLarge);
    } else {
      EXPECT_EQ(rc, c.result) << c.file << " " << c.maxW << "x" << c.maxH;
      EXPECT_EQ(tooLarge, c.tooLarge) << c.file << " " << c.maxW << "x" << c.maxH;
    }
  }
}

TEST_P(LoadModes, MirrorCellsFlipWholeCellsOnly) {
  const GfxMode& m = GetParam();
  ScopedWorkDir dir;
  GfxModeScope scope(m);
  ASSERT_TRUE(scope.Ok());
  const BitmapImage img = PalettePicture(m, 100, 3, 8);
  WritePicture("bmp/chara.bmp", img, 8);
  DDSURFACEDATA sd;
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\chara.bmp", 1, m.nBpp, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 32, 0, 0),
            0);
  EXPECT_EQ(sd.nMirrorW, 32);
  const SoftSurface* px = PixelsOf(&sd);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 96; ++x)
      ASSERT_EQ(px->GetPixel(MirrorCellIndex(x, 32), y), Expected(m, img, x, y, false)) << x << "," << y;
  // The partial last cell: DirectDraw keeps the fill of the new surface; the Direct3D texture
  // (not a render target, so not cleared) keeps the unflipped picture.
  for (int x = 96; x < 100; ++x)
    EXPECT_EQ(px->GetPixel(x, 1), m.bDirect3D ? Expected(m, img, x, 1, false) : FillValue(&sd, 0)) << x;
  DDReleaseSurface(&sd);
  // Negative cell sizes flip nothing.
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\chara.bmp", 1, m.nBpp, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, -32, -2, 0),
            0);
  px = PixelsOf(&sd);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(px->GetPixel(x, y), Expected(m, img, x, y, false)) << x << "," << y;
  DDReleaseSurface(&sd);
}

INSTANTIATE_TEST_SUITE_P(AllModes, LoadModes, testing::ValuesIn(AllModes()), ModeName);

TEST(BitmapLoad, SixteenBitConversionNeverProducesTheKey) {
  GfxModeScope scope(Mode("DD16Full"));
  ASSERT_TRUE(scope.Ok());
  const WORD key = static_cast<WORD>(dwColorKey);
  const RGBTRIPLE& t = lpDDCon->rgbTransmit_16;
  const DWORD transparent = DWORD(t.rgbtRed) << 16 | DWORD(t.rgbtGreen) << 8 | t.rgbtBlue;
  EXPECT_EQ(DDConvertPixel16(transparent), key);
  for (DWORD rgb = 0; rgb < 0x1000000; ++rgb)
    if (rgb != transparent && DDConvertPixel16(rgb) == key) FAIL() << std::hex << rgb << " became the key";
  // A pure colour converting to the key moves one blue step: the key is (31, 0, 31) in 5-6-5, so
  // (255, 0, 255) would convert to it; its blue is at the maximum and steps down.
  lpDDCon->rgbTransmit_16 = RGBTRIPLE{1, 2, 3};
  const DDCOLORFORMAT& f = DDPixelFormat;
  EXPECT_EQ(DDConvertPixel16(0xFF00FF), DWORD(31) << f.nRShift | DWORD(30) << f.nBShift);
  dwColorKey = 0;  // black as the key: black steps up one blue
  EXPECT_EQ(DDConvertPixel16(0x000000), DWORD(1) << f.nBShift);
}

TEST(BitmapLoad, EightBitReloadOntoAnotherSizeChangesNothing) {
  const GfxMode m = Mode("DD8Full");
  ScopedWorkDir dir;
  GfxModeScope scope(m);
  ASSERT_TRUE(scope.Ok());
  WritePicture("bmp/a.bmp", PalettePicture(m, 8, 8, 8), 8);
  WritePicture("bmp/b.bmp", PalettePicture(m, 9, 8, 8), 8);
  DDSURFACEDATA sd;
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\a.bmp", 1, 8, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
  DDFillSurface(&sd, 77);
  EXPECT_FALSE(CopyBitmap(&sd, "bmp\\b.bmp", 8, 0, 0, 0));
  EXPECT_EQ(PixelsOf(&sd)->GetPixel(3, 3), 77u);
  EXPECT_EQ(sd.nWidth, 8);
  EXPECT_STREQ(sd.szFile, "bmp\\a.bmp");
  // The same size reloads from the surface's own file.
  EXPECT_TRUE(DDReloadSurface(&sd, 8));
  EXPECT_EQ(PixelsOf(&sd)->GetPixel(3, 3), 33u);
  DDReleaseSurface(&sd);
}

TEST(BitmapLoad, ReloadRebuildsThePaletteMapItHad) {
  const GfxMode m = Mode("DD32Full");
  ScopedWorkDir dir;
  GfxModeScope scope(m);
  ASSERT_TRUE(scope.Ok());
  WritePicture("bmp/a.bmp", PalettePicture(m, 8, 8, 8), 8);
  DDSURFACEDATA sd;
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\a.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 1, 0, 0, 0), 0);
  ASSERT_NE(sd.lpDDS->lpPalIndex, nullptr);
  DDFillSurface(&sd, 9);
  EXPECT_TRUE(DDReloadSurface(&sd, 32));
  ASSERT_NE(sd.lpDDS->lpPalIndex, nullptr);
  EXPECT_EQ(sd.lpDDS->lpPalIndex[2 * (PixelsOf(&sd)->Pitch() / 4) + 5], 25);
  EXPECT_EQ(PixelsOf(&sd)->GetPixel(5, 2), PalNumToRGB(25));
  DDReleaseSurface(&sd);
}

TEST(BitmapLoad, Direct3DTextureSizeKeyAndFormats) {
  ScopedWorkDir dir;
  DDDEVICECAPS caps;
  caps.bPow2 = 1;
  const GfxMode m = Mode("D3D32Window");
  GfxModeScope scope(m, caps);
  ASSERT_TRUE(scope.Ok());
  BitmapImage img = PalettePicture(m, 100, 60, 8);
  img.vecIndex[0] = 0;  // the transparent colour at the top-left
  WritePicture("bmp/t.bmp", img, 8);
  const std::size_t textures = TextureList.size();
  DDSURFACEDATA sd;
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\t.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
  EXPECT_EQ(sd.nWidth, 100);
  EXPECT_EQ(sd.nHeight, 60);
  EXPECT_EQ(sd.nTexWidth, 128);
  EXPECT_EQ(sd.nTexHeight, 64);
  EXPECT_STREQ(sd.szName, "OffScreenFromFile");
  EXPECT_EQ(sd.lpDT->bRenderTarget, 0);
  EXPECT_EQ(TextureList.size(), textures + 1);
  EXPECT_EQ(PixelsOf(&sd)->GetPixel(0, 0), 0u);
  EXPECT_EQ(PixelsOf(&sd)->GetPixel(1, 0), 0xFF000000u | (img.Pixel(1, 0) & 0xFFFFFF));
  EXPECT_EQ(PixelsOf(&sd)->GetPixel(110, 10), 0u);

  // PNG pictures load where the texture loader reads them.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFF102030);
  ASSERT_EQ(IMG_SavePNG(s, "bmp/p.png"), 0);
  SDL_FreeSurface(s);
  DDSURFACEDATA png;
  ASSERT_EQ(DDCreateSurfaceFromFile(&png, "bmp\\p.png", 1, 32, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0, 0, 0, 0), 0);
  EXPECT_EQ(PixelsOf(&png)->GetPixel(2, 1), 0xFF102030u);
  EXPECT_EQ(png.lpDT->MemType, DTMEMORYTYPE_SYSTEM);
  DDReleaseSurface(&png);
  DDReleaseSurface(&sd);
  EXPECT_EQ(TextureList.size(), textures);
}

TEST(BitmapLoad, Direct3DVideoMemoryRunsOutIntoSystemMemory) {
  ScopedWorkDir dir;
  DDDEVICECAPS caps;
  caps.nVideoMemory = 1;  // nothing fits
  const GfxMode m = Mode("D3D32Window");
  GfxModeScope scope(m, caps);
  ASSERT_TRUE(scope.Ok());
  WritePicture("bmp/t.bmp", PalettePicture(m, 10, 10, 8), 8);
  DDSURFACEDATA sd;
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\t.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_NORT, nullptr, 0, 0, 0, 0), 0);
  EXPECT_EQ(sd.lpDT->MemType, DTMEMORYTYPE_SYSTEM);
  EXPECT_FALSE(PixelsOf(&sd)->IsVideo());
  DDReleaseSurface(&sd);
}

TEST(BitmapLoad, Direct3DMirrorWithVerticalCellsStaysUnflippedAndSharedSheetsMapBlits) {
  ScopedWorkDir dir;
  const GfxMode m = Mode("D3D32Window");
  GfxModeScope scope(m);
  ASSERT_TRUE(scope.Ok());
  const BitmapImage img = PalettePicture(m, 64, 32, 8);
  WritePicture("bmp/c.bmp", img, 8);
  DDSURFACEDATA sheet, both, alias;
  ASSERT_EQ(DDCreateSurfaceFromFile(&sheet, "bmp\\c.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
  ASSERT_EQ(DDCreateSurfaceFromFile(&both, "bmp\\c.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 32, 16, 0), 0);
  EXPECT_EQ(PixelsOf(&both)->GetPixel(0, 0), PixelsOf(&sheet)->GetPixel(0, 0));
  EXPECT_EQ(PixelsOf(&both)->GetPixel(31, 5), PixelsOf(&sheet)->GetPixel(31, 5));

  // The alias of the play scene: no texture of its own; its blits come out flipped.
  ASSERT_EQ(DDCreateSurfaceFromFile(&alias, "bmp\\c.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, &sheet, 0, 32, 0, 0), 0);
  EXPECT_EQ(alias.lpShareSD, &sheet);
  EXPECT_EQ(alias.lpDT->lpTexture, nullptr);
  EXPECT_EQ(alias.nWidth, 64);
  DDFillSurface(&BackBuffer, 7);
  DDBlt(&BackBuffer, 0, 0, 32, 32, &alias, 32, 0, 0);
  DDSURFACEDATA* back = &BackBuffer;
  DDRedirectBackBuffer(back);
  for (int x = 0; x < 32; ++x) ASSERT_EQ(PixelAt(&BackBuffer, x, 3), PixelsOf(&sheet)->GetPixel(63 - x, 3)) << x;
  DDReleaseSurface(&alias);
  EXPECT_EQ(alias.lpShareSD, nullptr) << "a released record names no texture";
  DDReleaseSurface(&both);
  DDReleaseSurface(&sheet);
}

// A table load takes the textures its prefetch workers made beside the decode: each comes out as a
// slot made alone makes it (size, memory, every texel with the padding) on devices that round
// sizes, when video memory runs out part way, for 8- and 24-bit files, and for a file that serves
// several slots (one of them mirrored, one in system memory).
TEST(BitmapLoad, Direct3DTableLoadMakesTheTexturesASlotMadeAloneMakes) {
  struct Case {
    const char* mode;
    int pow2, square;
    long long videoMemory;
  } cases[] = {{"D3D32Window", 0, 0, 0}, {"D3D32Full", 1, 0, 0}, {"D3D16Full", 1, 1, 0}, {"D3D32Window", 1, 0, 40000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.videoMemory ? " short of video memory" : ""));
    ScopedWorkDir dir;
    DDDEVICECAPS caps;
    caps.bPow2 = c.pow2;
    caps.bSquareOnly = c.square;
    const GfxMode m = Mode(c.mode);
    // The back end's release walks the table: it outlives the scope.
    constexpr int kRows = 4;
    DDSURFACEDATA table[kRows];
    GfxModeScope scope(m, caps);
    ASSERT_TRUE(scope.Ok());
    // Room for the first texture beside the back end's own render targets.
    if (c.videoMemory) g_DDDeviceCaps.nVideoMemory = SoftSurface::VideoBytes() + c.videoMemory;
    BitmapImage a = PalettePicture(m, 100, 60, 8);
    a.vecIndex[5] = 0;  // the transparent colour
    WritePicture("bmp/a.bmp", a, 8);
    WritePicture("bmp/c.bmp", PalettePicture(m, 37, 21, 8), 24);
    DDSURFACEINFO info[kRows];
    const char* const files[kRows] = {"bmp\\a.bmp", "bmp\\a.bmp", "bmp\\c.bmp", "bmp\\a.bmp"};
    for (int i = 0; i < kRows; ++i) {
      std::snprintf(info[i].szFile, sizeof info[i].szFile, "%s", files[i]);
      info[i].bColorKey = 1;
    }
    info[1].nMirrorW = 10;
    info[3].nMemType = 1;
    info[3].MemType = DTMEMORYTYPE_SYSTEM;

    struct Made {
      int w, h, memType;
      bool video;
      std::vector<DWORD> texels;
    };
    auto made = [](const DDSURFACEDATA& sd) {
      const SoftSurface* px = PixelsOf(&sd);
      Made out{px->Width(), px->Height(), sd.lpDT->MemType, px->IsVideo(), {}};
      for (int y = 0; y < px->Height(); ++y)
        for (int x = 0; x < px->Width(); ++x) out.texels.push_back(px->GetPixel(x, y));
      return out;
    };
    lpSDTable = DDSURFACETABLE{table, info, kRows};
    const int all[kRows] = {0, 1, 2, 3};
    ASSERT_TRUE(DDLoadSurfaceTable(table, all, kRows));
    std::vector<Made> fromTable;
    for (DDSURFACEDATA& sd : table) {
      fromTable.push_back(made(sd));
      DDReleaseSurface(&sd);
    }
    DDSURFACEDATA alone[kRows];
    for (int i = 0; i < kRows; ++i) {
      SCOPED_TRACE(i);
      const DDSURFACEINFO& row = info[i];
      ASSERT_EQ(DDCreateSurfaceFromFile(&alone[i], row.szFile, row.bColorKey, m.nBpp, row.nMemType, row.MemType,
                                        nullptr, 0, row.nMirrorW, row.nMirrorH, 0),
                0);
      const Made want = made(alone[i]);
      EXPECT_EQ(fromTable[i].w, want.w);
      EXPECT_EQ(fromTable[i].h, want.h);
      EXPECT_EQ(fromTable[i].memType, want.memType);
      EXPECT_EQ(fromTable[i].video, want.video);
      EXPECT_TRUE(fromTable[i].texels == want.texels);
    }
    if (c.videoMemory) {
      EXPECT_EQ(alone[2].lpDT->MemType, DTMEMORYTYPE_SYSTEM) << "the case runs out of video memory";
    }
    for (DDSURFACEDATA& sd : alone) DDReleaseSurface(&sd);
  }
}

// A table load takes the pictures made ahead of it: each slot comes out as one made alone makes
// it, under the transparent colour of the ahead's start or another set since (the pictures are
// then made again); a missing file listed ahead fails the load in its usual words; whatever was
// not taken goes with the drop.
TEST(BitmapLoad, PicturesMadeAheadServeATableLoadAsItsOwnDecodeWould) {
  for (bool keyChanged : {false, true}) {
    SCOPED_TRACE(keyChanged ? "transparent colour changed" : "same transparent colour");
    ScopedWorkDir dir;
    DDDEVICECAPS caps;
    caps.bPow2 = 1;
    const GfxMode m = Mode("D3D32Window");
    constexpr int kRows = 3;
    DDSURFACEDATA table[kRows];
    GfxModeScope scope(m, caps);
    ASSERT_TRUE(scope.Ok());
    BitmapImage a = PalettePicture(m, 100, 60, 8);
    a.vecIndex[5] = 0;  // the transparent colour
    WritePicture("bmp/a.bmp", a, 8);
    WritePicture("bmp/c.bmp", PalettePicture(m, 300, 90, 8), 24);
    DDSURFACEINFO info[kRows];
    const char* const files[kRows] = {"bmp\\a.bmp", "bmp\\c.bmp", "bmp\\none.bmp"};
    for (int i = 0; i < kRows; ++i) {
      std::snprintf(info[i].szFile, sizeof info[i].szFile, "%s", files[i]);
      info[i].bColorKey = 1;
    }
    lpSDTable = DDSURFACETABLE{table, info, kRows};
    DDMakePicturesAhead({files[0], files[1], files[2], "bmp\\left.bmp"});
    if (keyChanged) DDSetTransmit(1, 255 - 1, 37);  // the colour of index 1
    const int first[] = {0, 1};
    ASSERT_TRUE(DDLoadSurfaceTable(table, first, 2));
    EXPECT_FALSE(DDPictureAhead(files[0]));
    EXPECT_FALSE(DDPictureAhead(files[1]));
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      DDSURFACEDATA alone;
      ASSERT_EQ(DDCreateSurfaceFromFile(&alone, files[i], 1, m.nBpp, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
      const SoftSurface *got = PixelsOf(&table[i]), *want = PixelsOf(&alone);
      ASSERT_EQ(got->Width(), want->Width());
      ASSERT_EQ(got->Height(), want->Height());
      bool same = true;
      for (int y = 0; y < want->Height(); ++y)
        for (int x = 0; x < want->Width(); ++x) same = same && got->GetPixel(x, y) == want->GetPixel(x, y);
      EXPECT_TRUE(same);
      DDReleaseSurface(&alone);
    }
    ASSERT_TRUE(ReportOpen((dir.path() + "/Report_Game.txt").c_str()));
    const int missing = 2;
    EXPECT_FALSE(DDLoadSurfaceTable(table, &missing, 1));
    // The run log is written in UTF-8.
    EXPECT_NE(ScratchDir::Read("Report_Game.txt").find("bmp\\none.bmp の読み込みに失敗！"), std::string::npos);
    EXPECT_TRUE(DDPictureAhead("bmp\\left.bmp"));
    DDDropPicturesAhead();
    EXPECT_FALSE(DDPictureAhead("bmp\\left.bmp"));
    for (DDSURFACEDATA& sd : table) DDReleaseSurface(&sd);
  }
}

}  // namespace
