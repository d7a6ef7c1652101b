// Presentation: every mode hands the finished frame to the window, and the window shows those pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/soft/SoftDevice.h"
#include "platform/Clock.h"
#include "platform/window/Display.h"
#include "platform/window/FrameHandover.h"
#include "platform/window/Message.h"
#include "shell/Timing.h"

namespace {

LRESULT Ignore(HWND, UINT, WPARAM, LPARAM) { return 0; }

class PresentModes : public testing::TestWithParam<GfxMode> {
 protected:
  void SetUp() override {
    m_hWnd = plat::CreateWindow(Ignore);
    ASSERT_TRUE(plat::OpenDisplay(m_hWnd, 640, 480));
  }
  void TearDown() override {
    plat::CloseDisplay();
    plat::DestroyWindow(m_hWnd);
  }
  HWND m_hWnd = nullptr;
};

// Draws four coloured bands and a sprite, presents, and reads the frame back from the window.
TEST_P(PresentModes, PresentedFrameIsTheBackBuffer) {
  GfxModeScope scope(GetParam());
  ASSERT_TRUE(scope.Ok());
  for (int band = 0; band < 4; ++band) DDFillRect(&BackBuffer, 0, band * 120, 640, 120, 10 + band);
  DDSURFACEDATA sprite;
  ASSERT_TRUE(DDCreateSurface(&sprite, 32, 32, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurface(&sprite, 0);
  DDFillRect(&sprite, 8, 8, 16, 16, 20);
  DDBlt(&BackBuffer, 300, 100, 32, 32, &sprite, 0, 0, DDBLT_COLORKEY);

  // The top byte of a 32-bit pixel (alpha, or whatever a blit left there) is no part of its colour.
  if (GetParam().nBpp == 32) {
    SoftSurface* back = BackBuffer.lpDT ? BackBuffer.lpDT->lpSurface : BackBuffer.lpDDS->lpSurface;
    reinterpret_cast<DWORD*>(back->Row(200))[5] |= 0xFF000000u;
  }
  std::vector<std::uint32_t> expect;
  DDConvertToRGB(&BackBuffer, expect);
  ASSERT_EQ(expect.size(), 640u * 480u);
  // The window stands somewhere on the desktop: the screen rectangle holds desktop coordinates.
  rcScreen = RECT{192, 144, 832, 624};
  if (lpDTCon) {
    EXPECT_EQ(DDPresent(60), 1);
  } else {
    EXPECT_EQ(DDPresentPrimary(1), DD_OK);
  }
  std::vector<std::uint32_t> shown(640 * 480);
  ASSERT_TRUE(plat::GetPresentedFrame(shown.data(), 640, 480));
  EXPECT_EQ(shown, expect);
  if (GetParam().bWindow) {
    // A 640 by 480 window shows the frame unscaled: read back what the window renders.
    std::vector<std::uint32_t> rendered;
    int width = 0, height = 0;
    ASSERT_TRUE(plat::ReadDisplayPixels(rendered, width, height));
    ASSERT_EQ(std::make_pair(width, height), std::make_pair(640, 480));
    EXPECT_EQ(rendered, expect);
  }
  // The colours are the palette's (to the precision of the mode).
  const PALETTEENTRY e = BasePal[11];
  const std::uint32_t band1 = shown[200 * 640 + 5];
  if (GetParam().nBpp == 16) {
    if (GetParam().bDirect3D) {
      EXPECT_EQ(band1 >> 19 & 31, e.peRed >> 3);
    } else {
      EXPECT_EQ(band1 >> 19 & 31, e.peRed);  // the raw 5-bit channel of DirectDraw 16 bits
    }
  } else {
    EXPECT_EQ(band1, std::uint32_t(e.peRed) << 16 | std::uint32_t(e.peGreen) << 8 | e.peBlue);
  }
  EXPECT_EQ(shown[116 * 640 + 316], shown[116 * 640 + 316 + 1]);
  EXPECT_NE(shown[116 * 640 + 316], shown[101 * 640 + 301]);
  DDReleaseSurface(&sprite);

  // Cleared, a Direct3D back buffer is black; DirectDraw's is left as it was.
  std::vector<std::uint32_t> before, after;
  DDConvertToRGB(&BackBuffer, before);
  DDClearBackBuffer();
  DDConvertToRGB(&BackBuffer, after);
  EXPECT_EQ(after, lpDTCon ? std::vector<std::uint32_t>(640 * 480, 0u) : before);
}

INSTANTIATE_TEST_SUITE_P(Modes, PresentModes, testing::ValuesIn(AllModes()), ModeName);

TEST(PresentFlip, FullScreenFlipSwapsTheChainAndBlitPresentKeepsTheBackBuffer) {
  GfxModeScope scope({"DD32Full", 0, 32, 0});
  ASSERT_TRUE(scope.Ok());
  DDFillSurface(&BackBuffer, 4);
  DDFillSurface(&PrimarySD, 6);
  EXPECT_EQ(DDPresentPrimary(0), DD_OK);
  EXPECT_EQ(PixelAt(&PrimarySD, 0, 0), ScreenValue(4));
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(4));
  DDFillSurface(&BackBuffer, 5);
  EXPECT_EQ(DDPresentPrimary(1), DD_OK);
  EXPECT_EQ(PixelAt(&PrimarySD, 0, 0), ScreenValue(5));
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), ScreenValue(4));
}

TEST(PresentFlip, TwoBackBuffersRotateThroughThreeSurfaces) {
  ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 0, 2, 60, 0, nullptr, nullptr, 0, 0));
  BasePal[1] = PALETTEENTRY{1, 1, 1, 0};
  BasePal[2] = PALETTEENTRY{2, 2, 2, 0};
  BasePal[3] = PALETTEENTRY{3, 3, 3, 0};
  DDFillSurface(&PrimarySD, 1);
  DDFillSurface(&BackBuffer, 2);
  DDPresentPrimary(1);
  DDFillSurface(&BackBuffer, 3);
  DDPresentPrimary(1);
  EXPECT_EQ(PixelAt(&PrimarySD, 0, 0), 0x030303u);
  // The old front is two flips away: the back buffer now holds what the spare buffer held.
  EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), 0x010101u);
  DDRelease();
}

}  // namespace

namespace {

// A clock that only moves when slept on, counting the sleeps.
struct SteppedClock {
  std::uint32_t now = 1000;
  int sleeps = 0;
  plat::FakeClock fake{[this] { return now; },
                       [this](std::uint32_t ms) {
                         now += ms;
                         ++sleeps;
                       }};
  SteppedClock() { plat::SetFakeClock(&fake); }
  ~SteppedClock() { plat::SetFakeClock(nullptr); }
};

// The window waits for the vertical blank on its own thread, so the gate paces the frames in both
// cases; a display that never waits must not let the game run free.
TEST(PresentPacing, FramesWaitForTheGateWithOrWithoutVerticalSync) {
  for (int vsync : {0, 1}) {
    SCOPED_TRACE(vsync);
    SteppedClock clock;
    ResetTimingState();
    ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, vsync, 1, 1, 60, vsync, nullptr, nullptr, 0, 0));
    EXPECT_EQ(bWindow.bVSync, vsync);
    EXPECT_EQ(DDPresent(60), 1);  // the first frame of a run is due at once
    EXPECT_EQ(DDPresent(60), 1);  // the second 1000 / 60 ms later: at 16.67, so not before 17
    EXPECT_EQ(clock.sleeps, 1);   // slept at once, not woken every millisecond to ask
    EXPECT_EQ(clock.now, 1017u);
    DDRelease();
  }
  ResetTimingState();
}

}  // namespace

namespace {

// A full-screen back end takes the display as desktop full screen and hides the cursor; a window
// keeps the window and shows it; releasing the back end gives the display back.
TEST(PresentFullScreen, FullScreenModesTakeTheDisplayAndReleaseGivesItBack) {
  HWND hWnd = plat::CreateWindow(IgnoreMessages);
  ASSERT_TRUE(plat::OpenDisplay(hWnd, 640, 480));
  plat::ShowDisplay();
  for (const GfxMode& m : AllModes()) {
    {
      GfxModeScope scope(m);
      ASSERT_TRUE(scope.Ok()) << m.name;
      EXPECT_EQ(plat::IsDisplayFullScreen(), m.bWindow == 0) << m.name;
      EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), m.bWindow == 0 ? SDL_DISABLE : SDL_ENABLE) << m.name;
    }
    EXPECT_FALSE(plat::IsDisplayFullScreen()) << m.name;
  }
  plat::CloseDisplay();
  plat::DestroyWindow(hWnd);
}

// A lost device in full screen minimises the window; in a window it stays as it is.
TEST(PresentFullScreen, LostDeviceInFullScreenMinimises) {
  HWND hWnd = plat::CreateWindow(IgnoreMessages);
  ASSERT_TRUE(plat::OpenDisplay(hWnd, 640, 480));
  plat::ShowDisplay();
  for (const int bWin : {1, 0}) {
    ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 1, bWin, 1, 60, 1, nullptr, nullptr, 0, 0));
    EXPECT_EQ(DDPresent(60), 1);
    EXPECT_FALSE(plat::IsDisplayMinimised());
    lpDevice->bLost = true;
    EXPECT_EQ(DDPresent(60), 0);
    EXPECT_EQ(plat::IsDisplayMinimised(), bWin == 0) << bWin;
    DDRelease();
  }
  plat::CloseDisplay();
  plat::DestroyWindow(hWnd);
}

}  // namespace
