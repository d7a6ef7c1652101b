// Menu windows of screen terms and of menu entries: placement, box size, cursor column, one line each.
#include <gtest/gtest.h>

#include <vector>

#include "data/system/Cmd.h"
#include "data/system/SystemData.h"
#include "gfx/GfxMode.h"
#include "gfx/device/SurfaceLock.h"
#include "gfx/text/Font.h"
#include "platform/Sjis.h"
#include "scene/MenuWindow.h"
#include "support/FontNames.h"

namespace {

const char* const kIie = "\x82\xa2\x82\xa2\x82\xa6";  // いいえ: three characters, six bytes

// Pixels of the rectangle of surface sd that differ from the value v.
int CountOther(int x, int y, int w, int h, DWORD v, DDSURFACEDATA* sd = &BackBuffer) {
  SurfaceLock lock;
  lock.Lock(sd);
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

cCmd Entry(int enable, const char* caption) {
  cCmd cmd;
  cmd.m_bEnable = enable;
  cmd.m_strCaption = caption;
  return cmd;
}

TEST(CmdMenuPlacement, CentredOnTheLongestEnabledCaptionAndTheCursorColumn) {
  const struct {
    const char* name;
    std::vector<cCmd> list;
    int expected;
  } cases[] = {
      {"longest enabled", {Entry(1, "Yes"), Entry(1, kIie), Entry(1, "No")}, 320 - 4 * 16 / 2},
      {"disabled ignored", {Entry(1, "Yes"), Entry(0, "Much longer"), Entry(1, "abcd")}, 320 - 5 * 16 / 2},
      {"one character", {Entry(0, "Yes"), Entry(1, "A")}, 320 - 16},
      {"all disabled", {Entry(0, "Yes"), Entry(0, "No")}, 320},
      {"empty captions", {Entry(1, ""), Entry(0, "No")}, 320},
      {"no entries", {}, 320},
  };
  for (const auto& c : cases) EXPECT_EQ(GetCmdMenuCenterX(320, c.list), c.expected) << c.name;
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
    g_SystemData.m_vecTerm[4] = kIie;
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

TEST_F(MenuWindowTest, CmdMenuShowsTheEnabledCaptionsAfterACursorColumn) {
  const std::vector<cCmd> list = {Entry(0, "Much longer"), Entry(1, "Yes"), Entry(0, "No"), Entry(1, kIie),
                                  Entry(1, "")};
  DDSURFACEDATA target;
  DDCreateSurface(&target, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
  DDFillSurface(&target, 7);
  DrawCmdMenu(font_, &target, 100, 50, list);
  // (3 characters + cursor) x 16 = 64 wide, three rows of 16 high, framed by one pixel.
  EXPECT_EQ(PixelAt(&target, 100, 50), ScreenValue(5));
  EXPECT_EQ(PixelAt(&target, 163, 97), ScreenValue(5));
  EXPECT_EQ(PixelAt(&target, 164, 97), ScreenValue(240));
  EXPECT_EQ(PixelAt(&target, 100, 98), ScreenValue(240));
  EXPECT_EQ(PixelAt(&target, 165, 99), ScreenValue(7));
  // An empty cursor column, a caption on each of the first two rows, the empty caption's row blank.
  EXPECT_EQ(CountOther(100, 50, 16, 48, ScreenValue(5), &target), 0);
  EXPECT_GT(CountOther(116, 50, 48, 16, ScreenValue(5), &target), 20);
  EXPECT_GT(CountOther(116, 66, 48, 16, ScreenValue(5), &target), 20);
  EXPECT_EQ(CountOther(116, 82, 48, 16, ScreenValue(5), &target), 0);
  // Only the given surface is drawn on.
  EXPECT_EQ(CountOther(0, 0, 640, 480, ScreenValue(7)), 0);
  DDReleaseSurface(&target);
}

TEST_F(MenuWindowTest, CmdMenuWithoutCaptionsDrawsNothing) {
  const struct {
    const char* name;
    std::vector<cCmd> list;
  } cases[] = {
      {"all disabled", {Entry(0, "Yes"), Entry(0, kIie)}},
      {"enabled but empty", {Entry(1, ""), Entry(0, "No")}},
      {"no entries", {}},
  };
  for (const auto& c : cases) {
    DrawCmdMenu(font_, &BackBuffer, 100, 50, c.list);
    EXPECT_EQ(CountOther(0, 0, 640, 480, ScreenValue(7)), 0) << c.name;
  }
}

}  // namespace
