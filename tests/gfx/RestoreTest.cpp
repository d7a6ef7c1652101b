// A lost display device and its restore: every kind of surface comes back in every mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/pictures/BitmapLoad.h"
#include "gfx/pictures/BitmapWrite.h"
#include "gfx/soft/SoftDevice.h"
#include "gfx/text/Font.h"
#include "platform/window/Display.h"
#include "platform/window/Message.h"
#include "support/FontNames.h"
#include "support/ScratchDir.h"
#include "support/WorkDir.h"

namespace {

// A 24 by 8 picture of palette indices 1 to 120 (8-bit file) or of their colours (24-bit file).
void WritePicture(const char* path, int nBitCount) {
  BitmapImage img;
  img.nWidth = 24;
  img.nHeight = 8;
  img.nBitCount = nBitCount;
  for (int i = 0; i < 256; ++i) img.vecPalette.push_back(DWORD(i) << 16 | DWORD(255 - i) << 8 | DWORD(i * 37 % 256));
  for (int y = 0; y < img.nHeight; ++y)
    for (int x = 0; x < img.nWidth; ++x) {
      const BYTE index = static_cast<BYTE>(1 + x + 5 * y);
      img.vecIndex.push_back(index);
      img.vecPixel.push_back(0xFF000000u | img.vecPalette[index]);
    }
  std::vector<BYTE> bytes;
  ASSERT_TRUE(WriteBmp(img, nBitCount, false, bytes));
  ScratchDir::Write(path, std::string(bytes.begin(), bytes.end()));
}

// Every stored pixel of the surface, row by row.
std::vector<DWORD> Snapshot(DDSURFACEDATA* sd) {
  std::vector<DWORD> out;
  SurfaceLock lock;
  lock.Lock(sd);
  if (!lock.m_lpBits) return out;
  for (int y = 0; y < sd->nHeight; ++y)
    for (int x = 0; x < sd->nWidth; ++x) out.push_back(lock.Pixels().GetPixel(x, y));
  return out;
}

const BYTE* PalIndexMap(const DDSURFACEDATA& sd) { return sd.lpDT ? sd.lpDT->lpPalIndex : sd.lpDDS->lpPalIndex; }

// The surface table of a program: pictures and empty surfaces in video and system memory, a
// mirrored sheet and a picture with a palette index map.
enum Row { kPicture, kEmpty, kSysPicture, kSysEmpty, kMirrored, kIndexed, kRows };

struct TableScope {
  explicit TableScope(const GfxMode& m) : scope(m) {
    if (!scope.Ok()) return;
    WritePicture("bmp/pic.bmp", m.nBpp == 8 ? 8 : 24);
    auto row = [&](Row r, const char* file, int nMemType, int bPalIndex = 0, int nMirrorW = 0) {
      DDSURFACEINFO& i = info[r];
      std::snprintf(i.szFile, sizeof i.szFile, "%s", file);
      i.bColorKey = 1;
      i.nMemType = nMemType;
      i.MemType = nMemType ? DTMEMORYTYPE_SYSTEM : DTMEMORYTYPE_VIDEO_RT;
      i.bPalIndex = bPalIndex;
      i.nMirrorW = nMirrorW;
      i.nEmptyW = 20;
      i.nEmptyH = 10;
    };
    row(kPicture, "bmp\\pic.bmp", 0);
    row(kEmpty, "E", 0);
    row(kSysPicture, "bmp\\pic.bmp", 1);
    row(kSysEmpty, "E", 1);
    row(kMirrored, "bmp\\pic.bmp", 0, 0, 8);
    row(kIndexed, "bmp\\pic.bmp", 0, m.nBpp != 8);
    lpSDTable = DDSURFACETABLE{table, info, kRows};
    const int all[kRows] = {0, 1, 2, 3, 4, 5};
    loaded = DDLoadSurfaceTable(table, all, kRows);
    font.Create(kGothic, 0, 16, 16, 16, 241, nullptr, 0, 0, nullptr, 1);
  }
  ~TableScope() { font.Release(); }

  // A surface loaded afresh from the row's file, as the restore should have made it.
  std::vector<DWORD> Fresh(Row r) {
    DDSURFACEDATA sd;
    const DDSURFACEINFO& i = info[r];
    std::vector<DWORD> pixels;
    if (DDCreateSurfaceFromFile(&sd, i.szFile, i.bColorKey, nBpp, i.nMemType, i.MemType, nullptr, i.bPalIndex,
                                i.nMirrorW, 0, 0) == 0)
      pixels = Snapshot(&sd);
    DDReleaseSurface(&sd);
    return pixels;
  }

  // Surfaces declared before the scope: the release at its end still finds them.
  ScopedWorkDir dir;
  DDSURFACEDATA table[kRows];
  DDSURFACEINFO info[kRows];
  GfxModeScope scope;
  bool loaded = false;
  Font font;
};

class RestoreModes : public testing::TestWithParam<GfxMode> {};

TEST_P(RestoreModes, EverySurfaceKindComesBackAfterALoss) {
  const GfxMode& m = GetParam();
  TableScope t(m);
  ASSERT_TRUE(t.scope.Ok());
  ASSERT_TRUE(t.loaded);
  DDSURFACEDATA* table = t.table;
  ASSERT_EQ(Snapshot(&table[kPicture]), t.Fresh(kPicture));
  ASSERT_FALSE(Snapshot(&table[kPicture]).empty());
  const std::vector<DWORD> halfCache = Snapshot(&t.font.m_lpFastFont_Half->m_Sheet);
  const std::vector<DWORD> fullCache = Snapshot(&t.font.m_lpFastFont_FullAdd->m_Sheet);
  // Drawn over since loading: a restore that kept or lost these pixels would show it.
  for (DDSURFACEDATA& sd : t.table) DDFillRect(&sd, 0, 0, 4, 4, 9);
  const std::vector<DWORD> sysPicture = Snapshot(&table[kSysPicture]);
  const std::vector<DWORD> sysEmpty = Snapshot(&table[kSysEmpty]);
  const std::vector<BYTE> indexMap(PalIndexMap(table[kIndexed]),
                                   PalIndexMap(table[kIndexed]) ? PalIndexMap(table[kIndexed]) + 24 * 8 : nullptr);
  const SoftTexture* sysTexture = m.bDirect3D ? table[kSysPicture].lpDT->lpTexture : nullptr;

  DDLoseDevice(1);
  if (m.bDirect3D) {
    EXPECT_EQ(DDPresent(60), 0);
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_EQ(DDPresent(60), 1);
    EXPECT_EQ(BackBuffer.lpDT->lpSurface, &lpDevice->GetBackBuffer());
  } else {
    EXPECT_EQ(DDPresentPrimary(1), DDERR_SURFACELOST);
    EXPECT_TRUE(DDRestore());
    EXPECT_EQ(DDPresentPrimary(1), DD_OK);
  }

  EXPECT_EQ(Snapshot(&table[kPicture]), t.Fresh(kPicture));
  EXPECT_EQ(table[kPicture].bLost, 0);
  EXPECT_EQ(Snapshot(&table[kMirrored]), t.Fresh(kMirrored));
  EXPECT_EQ(Snapshot(&table[kIndexed]), t.Fresh(kIndexed));
  // Empty video surfaces are flagged for their owners to draw again.
  EXPECT_EQ(table[kEmpty].bLost, 1);
  // System memory is not lost: its pictures keep what was drawn on them, and nothing is reloaded.
  EXPECT_EQ(Snapshot(&table[kSysPicture]), sysPicture);
  EXPECT_EQ(Snapshot(&table[kSysEmpty]), sysEmpty);
  if (m.bDirect3D) {
    EXPECT_EQ(table[kSysPicture].lpDT->lpTexture, sysTexture);
    // A made-again render target is cleared to the opaque transparent colour.
    const DWORD clear = ARGBToPixel(lpDTCon->fmtTexture, lpDTCon->dwTransmitOpaque);
    EXPECT_EQ(Snapshot(&table[kEmpty]), std::vector<DWORD>(20 * 10, clear));
    // The Direct3D restore makes no palette index map.
    EXPECT_EQ(PalIndexMap(table[kIndexed]), nullptr);
  } else if (m.nBpp != 8) {
    ASSERT_NE(PalIndexMap(table[kIndexed]), nullptr);
    EXPECT_EQ(std::vector<BYTE>(PalIndexMap(table[kIndexed]), PalIndexMap(table[kIndexed]) + 24 * 8), indexMap);
  }
  // Glyph caches are drawn again as they were.
  EXPECT_EQ(Snapshot(&t.font.m_lpFastFont_Half->m_Sheet), halfCache);
  EXPECT_EQ(Snapshot(&t.font.m_lpFastFont_FullAdd->m_Sheet), fullCache);
  EXPECT_EQ(t.font.m_lpFastFont_Half->m_Sheet.bLost, 0);
}

// Nothing lost, nothing restored: what was drawn stays (re-activation asks without a loss).
TEST_P(RestoreModes, WithoutALossNothingChanges) {
  const GfxMode& m = GetParam();
  TableScope t(m);
  ASSERT_TRUE(t.scope.Ok());
  ASSERT_TRUE(t.loaded);
  for (DDSURFACEDATA& sd : t.table) DDFillRect(&sd, 0, 0, 4, 4, 9);
  std::vector<std::vector<DWORD>> before;
  for (DDSURFACEDATA& sd : t.table) before.push_back(Snapshot(&sd));
  EXPECT_EQ(DDRestoreSurface(), 1);
  EXPECT_TRUE(DDRestore());
  for (int r = 0; r < kRows; ++r) {
    EXPECT_EQ(Snapshot(&t.table[r]), before[static_cast<std::size_t>(r)]) << r;
    EXPECT_EQ(t.table[r].bLost, 0) << r;
  }
}

INSTANTIATE_TEST_SUITE_P(AllModes, RestoreModes, testing::ValuesIn(AllModes()), ModeName);

// A device whose display is still taken cannot be reset: the restore says so, drawing goes on
// harmlessly without the textures, and the next request after the display came back restores.
TEST(RestoreDirect3D, DeviceThatCannotBeResetYetIsRestoredLater) {
  for (const char* name : {"D3D32Window", "D3D16Full"}) {
    SCOPED_TRACE(name);
    TableScope t(Mode(name));
    ASSERT_TRUE(t.loaded);
    DDLoseDevice(0);
    EXPECT_EQ(DDRestoreSurface(), 0);
    EXPECT_EQ(DDPresent(60), 0);
    EXPECT_EQ(t.table[kPicture].lpDT->lpTexture, nullptr);
    DDBlt(&BackBuffer, 0, 0, 24, 8, &t.table[kPicture], 0, 0, DDBLT_COLORKEY);
    DDFillSurface(&BackBuffer, 3);
    t.font.Draw(&BackBuffer, 0, 0, "A", 0);
    EXPECT_EQ(DDRestoreSurface(), 0);
    DDLoseDevice(1);
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_EQ(Snapshot(&t.table[kPicture]), t.Fresh(kPicture));
    EXPECT_EQ(DDPresent(60), 1);
  }
}

// The digit strip of a font is an empty surface: flagged after the reset, its owner draws it again.
TEST(RestoreDirect3D, DigitStripIsFlaggedAndDrawnAgain) {
  TableScope t(Mode("D3D32Full"));
  ASSERT_TRUE(t.loaded);
  DDSURFACEDATA strip;
  DDSURFACEINFO stripInfo;
  FONTTABLEROW row{};
  row.nCharPitch = row.nLineHeight = 16;
  CreateNumberSurfaces(&strip, &stripInfo, 1, &t.font, &row);
  const std::vector<DWORD> digits = Snapshot(&strip);
  DDLoseDevice(1);
  ASSERT_EQ(DDRestoreSurface(), 1);
  EXPECT_EQ(strip.bLost, 1);
  EXPECT_NE(Snapshot(&strip), digits);
  DrawNumberSheet(&strip, t.font);
  EXPECT_EQ(Snapshot(&strip), digits);
  DDReleaseSurface(&strip);
}

TEST(RestoreDirectDraw, EightBitPaletteIsShownAgain) {
  TableScope t(Mode("DD8Full"));
  ASSERT_TRUE(t.loaded);
  for (int i = 0; i < 256; ++i) ScreenPal[i] = PALETTEENTRY{BYTE(i / 2), BYTE(i / 3), BYTE(i / 4), PC_RESERVED};
  const PALETTEENTRY other{1, 2, 3, 0};
  for (PALETTEENTRY& e : lpDDPalette->entries) e = other;
  DDLoseDevice(1);
  EXPECT_TRUE(DDRestore());
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(lpDDPalette->entries[i].peRed, ScreenPal[i].peRed) << i;
    EXPECT_EQ(lpDDPalette->entries[i].peBlue, ScreenPal[i].peBlue) << i;
  }
}

// In full screen the lost present gives the desktop back; the restore shows the window again.
TEST(RestoreDirect3D, FullScreenWindowIsShownAgain) {
  HWND hWnd = plat::CreateWindow(IgnoreMessages);
  ASSERT_TRUE(plat::OpenDisplay(hWnd, 640, 480));
  plat::ShowDisplay();
  {
    GfxModeScope scope(Mode("D3D32Full"));
    ASSERT_TRUE(scope.Ok());
    DDLoseDevice(1);
    EXPECT_EQ(DDPresent(60), 0);
    EXPECT_TRUE(plat::IsDisplayMinimised());
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_FALSE(plat::IsDisplayMinimised());
  }
  plat::CloseDisplay();
  plat::DestroyWindow(hWnd);
}

}  // namespace
