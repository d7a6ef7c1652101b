// A menu window of screen terms: its placement, box size, cursor column and one line per term.
#include <gtest/gtest.h>

#include "data/SystemData.h"
#include "gfx/Font.h"
#include "gfx/GfxMode.h"
#include "gfx/SurfaceLock.h"
#include "platform/Sjis.h"
#include "scene/MenuWindow.h"

namespace {

const char* const kGothic = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";  // ＭＳ ゴシック

// Pixels of the rectangle that differ from the value v.
int CountOther(int x, int y, int w, int h, DWORD v) {
  SurfaceLock lock;
  lock.Lock(&BackBuffer);
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) n += lock.Pixels().Contains(i, j) && lock.Pixels().GetPixel(i, j) != v;
  return n;
}

// Restores g_SystemData after a test changed it.
class MenuWindowPlacement : public ::testing::Test {
 protected:
  void TearDown() override { g_SystemData.SetDefaults(); }
};

TEST_F(MenuWindowPlacement, CentredOnTheLongestTerm) {
  // Terms of 4 and 6 characters (double-byte pairs count once).
  g_SystemData.m_vecTerm[3] = plat::Utf8ToSjis("ハイスコ");
  g_SystemData.m_vecTerm[4] = std::string("ab\x83\x5c") + "ZZZ";  // a trail byte 0x5C is part of its pair
  EXPECT_EQ(GetMenuWindowLeft(320, 3, 2, 1), 320 - 7 * 16 / 2);
  EXPECT_EQ(GetMenuWindowLeft(320, 3, 2, 0), 320 - 6 * 16 / 2);
  EXPECT_EQ(GetMenuWindowLeft(320, 3, 1, 1), 320 - 5 * 16 / 2);
  EXPECT_EQ(GetMenuWindowLeft(100, 3, 0, 1), 100 - 8);
  g_SystemData.m_vecTerm[5] = "abc";  // odd widths: integer halving of the pixel width
  EXPECT_EQ(GetMenuWindowLeft(10, 5, 1, 0), 10 - 24);
}

// The 16-pixel game font over a window picture of colour 5, frame colour 240, on a back buffer
// of colour 7.
class MenuWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scope_.Ok());
    DDCreateSurface(&window_, 640, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
    DDFillSurface(&window_, 5);
    font_.Create(kGothic, 0, 16, 16, 16, 241, &window_, 1, 240, nullptr, 1);
    DDFillSurface(&BackBuffer, 7);
    g_SystemData.m_vecTerm[3] = "Yes";
    g_SystemData.m_vecTerm[4] = "\x82\xa2\x82\xa2\x82\xa6";  // いいえ: three characters, six bytes
  }
  void TearDown() override {
    font_.Release();
    DDReleaseSurface(&window_);
    g_SystemData.SetDefaults();
  }

  GfxModeScope scope_{AllModes()[3]};  // DirectDraw, 32 bits, window
  DDSURFACEDATA window_;
  Font font_;
};

TEST_F(MenuWindowTest, BoxFitsTheLongestTermAndTheCursorColumn) {
  DrawMenuWindow(font_, 100, 50, 3, 2, 1);
  // (3 characters + cursor) x 16 = 64 wide, 2 x 16 high, framed by one pixel.
  EXPECT_EQ(PixelAt(&BackBuffer, 100, 50), ScreenValue(5));
  EXPECT_EQ(PixelAt(&BackBuffer, 163, 81), ScreenValue(5));
  EXPECT_EQ(PixelAt(&BackBuffer, 164, 81), ScreenValue(240));
  EXPECT_EQ(PixelAt(&BackBuffer, 99, 49), ScreenValue(240));
  EXPECT_EQ(PixelAt(&BackBuffer, 165, 83), ScreenValue(7));
  // The cursor column stays empty; each line shows its term.
  EXPECT_EQ(CountOther(100, 50, 16, 32, ScreenValue(5)), 0);
  EXPECT_GT(CountOther(116, 50, 48, 16, ScreenValue(5)), 20);
  EXPECT_GT(CountOther(116, 66, 48, 16, ScreenValue(5)), 20);
}

TEST_F(MenuWindowTest, WithoutCursorTheTextStartsAtTheLeftEdge) {
  DrawMenuWindow(font_, 100, 50, 3, 2, 0);
  EXPECT_EQ(PixelAt(&BackBuffer, 147, 81), ScreenValue(5));
  EXPECT_EQ(PixelAt(&BackBuffer, 148, 81), ScreenValue(240));
  EXPECT_GT(CountOther(100, 50, 16, 16, ScreenValue(5)), 5);
  EXPECT_EQ(GetMenuWindowLeft(124, 3, 2, 0), 100);
}

TEST_F(MenuWindowTest, NoTermsDrawNothing) {
  DrawMenuWindow(font_, 100, 50, 3, 0, 1);
  EXPECT_EQ(CountOther(0, 0, 640, 480, ScreenValue(7)), 0);
}

}  // namespace
