// Screen fades in every mode, the DirectDraw surface fade and the Direct3D tint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GfxMode.h"
#include "gfx/DD.h"

namespace {

// What the screen shows at (x, y) of the back buffer (through the palette at 8 bits).
DWORD Shown(int x = 0, int y = 0) {
  std::vector<std::uint32_t> rgb;
  DDConvertToRGB(&BackBuffer, rgb);
  return rgb.empty() ? 0xDEADBEEF : rgb[static_cast<std::size_t>(y) * BackBuffer.nWidth + x];
}

// The mode brought up with palette entry 1 white (raw channel maxima at DirectDraw 16 bits).
struct FadeScope {
  explicit FadeScope(const GfxMode& m) : scope(m) {
    if (!scope.Ok()) return;
    const bool raw = !m.bDirect3D && m.nBpp == 16;
    const PALETTEENTRY white = raw ? PALETTEENTRY{31, 63, 31, 0} : PALETTEENTRY{255, 255, 255, 0};
    BasePal[1] = ScreenPal[1] = white;
    if (lpDDPalette) lpDDPalette->SetEntries(0, 256, BasePal);
    // Fades left half-way by an earlier test start again from their beginnings.
    DDFadeOut(ScreenPal, 0, 255, 0, 0, 0, 10, BasePal, true);
    DDFadeIn(ScreenPal, 0, 255, 0, 0, 0, 10, BasePal, true);
  }
  GfxModeScope scope;
};

bool FadeStep(bool bIn, double dStep, bool bFinish = false, BYTE r = 0, BYTE g = 0, BYTE b = 0) {
  return bIn ? DDFadeIn(ScreenPal, 0, 255, r, g, b, dStep, BasePal, bFinish)
             : DDFadeOut(ScreenPal, 0, 255, r, g, b, dStep, BasePal, bFinish);
}

// The red a white screen shows at each of the levels of a quarter sine in steps of 30 degrees
// (90, 60, 30 and 0): DirectDraw levels 256, 221, 127, 0 of 256, mixed and shifted right by 8
// (16 bits then reduce to 5 bits); Direct3D levels 255, 220, 127, 0 of 255 as the black quad's
// alpha 255 - level blends (16 bits: 5 bits rounded).
struct LevelCase {
  const char* mode;
  DWORD red[4];
};
const LevelCase kLevels[] = {
    {"DD8Full", {255, 220, 126, 0}},   {"DD32Full", {255, 220, 126, 0}},  {"DD32Window", {255, 220, 126, 0}},
    {"DD16Full", {255, 214, 123, 0}},  {"D3D32Full", {255, 220, 127, 0}}, {"D3D32Window", {255, 220, 127, 0}},
    {"D3D16Full", {255, 222, 123, 0}},
};

TEST(Fade, LevelsFollowAQuarterSine) {
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE(c.mode);
    FadeScope f(Mode(c.mode));
    ASSERT_TRUE(f.scope.Ok());
    for (bool bIn : {false, true}) {
      SCOPED_TRACE(bIn ? "in" : "out");
      for (int k = 0; k < 4; ++k) {
        // The scene draws its frame, then the fade step.
        DDFillSurface(&BackBuffer, 1);
        EXPECT_EQ(FadeStep(bIn, 30), k == 3) << k;
        EXPECT_EQ(Shown() >> 16, c.red[bIn ? 3 - k : k]) << k;
      }
      // The next fade starts from the beginning again.
      DDFillSurface(&BackBuffer, 1);
      EXPECT_FALSE(FadeStep(bIn, 30));
      EXPECT_EQ(Shown() >> 16, c.red[bIn ? 3 : 0]);
      FadeStep(bIn, 30, true);
    }
  }
}

class FadeModes : public testing::TestWithParam<GfxMode> {};

TEST_P(FadeModes, LastStepClampsAndFinishCompletes) {
  FadeScope f(GetParam());
  ASSERT_TRUE(f.scope.Ok());
  DDFillSurface(&BackBuffer, 1);
  // A fade-in at 80 degrees with a step of 30 goes to 90, then completes with the full picture.
  EXPECT_FALSE(FadeStep(true, 80));
  EXPECT_EQ(Shown(), 0u);
  DDFillSurface(&BackBuffer, 1);
  EXPECT_FALSE(FadeStep(true, 30));
  EXPECT_GT(Shown() >> 16, 240u);
  DDFillSurface(&BackBuffer, 1);
  EXPECT_TRUE(FadeStep(true, 30));
  EXPECT_EQ(Shown(), 0xFFFFFFu);
  // Finish draws the faded picture at once and completes; the next fade starts afresh.
  DDFillSurface(&BackBuffer, 1);
  EXPECT_TRUE(FadeStep(false, 10, true));
  EXPECT_EQ(Shown(), 0u);
  DDFillSurface(&BackBuffer, 1);
  EXPECT_FALSE(FadeStep(false, 10));
  EXPECT_EQ(Shown(), 0xFFFFFFu);
  FadeStep(false, 10, true);
  // A step that is not positive would never arrive: the fade completes at once.
  for (double step : {0.0, -5.0}) {
    DDFillSurface(&BackBuffer, 1);
    EXPECT_TRUE(FadeStep(false, step)) << step;
    EXPECT_EQ(Shown(), 0u) << step;
  }
}

// DirectDraw fades toward the colour asked for; Direct3D always toward black.
TEST_P(FadeModes, FadeColour) {
  const GfxMode& m = GetParam();
  FadeScope f(m);
  ASSERT_TRUE(f.scope.Ok());
  DDFillSurface(&BackBuffer, 1);
  EXPECT_TRUE(FadeStep(false, 30, true, 200, 100, 50));
  DWORD expected = 200u << 16 | 100u << 8 | 50u;
  if (m.bDirect3D)
    expected = 0;
  else if (m.nBpp == 16)
    expected = 198u << 16 | 97u << 8 | 49u;  // 24, 24, 6 of 31, 63, 31
  EXPECT_EQ(Shown(), expected);
}

INSTANTIATE_TEST_SUITE_P(AllModes, FadeModes, testing::ValuesIn(AllModes()), ModeName);

// DirectDraw 16 and 32 bits fade the picture that was on screen at the first step; what the
// scene draws meanwhile is replaced.
TEST(Fade, DirectDrawRedrawsTheFirstStepsSnapshot) {
  for (const char* name : {"DD32Full", "DD16Full"}) {
    SCOPED_TRACE(name);
    FadeScope f(Mode(name));
    ASSERT_TRUE(f.scope.Ok());
    for (bool bIn : {false, true}) {
      DDFillSurface(&BackBuffer, 1);
      FadeStep(bIn, 45);
      DDFillSurface(&BackBuffer, 7);
      DDFillRect(&BackBuffer, 10, 10, 5, 5, 1);
      FadeStep(bIn, 45);
      EXPECT_EQ(Shown(0, 0), Shown(12, 12));
      const DWORD red = Shown() >> 16;
      EXPECT_GT(red, 150u);
      EXPECT_LT(red, 255u);
      EXPECT_EQ(red, Shown() & 0xFF);  // grey: a fade of white
      FadeStep(bIn, 45, true);
    }
  }
}

TEST(Fade, EightBitFadesOnlyTheGivenEntries) {
  FadeScope f(Mode("DD8Full"));
  ASSERT_TRUE(f.scope.Ok());
  EXPECT_TRUE(DDFadeOut(ScreenPal, 10, 20, 0, 0, 0, 30, BasePal, true));
  for (int i : {9, 10, 20, 21}) {
    const bool faded = i >= 10 && i <= 20;
    const PALETTEENTRY shown = lpDDPalette->entries[i];
    EXPECT_EQ(shown.peRed, faded ? 0 : BasePal[i].peRed) << i;
    EXPECT_EQ(shown.peGreen, faded ? 0 : BasePal[i].peGreen) << i;
    EXPECT_EQ(ScreenPal[i].peGreen, faded ? 0 : BasePal[i].peGreen) << i;
  }
}

// Under Direct3D with the virtual back buffer on, the quad darkens what the frame draws into it.
TEST(Fade, Direct3DDarkensTheVirtualBackBuffer) {
  FadeScope f(Mode("D3D32Full"));
  ASSERT_TRUE(f.scope.Ok());
  DDFillSurface(&BackBuffer, 2);
  DDSetVirtualBackBuffer(1);
  DDFillSurface(&BackBuffer, 1);
  EXPECT_TRUE(FadeStep(false, 30, true));
  EXPECT_EQ(PixelAt(&VirBackBuffer, 3, 3) & 0xFFFFFF, 0u);
  DDSetVirtualBackBuffer(0);
  EXPECT_EQ(Shown(3, 3), 0u);
}

// The surface fade of DirectDraw: each channel expanded to 8 bits, mixed by the level out of
// 256, reduced again (truncating both ways at 16 bits).
TEST(FadeUnPal, PixelsMixedWithTheColour) {
  struct Case {
    const char* mode;
    DWORD src;
    int level;
    BYTE r, g, b;
    DWORD dstBefore, expected;
  };
  const Case cases[] = {
      // 5-bit 16 and 6-bit 30 come out a step lower at the full level; 0 and the maxima stay.
      {"DD16Full", 16u << 11 | 30u << 5 | 31u, 256, 0, 0, 0, 0xFFFF, 15u << 11 | 29u << 5 | 31u},
      {"DD16Full", 31u << 11 | 63u << 5 | 0u, 256, 0, 0, 0, 0xFFFF, 31u << 11 | 63u << 5 | 0u},
      // Level 0 is the colour alone.
      {"DD16Full", 0, 0, 255, 255, 255, 0, 0xFFFF},
      // Half way from black to white: 255 * 128 >> 8 = 127, reduced to 15 of 31 and 31 of 63.
      {"DD16Full", 0, 128, 255, 255, 255, 0, 15u << 11 | 31u << 5 | 15u},
      // A level beyond 256 is the full level, not a carry into the next channel.
      {"DD16Full", 16u << 11, 1000, 255, 255, 255, 0, 15u << 11},
      // Byte 3 of the target is not written.
      {"DD32Full", 0x12324864, 128, 100, 50, 0, 0xAB000000, 0xAB4B3D32},
      {"DD32Window", 0x00FFFFFF, 0, 1, 2, 3, 0, 0x00010203},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    GfxModeScope scope(Mode(c.mode));
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA src, dst;
    ASSERT_TRUE(DDCreateSurface(&src, 3, 2, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    ASSERT_TRUE(DDCreateSurface(&dst, 3, 2, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    src.lpDDS->lpSurface->FillRect(0, 0, 3, 2, c.src);
    dst.lpDDS->lpSurface->FillRect(0, 0, 3, 2, c.dstBefore);
    EXPECT_EQ(DDFade_UnPal(&dst, c.level, c.r, c.g, c.b, &src), 1);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(dst.lpDDS->lpSurface->GetPixel(x, y), c.expected) << x << "," << y;
    DDReleaseSurface(&src);
    DDReleaseSurface(&dst);
  }
}

TEST(FadeUnPal, OnlyInsideBothSurfaces) {
  GfxModeScope scope(Mode("DD32Full"));
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA small, big;
  ASSERT_TRUE(DDCreateSurface(&small, 4, 3, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  ASSERT_TRUE(DDCreateSurface(&big, 9, 7, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  small.lpDDS->lpSurface->FillRect(0, 0, 4, 3, 0x808080);
  big.lpDDS->lpSurface->FillRect(0, 0, 9, 7, 0x111111);
  // A smaller source fades only the part of the target it covers.
  EXPECT_EQ(DDFade_UnPal(&big, 256, 0, 0, 0, &small), 1);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      EXPECT_EQ(big.lpDDS->lpSurface->GetPixel(x, y) & 0xFFFFFF, x < 4 && y < 3 ? 0x808080u : 0x111111u)
          << x << "," << y;
  // A smaller target is written only inside itself.
  EXPECT_EQ(DDFade_UnPal(&small, 256, 0, 0, 0, &big), 1);
  EXPECT_EQ(small.lpDDS->lpSurface->GetPixel(3, 2) & 0xFFFFFF, 0x808080u);
  DDReleaseSurface(&small);
  DDReleaseSurface(&big);
}

TEST(FadeUnPal, OtherDepthsBackEndsAndLostSurfaces) {
  for (const char* name : {"DD8Full", "D3D32Full"}) {
    SCOPED_TRACE(name);
    GfxModeScope scope(Mode(name));
    ASSERT_TRUE(scope.Ok());
    DDFillSurface(&SysWorkSD, 5);
    DDFillSurface(&BackBuffer, 9);
    const DWORD before = PixelAt(&BackBuffer, 1, 1);
    EXPECT_EQ(DDFade_UnPal(&BackBuffer, 100, 255, 255, 255, &SysWorkSD), 1);
    EXPECT_EQ(PixelAt(&BackBuffer, 1, 1), before);
  }
  GfxModeScope scope(Mode("DD32Full"));
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA video;
  ASSERT_TRUE(DDCreateSurface(&video, 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  video.lpDDS->lpSurface->MarkLost();
  EXPECT_EQ(DDFade_UnPal(&video, 100, 0, 0, 0, &SysWorkSD), 0);
  EXPECT_EQ(DDFade_UnPal(&SysWorkSD, 100, 0, 0, 0, &video), 0);
  DDReleaseSurface(&video);
}

// The tint of Direct3D: the picture multiplied by the colour, drawn over the whole target.
TEST(ChangeColor, TintsTheWholeTarget) {
  for (const char* name : {"D3D32Window", "D3D32Full", "D3D16Full"}) {
    SCOPED_TRACE(name);
    GfxModeScope scope(Mode(name));
    ASSERT_TRUE(scope.Ok());
    for (int band = 0; band < 4; ++band) DDFillRect(&BackBuffer, 0, band * 120, 640, 120, 10 + 40 * band);
    std::vector<std::uint32_t> before, after;
    DDConvertToRGB(&BackBuffer, before);
    // White at alpha 0 draws the picture over itself unchanged; the rectangle is not used.
    EXPECT_EQ(DDChangeColor(&BackBuffer, 5, 5, 1, 1, 0, 255, 255, 255), 1);
    DDConvertToRGB(&BackBuffer, after);
    EXPECT_EQ(after, before);
    // Alpha 255 leaves the target as it is, whatever the colour.
    EXPECT_EQ(DDChangeColor(&BackBuffer, 0, 0, 640, 480, 255, 0, 0, 0), 1);
    DDConvertToRGB(&BackBuffer, after);
    EXPECT_EQ(after, before);
    // A colour multiplies every pixel: green and blue kept, red off.
    EXPECT_EQ(DDChangeColor(&BackBuffer, 0, 0, 0, 0, 0, 0, 255, 255), 1);
    DDConvertToRGB(&BackBuffer, after);
    for (std::size_t i : {std::size_t(0), std::size_t(640 * 200 + 7), std::size_t(640 * 479 + 639)}) {
      EXPECT_EQ(after[i] >> 16, 0u) << i;
      EXPECT_EQ(after[i] & 0xFFFF, before[i] & 0xFFFF) << i;
    }
  }
}

TEST(ChangeColor, FromAnotherPictureAndUnderDirectDraw) {
  {
    GfxModeScope scope(Mode("D3D32Full"));
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA pic;
    ASSERT_TRUE(DDCreateSurface(&pic, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurface(&pic, 33);
    DDFillSurface(&BackBuffer, 44);
    EXPECT_EQ(DDChangeColorFrom(&BackBuffer, 0, 0, 640, 480, &pic, 0, 255, 255, 255), 1);
    EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), PixelAt(&pic, 0, 0) | 0xFF000000u);
    EXPECT_EQ(PixelAt(&BackBuffer, 639, 479), PixelAt(&pic, 639, 479) | 0xFF000000u);
    DDReleaseSurface(&pic);
  }
  GfxModeScope scope(Mode("DD32Full"));
  ASSERT_TRUE(scope.Ok());
  DDFillSurface(&BackBuffer, 44);
  const DWORD before = PixelAt(&BackBuffer, 0, 0);
  EXPECT_EQ(DDChangeColor(&BackBuffer, 0, 0, 640, 480, 0, 0, 0, 0), 1);
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), before);
}

}  // namespace
