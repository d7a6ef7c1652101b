// The frame-rate text on the back buffer, and the scenes' surfaces after the display was lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <list>
#include <vector>

#include "TestScenes.h"
#include "data/system/SystemIni.h"
#include "gfx/GfxMode.h"
#include "gfx/device/Restore.h"
#include "gfx/pictures/BitmapLoad.h"
#include "gfx/pictures/BitmapWrite.h"
#include "gfx/soft/SoftDevice.h"
#include "platform/Clock.h"
#include "platform/window/Message.h"
#include "scene/SceneSurfaces.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"
#include "shell/Timing.h"
#include "support/FakeClock.h"
#include "support/FontNames.h"
#include "support/ScratchDir.h"

namespace {

std::vector<DWORD> Pixels(DDSURFACEDATA* sd) {
  std::vector<DWORD> out;
  for (int y = 0; y < sd->nHeight; ++y)
    for (int x = 0; x < sd->nWidth; ++x) out.push_back(PixelAt(sd, x, y));
  return out;
}

// The two game fonts the text uses, the second over a window picture of colour 5.
class GameFonts {
 public:
  GameFonts() {
    DDCreateSurface(&window_, 640, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
    DDFillSurface(&window_, 5);
    g_Font[0].Create(kGothic, 0, 10, 10, 10, 241, nullptr, 0, 0, nullptr, 1);
    g_Font[1].Create(kGothic, 0, 16, 16, 16, 241, &window_, 1, 240, nullptr, 1);
  }
  ~GameFonts() {
    for (Font& f : g_Font) f.Release();
    DDReleaseSurface(&window_);
  }
  GameFonts(const GameFonts&) = delete;
  GameFonts& operator=(const GameFonts&) = delete;

 private:
  DDSURFACEDATA window_;
};

// Each frame the scene clears the back buffer and works 5 ms; the text must then read
// "FPS 0( 0)" until the 16th frame gives the first average.
TEST(FrameRateText, DrawnWithTheChosenFontAndTheSixteenFrameAverage) {
  ScopedFakeClock clock;
  GfxModeScope mode({"DD32Window", 0, 32, 1});
  ASSERT_TRUE(mode.Ok());
  GameFonts fonts;
  TestScenes scenes;
  g_OnRun = [](cScene&) {
    DDFillSurface(&BackBuffer, 7);
    plat::Sleep(5);
  };
  const struct {
    int showFps;
    void (*draw)(int average);  // what the frame must have drawn over the cleared back buffer
  } cases[] = {
      {0, [](int) {}},
      {1, [](int a) { g_Font[1].DrawTextBoxF(&BackBuffer, 495, 463, 0, 0, "FPS%2d(%2d)", 0, a); }},
      {2, [](int a) { g_Font[0].DrawF(&BackBuffer, 549, 469, "FPS%2d(%2d)", 0, a); }},
  };
  for (const auto& c : cases) {
    ResetTimingState();
    cSceneManager manager;
    cSceneManager::m_nFps = 60;
    g_SystemIni.ShowFps = c.showFps;
    for (int frame = 1; frame <= 17; ++frame) {
      ASSERT_EQ(manager.Frame(), 1);
      const std::vector<DWORD> shown = Pixels(&BackBuffer);
      DDFillSurface(&BackBuffer, 7);
      c.draw(frame < 16 ? 0 : 5);
      ASSERT_EQ(shown, Pixels(&BackBuffer)) << "ShowFps " << c.showFps << " frame " << frame;
    }
    if (c.showFps == 0) continue;
    // The text changed the back buffer at its place only (a box's frame lies one pixel around it).
    DDFillSurface(&BackBuffer, 7);
    c.draw(5);
    int changed = 0, outside = 0;
    const int left = c.showFps == 2 ? 549 : 494, top = c.showFps == 2 ? 469 : 462;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (PixelAt(&BackBuffer, x, y) != ScreenValue(7)) (x >= left && y >= top ? changed : outside) += 1;
    EXPECT_GT(changed, 20) << c.showFps;
    EXPECT_EQ(outside, 0) << c.showFps;
  }
  g_SystemIni.ShowFps = 0;
}

// A picture from a file, a composed surface, a list of pictures and a digit strip, all in video
// memory of 32-bit DirectDraw.
class SurfaceRestore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mode_.Ok());
    BitmapImage img;
    img.nWidth = img.nHeight = 8;
    img.nBitCount = 24;
    for (DWORD i = 0; i < 64; ++i) img.vecPixel.push_back(0xFF000000u | i * 0x030201u);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(WriteBmp(img, 24, false, bytes));
    ScratchDir::Write("Pic.bmp", std::string(bytes.begin(), bytes.end()));
    g_SceneSurfaces.resize(2);
    ASSERT_EQ(Load(&g_SceneSurfaces[0]), 0);
    ASSERT_TRUE(DDCreateSurface(&g_SceneSurfaces[1], 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DDFillSurface(&g_SceneSurfaces[1], 9);
    list_.emplace_back();
    ASSERT_EQ(Load(&list_.back()), 0);
    ASSERT_TRUE(DDCreateSurface(&g_NumberSheets[0], 100, 10, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    DrawNumberSheet(&g_NumberSheets[0], g_Font[0]);
    picture_ = Pixels(&g_SceneSurfaces[0]);
    digits_ = Pixels(&g_NumberSheets[0]);
  }
  void TearDown() override {
    DDReleaseSurfaceVector(g_SceneSurfaces);
    DDReleaseSurfaceList(list_);
    DDReleaseSurface(&g_NumberSheets[0]);
  }
  static int Load(DDSURFACEDATA* sd) {
    return DDCreateSurfaceFromFile(sd, "Pic.bmp", 0, nBpp, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0);
  }

  ScratchDir dir_;
  GfxModeScope mode_{{"DD32Full", 0, 32, 0}};
  GameFonts fonts_;
  std::list<DDSURFACEDATA> list_;
  std::vector<DWORD> picture_, digits_;
};

TEST_F(SurfaceRestore, PicturesReloadComposedSurfacesAreFlaggedDigitsRedrawn) {
  EXPECT_TRUE(g_SceneManager.RestoreLostSurfaces());  // nothing lost: nothing to do
  EXPECT_EQ(g_SceneSurfaces[1].bLost, 0);
  DDLoseDevice(1);
  ASSERT_TRUE(g_SceneManager.RestoreLostSurfaces());
  EXPECT_EQ(Pixels(&g_SceneSurfaces[0]), picture_);
  EXPECT_EQ(g_SceneSurfaces[0].bLost, 1);
  EXPECT_EQ(g_SceneSurfaces[1].bLost, 1);  // its scene redraws it
  EXPECT_EQ(Pixels(&g_NumberSheets[0]), digits_);
  // A list is walked the same way; a picture whose file has gone fails the restore.
  ASSERT_TRUE(cSceneManager::RestoreSurface(list_));
  EXPECT_EQ(Pixels(&list_.back()), picture_);
  std::remove("Pic.bmp");
  DDLoseDevice(1);
  EXPECT_FALSE(cSceneManager::RestoreSurface(list_));
  EXPECT_FALSE(g_SceneManager.RestoreLostSurfaces());
}

// The game thread restores a lost Direct3D device at the top of its next frame: in a window at
// once, in full screen once activation has asked for it.
TEST(ScenePresent, ALostDirect3DDeviceIsRestoredAtTheTopOfALaterFrame) {
  ScopedFakeClock clock;
  TestScenes scenes;
  for (const GfxMode& m : {GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"D3D32Full", 1, 32, 0}}) {
    SCOPED_TRACE(m.name);
    GfxModeScope mode(m);
    ASSERT_TRUE(mode.Ok());
    g_bRestoreAsked = false;
    DDLoseDevice(1);
    g_SceneManager.Present();
    ASSERT_TRUE(lpDevice->bLost);
    EXPECT_EQ(g_SceneManager.Frame(), 1);
    EXPECT_EQ(lpDevice->bLost != 0, m.bWindow == 0) << "a window restores in the next frame";
    if (m.bWindow == 0) {
      g_bRestoreAsked = true;  // as the window's procedure does on activation
      EXPECT_EQ(g_SceneManager.Frame(), 1);
      EXPECT_FALSE(lpDevice->bLost);
      EXPECT_FALSE(g_bRestoreAsked);
    }
    g_SceneManager.DeleteScenes();
  }
}

}  // namespace
