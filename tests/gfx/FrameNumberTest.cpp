// Frames, framed boxes and numbers from digit strips, on both back ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/text/Frame.h"

namespace {

class FrameModes : public testing::TestWithParam<GfxMode> {};

// Colour of digit d in the strip: far apart, so that 16-bit textures keep them apart.
int DigitColour(int d) { return 10 + 24 * d; }

// The digits shown in a row of 8 by 8 cells from x, read back by their colours ('.' for the
// background).
std::string ReadDigits(int x, int y, int cells) {
  std::string s;
  for (int k = 0; k < cells; ++k) {
    const DWORD v = PixelAt(&BackBuffer, x + 8 * k + 4, y + 4);
    char c = '.';
    for (int d = 0; d < 10; ++d)
      if (v == BlitValue(&BackBuffer, DigitColour(d))) c = static_cast<char>('0' + d);
    s += c;
  }
  return s;
}

TEST_P(FrameModes, NumberTable) {
  GfxModeScope scope(GetParam());
  ASSERT_TRUE(scope.Ok());
  // A strip at (0, 8) of a larger sheet: digit d is the 8 by 8 cell at (8 d, 8).
  // Everything around the strip has colour 90, which a read outside it would show.
  DDSURFACEDATA sheet;
  ASSERT_TRUE(DDCreateSurface(&sheet, 160, 24, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurface(&sheet, 90);
  for (int d = 0; d < 10; ++d) DDFillRect(&sheet, 8 * d, 8, 8, 8, DigitColour(d));
  struct Case {
    int value, minDigits, centre;
    const char* shown;  // 12 cells from x = 0
  } cases[] = {
      {0, 0, 0, "0..........."},    {2147483647, 0, 0, "2147483647.."},
      {7, 3, 0, "..7........."},    {7, 3, 1, ".7.........."},
      {42, 1, 0, "42.........."},   {42, 5, 1, ""},  // (5 - 2) * 8 / 2 = 12 pixels in: checked by pixels below
      {-305, 0, 0, "305........."}, {-2147483647 - 1, 0, 0, "2147483648.."},
  };
  for (const Case& c : cases) {
    DDFillSurface(&BackBuffer, 7);
    DDDrawNumber(&BackBuffer, 0, 16, 8, 8, &sheet, 0, 8, 1, c.value, c.minDigits, c.centre);
    if (c.value == 42 && c.minDigits == 5) {
      // A half-cell offset: the digits start 12 pixels in.
      EXPECT_EQ(PixelAt(&BackBuffer, 12, 20), BlitValue(&BackBuffer, DigitColour(4)));
      EXPECT_EQ(PixelAt(&BackBuffer, 11, 20), ScreenValue(7));
      EXPECT_EQ(PixelAt(&BackBuffer, 20, 20), BlitValue(&BackBuffer, DigitColour(2)));
      continue;
    }
    EXPECT_EQ(ReadDigits(0, 16, 12), c.shown) << c.value << " min " << c.minDigits << " centre " << c.centre;
    // Nothing from outside the strip ever lands on the screen.
    for (int x = 0; x < 96; x += 4) ASSERT_NE(PixelAt(&BackBuffer, x, 18), BlitValue(&BackBuffer, 90)) << c.value;
  }
  DDReleaseSurface(&sheet);
}

TEST_P(FrameModes, FramesAndFramedBoxes) {
  GfxModeScope scope(GetParam());
  ASSERT_TRUE(scope.Ok());
  DDFillSurface(&BackBuffer, 7);
  DDDrawFrame(&BackBuffer, 10, 10, 20, 10, 2, 33);
  EXPECT_EQ(PixelAt(&BackBuffer, 10, 10), ScreenValue(33));
  EXPECT_EQ(PixelAt(&BackBuffer, 29, 19), ScreenValue(33));
  EXPECT_EQ(PixelAt(&BackBuffer, 11, 15), ScreenValue(33));
  EXPECT_EQ(PixelAt(&BackBuffer, 12, 12), ScreenValue(7));
  EXPECT_EQ(PixelAt(&BackBuffer, 30, 10), ScreenValue(7));
  // Thickness 0 draws nothing.
  DDDrawFrame(&BackBuffer, 100, 100, 20, 20, 0, 33);
  EXPECT_EQ(PixelAt(&BackBuffer, 100, 100), ScreenValue(7));
  EXPECT_EQ(PixelAt(&BackBuffer, 119, 119), ScreenValue(7));

  // The box shows the top-left of the background picture, keyed; the frame lies outside it.
  DDSURFACEDATA back;
  ASSERT_TRUE(DDCreateSurface(&back, 64, 64, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  DDFillSurface(&back, 44);
  DDFillRect(&back, 0, 0, 2, 2, 0);  // transparent corner
  DDDrawFrameBox(&BackBuffer, 200, 200, 30, 20, &back, 3, 55);
  EXPECT_EQ(PixelAt(&BackBuffer, 200, 200), ScreenValue(7));
  EXPECT_EQ(PixelAt(&BackBuffer, 202, 202), BlitValue(&BackBuffer, 44));
  EXPECT_EQ(PixelAt(&BackBuffer, 229, 219), BlitValue(&BackBuffer, 44));
  EXPECT_EQ(PixelAt(&BackBuffer, 197, 197), ScreenValue(55));
  EXPECT_EQ(PixelAt(&BackBuffer, 232, 222), ScreenValue(55));
  EXPECT_EQ(PixelAt(&BackBuffer, 233, 222), ScreenValue(7));
  // Without a background picture only the frame is drawn.
  DDDrawFrameBox(&BackBuffer, 300, 300, 10, 10, nullptr, 1, 55);
  EXPECT_EQ(PixelAt(&BackBuffer, 299, 299), ScreenValue(55));
  EXPECT_EQ(PixelAt(&BackBuffer, 305, 305), ScreenValue(7));
  DDReleaseSurface(&back);
}

INSTANTIATE_TEST_SUITE_P(AllModes, FrameModes, testing::ValuesIn(AllModes()), ModeName);

}  // namespace
