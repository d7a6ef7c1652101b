// Fonts: cell layout, glyph caches against direct drawing, full caches, icons, boxes and strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/text/Font.h"
#include "gfx/text/Frame.h"
#include "support/FontNames.h"

namespace {

const char* const kA = "\x82\xA0";  // あ
const char* const kI = "\x82\xA2";  // い

// Pixels of the rectangle that differ from the value v.
int CountOther(DDSURFACEDATA* sd, int x, int y, int w, int h, DWORD v) {
  SurfaceLock lock;
  lock.Lock(sd);
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) n += lock.Pixels().Contains(i, j) && lock.Pixels().GetPixel(i, j) != v;
  return n;
}

// A 16-pixel font over a window picture of colour 5 (640 by 480) and an icon strip whose icon k
// has colour 100 + k.
struct FontScope {
  explicit FontScope(const GfxMode& m, int nCacheMode = 1, int nPitch = 16) : scope(m) {
    if (!scope.Ok()) return;
    DDCreateSurface(&window, 640, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
    DDFillSurface(&window, 5);
    DDCreateSurface(&icons, 16 * 26, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
    for (int k = 0; k < 26; ++k) DDFillRect(&icons, 16 * k, 0, 16, 16, 100 + k);
    font.Create(kGothic, 0, 16, nPitch, 16, 241, &window, 1, 240, &icons, nCacheMode);
    font.m_bIcons = 0;
  }
  ~FontScope() {
    font.Release();
    DDReleaseSurface(&icons);
    DDReleaseSurface(&window);
  }
  GfxModeScope scope;
  DDSURFACEDATA window, icons;
  Font font;
};

TEST(Font, TextSizeTable) {
  FontScope f(Mode("DD32Window"));
  ASSERT_TRUE(f.scope.Ok());
  struct Case {
    std::string text;
    int w, h;
  } cases[] = {
      {std::string("A") + kA, 32, 16},
      {std::string("A\n") + kA + kI, 32, 32},
      {"ABCDE\nXY", 80, 32},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    int size[2];
    f.font.GetTextSize(size, c.text.c_str());
    EXPECT_EQ(size[0], c.w) << c.text;
    EXPECT_EQ(size[1], c.h) << c.text;
  }
  // The proportional measure: the widest line, one line height per line.
  int two[2], one[2];
  f.font.GetTextExtent(two, "ii\niiii");
  f.font.GetTextExtent(one, "iiii");
  EXPECT_GT(one[0], 0);
  EXPECT_EQ(two[0], one[0]);
  EXPECT_EQ(two[1], 32);
  EXPECT_EQ(one[1], 16);
}

class FontModes : public testing::TestWithParam<GfxMode> {};

// Cells drawn from the caches look exactly like the glyphs drawn directly.
TEST_P(FontModes, CachedTextMatchesDirectText) {
  const GfxMode& m = GetParam();
  FontScope cached(m, 1);
  ASSERT_TRUE(cached.scope.Ok());
  Font direct;
  direct.Create(kGothic, 0, 16, 16, 16, 241, &cached.window, 1, 240, nullptr, 0);
  ASSERT_NE(cached.font.m_lpFastFont_Half, nullptr);
  ASSERT_EQ(direct.m_lpFastFont_Half, nullptr);
  // 亜 is not in the fixed list. A lead byte before a byte that cannot trail it is a character of
  // its own: its cell of the half cache must show what drawing it directly shows.
  const std::string text = std::string(
                               "Ab\x81"
                               "9(\xB1\n") +
                           kA + kI + "\x88\x9F" + "x";
  DDFillSurface(&BackBuffer, 7);
  cached.font.Draw(&BackBuffer, 10, 20, text.c_str(), 0);
  direct.Draw(&BackBuffer, 10, 120, text.c_str(), 0);
  const D3DFORMAT back = PixelsOf(&BackBuffer)->Format(), tex = lpDTCon ? lpDTCon->fmtTexture : back;
  const DWORD full = ARGBToPixel(back, cached.font.m_dwColor);
  const DWORD fullCached = ARGBToPixel(back, PixelToARGB(tex, ARGBToPixel(tex, cached.font.m_dwColor)));
  SurfaceLock lock;
  lock.Lock(&BackBuffer);
  int ink = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 96; ++x) {
      const DWORD a = lock.Pixels().GetPixel(10 + x, 20 + y), b = lock.Pixels().GetPixel(10 + x, 120 + y);
      ink += b != ScreenValue(7);
      if (!m.bDirect3D) {
        ASSERT_EQ(a, b) << x << "," << y;
      } else if (b == ScreenValue(7) || b == full) {
        // A cached cell went through a texture (its precision) and a blend: only untouched and
        // fully covered pixels are certain to come out alike.
        ASSERT_EQ(a, b == full ? fullCached : b) << x << "," << y;
      }
    }
  EXPECT_GT(ink, 60);
  // The character not in the fixed list was added to the full cache on first use.
  EXPECT_NE(cached.font.m_lpFastFont_FullAdd->Find("\x88\x9F"), nullptr);
  direct.Release();
}

TEST_P(FontModes, GlyphBeyondAFullCacheStillDraws) {
  const GfxMode& m = GetParam();
  FontScope f(m, 1);
  ASSERT_TRUE(f.scope.Ok());
  FastFont* full = f.font.m_lpFastFont_FullAdd;
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->m_nCapacity, m.bDirect3D ? 32 * 32 : 32 * 30);
  // Fill the remaining slots with kanji (lead bytes 0x89 to 0x8F), never one drawn below.
  for (int lead = 0x89; lead <= 0x8F && full->m_nCount < full->m_nCapacity; ++lead)
    for (int trail = 0x40; trail <= 0xFC && full->m_nCount < full->m_nCapacity; ++trail) {
      if (trail == 0x7F) continue;
      const char ch[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
      full->Add(ch);
    }
  ASSERT_EQ(full->m_nCount, full->m_nCapacity);
  DDFillSurface(&BackBuffer, 7);
  f.font.Draw(&BackBuffer, 100, 100, "\x88\x9F", 0);  // 亜
  EXPECT_EQ(full->m_nCount, full->m_nCapacity);
  EXPECT_EQ(full->Find("\x88\x9F"), nullptr);
  EXPECT_GT(CountOther(&BackBuffer, 100, 100, 16, 16, ScreenValue(7)), 20);
}

TEST_P(FontModes, IconLettersDrawIconsInsteadOfGlyphs) {
  const GfxMode& m = GetParam();
  FontScope f(m, 1);
  ASSERT_TRUE(f.scope.Ok());
  f.font.m_bIcons = 1;
  DDFillSurface(&BackBuffer, 7);
  f.font.Draw(&BackBuffer, 0, 0, "abc", 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(CountOther(&BackBuffer, 16 * k, 0, 16, 16, BlitValue(&BackBuffer, 100 + k)), 0) << k;
  }
  // Turned off for one call, the letters are glyphs of the text colour.
  DDFillSurface(&BackBuffer, 7);
  f.font.Draw(&BackBuffer, 0, 0, "abc", 1);
  EXPECT_GT(CountOther(&BackBuffer, 0, 0, 48, 16, ScreenValue(7)), 20);
  EXPECT_EQ(CountOther(&BackBuffer, 0, 0, 48, 16, BlitValue(&BackBuffer, 101)), 48 * 16);
}

TEST_P(FontModes, TextOnASystemMemorySurface) {
  const GfxMode& m = GetParam();
  FontScope f(m, 1);
  ASSERT_TRUE(f.scope.Ok());
  DDSURFACEDATA sys;
  ASSERT_TRUE(DDCreateSurface(&sys, 64, 16, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  DDFillSurface(&sys, 9);
  const DWORD background = PixelsOf(&sys)->GetPixel(0, 0);
  f.font.Draw(&sys, 0, 0, (std::string("A") + kA).c_str(), 0);
  EXPECT_GT(CountOther(&sys, 0, 0, 32, 16, background), 20);
  EXPECT_EQ(CountOther(&sys, 32, 0, 32, 16, background), 0);
  DDReleaseSurface(&sys);
}

TEST_P(FontModes, LostCachesAreRebuilt) {
  const GfxMode& m = GetParam();
  FontScope f(m, 1);
  ASSERT_TRUE(f.scope.Ok());
  FastFont* half = f.font.m_lpFastFont_Half;
  DDSURFACEDATA* sheet = &half->m_Sheet;
  const DWORD clear = FillValue(sheet, 0);
  const int inked = CountOther(sheet, 0, 64, 256, 16, clear);  // the row of '@' to 'O'
  ASSERT_GT(inked, 50);
  DDFillSurface(sheet, 0);
  if (m.bDirect3D)
    sheet->bLost = 1;
  else
    sheet->lpDDS->lpSurface->MarkLost();
  f.font.RestoreCaches();
  EXPECT_EQ(CountOther(sheet, 0, 64, 256, 16, clear), inked);
  EXPECT_EQ(sheet->bLost, 0);
}

INSTANTIATE_TEST_SUITE_P(AllModes, FontModes, testing::ValuesIn(AllModes()), ModeName);

TEST(Font, HalfWidthKatakanaComesFromItsCell) {
  FontScope f(Mode("DD32Window"), 1);
  ASSERT_TRUE(f.scope.Ok());
  DDFillSurface(&BackBuffer, 7);
  f.font.Draw(&BackBuffer, 0, 0, "\xB1", 0);  // ｱ: cell (1, 11)
  SurfaceLock back;
  back.Lock(&BackBuffer);
  const SoftSurface* sheet = PixelsOf(&f.font.m_lpFastFont_Half->m_Sheet);
  int ink = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const DWORD cell = sheet->GetPixel(16 + x, 176 + y);
      const bool keyed = cell == dwColorKey;
      ink += !keyed;
      EXPECT_EQ(back.Pixels().GetPixel(x, y), keyed ? ScreenValue(7) : cell) << x << "," << y;
    }
  EXPECT_GT(ink, 5);
}

TEST(Font, PitchZeroWithCachesLogsAndDrawsProportionally) {
  FontScope f(Mode("D3D32Window"), 1, 0);
  ASSERT_TRUE(f.scope.Ok());
  EXPECT_EQ(f.font.m_lpFastFont_Half, nullptr);
  EXPECT_EQ(f.font.m_lpFastFont_FullAdd, nullptr);
  DDFillSurface(&BackBuffer, 7);
  f.font.Draw(&BackBuffer, 0, 0, "iiii", 0);
  int extent[2];
  f.font.GetTextExtent(extent, "iiii");
  EXPECT_LT(extent[0], 4 * 16);
  EXPECT_GT(CountOther(&BackBuffer, 0, 0, extent[0], 16, ScreenValue(7)), 8);
  EXPECT_EQ(CountOther(&BackBuffer, extent[0] + 2, 0, 40, 16, ScreenValue(7)), 0);
}

// A pitch wider than the full-width sheet's bound (the screen width, or 1024 under Direct3D)
// leaves it no column: there is no full-width cache, and those characters are drawn directly.
TEST(Font, PitchWiderThanTheFullWidthSheetDrawsThoseCharactersDirectly) {
  for (const auto& [mode, pitch] : {std::pair{"DD32Window", 700}, std::pair{"D3D32Window", 1100}}) {
    FontScope f(Mode(mode), 1, pitch);
    ASSERT_TRUE(f.scope.Ok());
    EXPECT_NE(f.font.m_lpFastFont_Half, nullptr) << mode;
    EXPECT_EQ(f.font.m_lpFastFont_FullAdd, nullptr) << mode;
    DDFillSurface(&BackBuffer, 7);
    f.font.Draw(&BackBuffer, 0, 0, (std::string(kA) + "A").c_str(), 0);
    EXPECT_GT(CountOther(&BackBuffer, 0, 0, 16, 16, ScreenValue(7)), 10) << mode;
  }
}

// Text, boxes, numbers and debug text placed near the ends of the int range land off the screen
// and draw nothing; their positions never overflow (the sanitizer build checks the arithmetic).
TEST(Font, TextBoxesAndNumbersNearTheEndsOfTheIntRangeDrawNothing) {
  const int kMax = 2147483647, kMin = -kMax - 1;
  for (const char* mode : {"DD32Window", "D3D32Window"}) {
    FontScope f(Mode(mode), 1);
    ASSERT_TRUE(f.scope.Ok());
    f.font.m_bIcons = 1;
    DDFillSurface(&BackBuffer, 7);
    for (int x : {kMax, kMax - 40, kMin})
      for (int y : {kMax, 0, kMin}) {
        f.font.Draw(&BackBuffer, x, y, "Ab\xB1\x82\xA0\nab", 0);
        // Direct3D moves a fill that starts left of a surface onto its first column.
        if (!lpDTCon || x != kMin) f.font.DrawTextBox(&BackBuffer, x, y, 0, 0, "AB", 8);
        DDDrawNumber(&BackBuffer, x, y, 16, 16, &f.window, 0, 0, 1, 1234, 10, 1);
        DDDebugPrint(&BackBuffer, x, y, 8, 16, &f.window, "A\nB");
      }
    EXPECT_EQ(CountOther(&BackBuffer, 0, 0, 640, 480, ScreenValue(7)), 0) << mode;
  }
}

TEST(Font, FullWidthSpaceOnlyAdvancesAndLongFormatsAreCut) {
  FontScope f(Mode("DD32Window"), 1);
  ASSERT_TRUE(f.scope.Ok());
  DDFillSurface(&BackBuffer, 7);
  f.font.Draw(&BackBuffer, 0, 0, (std::string(kA) + "\x81\x40" + kI).c_str(), 0);
  EXPECT_GT(CountOther(&BackBuffer, 0, 0, 16, 16, ScreenValue(7)), 10);
  EXPECT_EQ(CountOther(&BackBuffer, 16, 0, 16, 16, ScreenValue(7)), 0);
  EXPECT_GT(CountOther(&BackBuffer, 32, 0, 16, 16, ScreenValue(7)), 10);
  // 1000 letters through the 256-byte buffer: 255 of them, the rest cut off.
  DDFillSurface(&BackBuffer, 7);
  f.font.DrawF(&BackBuffer, -255 * 16 + 600, 0, "%s", std::string(1000, 'X').c_str());
  EXPECT_GT(CountOther(&BackBuffer, 580, 0, 20, 16, ScreenValue(7)), 5);
  EXPECT_EQ(CountOther(&BackBuffer, 601, 0, 39, 16, ScreenValue(7)), 0);
}

TEST(Font, TextBoxSizedToTheTextWithMargin) {
  FontScope f(Mode("DD32Window"), 1);
  ASSERT_TRUE(f.scope.Ok());
  DDFillSurface(&BackBuffer, 7);
  f.font.DrawTextBox(&BackBuffer, 100, 50, 0, 0, "ABCDE\nXY", 8);
  // Box 88 by 32 at (100, 50) showing the window picture; a one-pixel frame outside it.
  EXPECT_EQ(PixelAt(&BackBuffer, 187, 81), ScreenValue(5));
  EXPECT_EQ(PixelAt(&BackBuffer, 100, 50), ScreenValue(5));
  EXPECT_EQ(PixelAt(&BackBuffer, 188, 81), ScreenValue(240));
  EXPECT_EQ(PixelAt(&BackBuffer, 99, 49), ScreenValue(240));
  EXPECT_EQ(PixelAt(&BackBuffer, 188, 82), ScreenValue(240));
  EXPECT_EQ(PixelAt(&BackBuffer, 189, 82), ScreenValue(7));
  // The text starts 8 pixels in: nothing inked in the margin.
  EXPECT_EQ(CountOther(&BackBuffer, 100, 50, 8, 32, ScreenValue(5)), 0);
  EXPECT_GT(CountOther(&BackBuffer, 108, 50, 80, 16, ScreenValue(5)), 30);
}

TEST(Font, CentringValueCentresOnTheWindowPicture) {
  FontScope f(Mode("DD32Window"), 1);
  ASSERT_TRUE(f.scope.Ok());
  DDFillSurface(&BackBuffer, 7);
  f.font.DrawBox(&BackBuffer, FONT_CENTER, FONT_CENTER, 200, 100);
  EXPECT_EQ(PixelAt(&BackBuffer, 219, 189), ScreenValue(240));
  EXPECT_EQ(PixelAt(&BackBuffer, 220, 190), ScreenValue(5));
  EXPECT_EQ(PixelAt(&BackBuffer, 419, 289), ScreenValue(5));
  EXPECT_EQ(PixelAt(&BackBuffer, 420, 290), ScreenValue(240));
  DDFillSurface(&BackBuffer, 7);
  f.font.DrawTextBoxF(&BackBuffer, FONT_CENTER, 10, 0, 0, "%d", 12345);
  EXPECT_EQ(PixelAt(&BackBuffer, 320 - 40 - 1, 9), ScreenValue(240));
  EXPECT_EQ(PixelAt(&BackBuffer, 320 + 40, 26), ScreenValue(240));
}

TEST(Font, FontsAndDigitStripsFromTheTable) {
  const GfxMode m = Mode("D3D32Window");
  GfxModeScope scope(m);
  ASSERT_TRUE(scope.Ok());
  FONTTABLEROW rows[2] = {{"", 0, 9, 9, 10, 241, 0, 1, 240, 1, 1}, {"", 0, 16, 16, 16, 241, 0, 1, 240, 1, 0}};
  Font fonts[2];
  EXPECT_EQ(CreateFonts(fonts, rows, 2), 1);
  EXPECT_EQ(fonts[0].m_nCharPitch, 9);
  EXPECT_EQ(fonts[1].m_nNumber, fonts[0].m_nNumber + 1);
  EXPECT_EQ(fonts[0].m_lpWindowSD, nullptr);  // no surface table was given
  DDSURFACEDATA strips[2];
  DDSURFACEINFO info[2];
  info[0].bColorKey = info[1].bColorKey = 1;
  EXPECT_EQ(CreateNumberSurfaces(strips, info, 2, fonts, rows), 1);
  EXPECT_EQ(strips[0].nWidth, 90);
  EXPECT_EQ(strips[0].nHeight, 10);
  EXPECT_EQ(strips[1].nWidth, 160);
  // Every digit cell is inked.
  for (int d = 0; d < 10; ++d) EXPECT_GT(CountOther(&strips[1], 16 * d, 0, 16, 16, FillValue(&strips[1], 0)), 5) << d;
  for (DDSURFACEDATA& s : strips) DDReleaseSurface(&s);
  // Made again, a font is listed once; released, it leaves the list.
  // A colour outside the palette takes entry 0's.
  fonts[0].Create("", 0, 9, 9, 10, 300, nullptr, 1, 240, nullptr, 0);
  EXPECT_EQ(std::count(FontList.begin(), FontList.end(), &fonts[0]), 1);
  const PALETTEENTRY& e0 = BasePal[0];
  EXPECT_EQ(fonts[0].m_dwColor, 0xFF000000u | DWORD(e0.peRed) << 16 | DWORD(e0.peGreen) << 8 | e0.peBlue);
  for (Font& f : fonts) f.Release();
  EXPECT_EQ(std::count(FontList.begin(), FontList.end(), &fonts[0]), 0);
  EXPECT_EQ(std::count(FontList.begin(), FontList.end(), &fonts[1]), 0);
}

}  // namespace
