// Set-up of both back ends: the pixel formats of every mode, the screen surfaces, refusals, release.
#include <gtest/gtest.h>

#include <cstdio>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/pictures/BitmapLoad.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// Starts and releases both back ends and compares the globals they leave behind: the context
// pointers, BackBuffer, the two pixel format records, the palette and the present settings. A
// table of modes drives the format test, while the other tests set up single cases through a
// GfxModeScope or by calling DDInit directly. That state is shared, so a direct DDInit is followed
// by DDRelease even when it fails, and a test that changes g_DDDeviceCaps puts the default back
// before it ends.
struct FormatRow {
  GfxMode mode;
  D3DFORMAT back;     // format of BackBuffer's pixels
  D3DFORMAT texture;  // format of a new off-screen surface
  // Expected DDPixelFormat, in the order red, green, blue and alpha shift, then the four maxima:
  // {10, 5, 0, 15, 31, 31, 31, 1} puts red in bits 10 to 14 and a single alpha bit at 15.
  DDCOLORFORMAT pixelFormat;
};

class SetupFormats : public testing::TestWithParam<FormatRow> {};

TEST_P(SetupFormats, ScreenAndSurfaceFormatsFollowTheMode) {
  const FormatRow& row = GetParam();
  GfxModeScope scope(row.mode);
  ASSERT_TRUE(scope.Ok());
  EXPECT_EQ(bDDInit, 1);
  EXPECT_EQ(lpDTCon != nullptr, row.mode.bDirect3D == 1);
  EXPECT_EQ(lpDDCon != nullptr, row.mode.bDirect3D == 0);
  // Pixels hang off lpDT under Direct3D and off lpDDS under DirectDraw, so the running context
  // decides which pointer to follow.
  const SoftSurface* back = lpDTCon ? BackBuffer.lpDT->lpSurface : BackBuffer.lpDDS->lpSurface;
  EXPECT_EQ(back->Format(), row.back);
  EXPECT_EQ(back->Width(), 640);
  EXPECT_EQ(back->Height(), 480);
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 32, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  const SoftSurface* pixels = lpDTCon ? sd.lpDT->lpSurface : sd.lpDDS->lpSurface;
  EXPECT_EQ(pixels->Format(), row.texture);
  // DDPixelFormat describes off-screen surfaces, not the screen: D3D16Full expects red at bit 10
  // here although its back buffer is 5-6-5 with red at bit 11.
  const DDCOLORFORMAT& f = DDPixelFormat;
  const DDCOLORFORMAT& e = row.pixelFormat;
  EXPECT_EQ(std::vector<int>({f.nRShift, f.nGShift, f.nBShift, f.nRMax, f.nGMax, f.nBMax}),
            std::vector<int>({e.nRShift, e.nGShift, e.nBShift, e.nRMax, e.nGMax, e.nBMax}));
  // Alpha is compared under Direct3D alone; the alpha zeros in the DirectDraw rows are not
  // checked.
  if (lpDTCon) {
    EXPECT_EQ(std::vector<int>({f.nAShift, f.nAMax}), std::vector<int>({e.nAShift, e.nAMax}));
  }
  DDReleaseSurface(&sd);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SetupFormats,
    testing::Values(
        FormatRow{{"D3D32Window", 1, 32, 1}, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, {16, 8, 0, 24, 255, 255, 255, 255}},
        FormatRow{{"D3D32Full", 1, 32, 0}, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, {16, 8, 0, 24, 255, 255, 255, 255}},
        FormatRow{{"D3D16Full", 1, 16, 0}, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5, {10, 5, 0, 15, 31, 31, 31, 1}},
        FormatRow{{"D3D16Window", 1, 16, 1}, D3DFMT_A1R5G5B5, D3DFMT_A1R5G5B5, {10, 5, 0, 15, 31, 31, 31, 1}},
        FormatRow{{"DD32Window", 0, 32, 1}, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, {16, 8, 0, 0, 255, 255, 255, 0}},
        FormatRow{{"DD32Full", 0, 32, 0}, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, {16, 8, 0, 0, 255, 255, 255, 0}},
        FormatRow{{"DD16Full", 0, 16, 0}, D3DFMT_R5G6B5, D3DFMT_R5G6B5, {11, 5, 0, 0, 31, 63, 31, 0}},
        FormatRow{{"DD8Full", 0, 8, 0}, D3DFMT_P8, D3DFMT_P8, {0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<FormatRow>& info) { return std::string(info.param.mode.name); });

TEST(Setup, FullScreenDirect3D16KeepsA565BackBufferBesideTheTextureFormat) {
  GfxModeScope scope({"D3D16Full", 1, 16, 0});
  ASSERT_TRUE(scope.Ok());
  // The alpha shift of 16 lies just past the top bit of a 16-bit pixel and goes with a maximum of
  // 0, so this format stores no alpha.
  const DDCOLORFORMAT& b = DDBackPixelFormat;
  EXPECT_EQ(std::vector<int>({b.nRShift, b.nGShift, b.nBShift, b.nAShift, b.nRMax, b.nGMax, b.nBMax, b.nAMax}),
            std::vector<int>({11, 5, 0, 16, 31, 63, 31, 0}));
}

TEST(Setup, RefusesWhatCannotRun) {
  // A window flag other than 0 or 1 fails instead of reporting success with no back end.
  for (int bD3D : {0, 1}) {
    EXPECT_FALSE(DDInit(bD3D, nullptr, 640, 480, 32, 0, 2, 1, 60, 0, nullptr, nullptr, 0, 0));
    EXPECT_EQ(bDDInit, 0);
    DDRelease();
  }
  // Direct3D has no 8-bit mode; a window must use the desktop's depth.
  EXPECT_FALSE(DDInit(1, nullptr, 640, 480, 8, 0, 0, 1, 60, 0, nullptr, nullptr, 0, 0));
  DDRelease();
  EXPECT_FALSE(DDInit(0, nullptr, 640, 480, 16, 0, 1, 1, 60, 0, nullptr, nullptr, 0, 0));
  DDRelease();
  // Full screen lifts the tie to the desktop's depth, so here the depth of 12 is itself what gets
  // refused.
  EXPECT_FALSE(DDInit(0, nullptr, 640, 480, 12, 0, 0, 1, 60, 0, nullptr, nullptr, 0, 0));
  DDRelease();
  // A driver below the ninth interface version refuses Direct3D.
  DDDEVICECAPS old;
  old.nDriverDdiVersion = 8;
  g_DDDeviceCaps = old;
  // A 32-bit window under Direct3D starts in other tests, so the driver version set above is what
  // decides this refusal. It must be in g_DDDeviceCaps before the call.
  EXPECT_FALSE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0, 0));
  DDRelease();
  g_DDDeviceCaps = DDDEVICECAPS{};
  EXPECT_EQ(lpDTCon, nullptr);
  EXPECT_EQ(lpDDCon, nullptr);
}

// The DirectDraw-only calls under Direct3D: a lock that succeeds without pixels, no 16-bit
// packing, and picture copies that have nothing to do.
TEST(Setup, DirectDrawOnlyCallsUnderDirect3D) {
  GfxModeScope scope({"D3D32Window", 1, 32, 1});
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 4, 4, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
  // A known fill before the calls below: the pixel check at the end shows that none of them
  // touched the surface.
  DDFillSurface(&sd, 5);
  DDSURFACEDESC2 desc;
  BYTE* pixels = nullptr;
  EXPECT_TRUE(DDLock(&sd, desc, pixels, 32));
  EXPECT_EQ(pixels, nullptr);
  // Each component is non-zero, so a result of 0 cannot be a packed form of this colour.
  EXPECT_EQ(DDPalToRGB16(PALETTEENTRY{31, 63, 31, 0}), 0u);
  // The test writes no such picture, yet the call reports success: under Direct3D it does not
  // depend on the file.
  EXPECT_TRUE(CopyBitmap(&sd, "bmp\\none.bmp", 32, 0, 0, 0));
  // DDReloadSurface takes no path, and this surface was not loaded from a file, so its name is
  // filled in by hand.
  std::snprintf(sd.szFile, sizeof sd.szFile, "bmp\\none.bmp");
  EXPECT_TRUE(DDReloadSurface(&sd, 32));
  EXPECT_EQ(PixelAt(&sd, 1, 1), FillValue(&sd, 5));
  DDReleaseSurface(&sd);
}

TEST(Setup, VerticalSyncIsDroppedWhenTheDisplayCannotRunAt60Hz) {
  DDDEVICECAPS caps;
  caps.bRefresh60 = 0;
  g_DDDeviceCaps = caps;
  // Set-up succeeds instead of refusing: the request for vertical sync is cleared in bWindow, and
  // the present interval becomes immediate to match.
  ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 1, 1, 1, 60, 1, nullptr, nullptr, 0, 0));
  EXPECT_EQ(bWindow.bVSync, 0);
  EXPECT_EQ(lpDTCon->d3dpp.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
  DDRelease();
  g_DDDeviceCaps = DDDEVICECAPS{};
}

TEST(Setup, ReleaseFreesEveryScreenSurfaceAndTheStartPaletteIsSet) {
  // Compared as a difference, so surfaces that were alive before this test do not disturb the
  // result.
  const int before = SoftSurface::LiveCount();
  {
    GfxModeScope scope({"DD8Full", 0, 8, 0});
    ASSERT_TRUE(scope.Ok());
  }
  {
    ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 8, 0, 0, 2, 60, 0, nullptr, nullptr, 0, 0));
    // Full-screen start palette: entry i is (i, i, 0) except entry 0, pure blue.
    EXPECT_EQ(lpDDPalette->entries[0].peBlue, 255);
    EXPECT_EQ(lpDDPalette->entries[7].peRed, 7);
    EXPECT_EQ(lpDDPalette->entries[7].peGreen, 7);
    DDRelease();
  }
  // Each scope ends with its loop pass, so a surface leaked by one mode's release would still be
  // counted after the loop.
  for (const GfxMode& m : AllModes()) {
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok()) << m.name;
  }
  EXPECT_EQ(SoftSurface::LiveCount(), before);
  EXPECT_EQ(bDDInit, 0);
}

TEST(Setup, ReleaseWithAnOutstandingSurfaceCompletesAndShowsTheLeakBoxOnce) {
  std::vector<std::string> boxes;
  plat::SetMessageBoxAnswerer([&](const std::string& text, const std::string& caption, UINT) {
    boxes.push_back(caption + ": " + text);
    return IDOK;
  });
  ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 0, 1, 60, 0, nullptr, nullptr, 0, 0));
  DDSURFACEDATA kept;
  ASSERT_TRUE(DDCreateSurface(&kept, 4, 4, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDRelease();
  // The answerer holds a reference to boxes, so it is removed before that vector goes out of
  // scope.
  plat::SetMessageBoxAnswerer(nullptr);
  // Comparing the whole vector checks the number of boxes along with the caption and text: a
  // second box would fail here.
  EXPECT_EQ(boxes, std::vector<std::string>({"DirectDraw: \u89e3\u653e\u6f0f\u308c\u304c\u3042\u308a\u307e\u3059"}));
  EXPECT_EQ(lpDD, nullptr);
  EXPECT_EQ(lpDDCon, nullptr);
  DDReleaseSurface(&kept);  // the owner may still release it afterwards
}

}  // namespace
