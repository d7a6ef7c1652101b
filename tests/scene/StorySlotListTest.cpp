// Drawing the story slot list: its box, the row separators, slot numbers and save dates.
#include <gtest/gtest.h>

#include "gfx/GfxMode.h"
#include "gfx/device/SurfaceLock.h"
#include "gfx/text/Font.h"
#include "scene/StorySlotList.h"
#include "support/FontNames.h"

namespace {

constexpr int kWindow = 5, kFrame = 200, kSlotBack = 7, kSeparator = 240;
constexpr int kX = 100, kY = 40, kRefY = 400;

// Pixels of the rectangle whose value is v.
int Count(int x, int y, int w, int h, DWORD v) {
  SurfaceLock lock;
  lock.Lock(&BackBuffer);
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) n += lock.Pixels().Contains(i, j) && lock.Pixels().GetPixel(i, j) == v;
  return n;
}

// True when the w by h blocks at (x, ya) and (x, yb) hold the same pixels.
bool SameBlock(int x, int ya, int yb, int w, int h) {
  SurfaceLock lock;
  lock.Lock(&BackBuffer);
  for (int j = 0; j < h; ++j)
    for (int i = x; i < x + w; ++i)
      if (lock.Pixels().GetPixel(i, ya + j) != lock.Pixels().GetPixel(i, yb + j)) return false;
  return true;
}

// The 16-pixel font over a window picture of colour 5 with a frame of colour 200, on a back
// buffer of colour 7; 99 empty slots.
class StorySlotListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scope_.Ok());
    DDCreateSurface(&window_, 640, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
    DDFillSurface(&window_, kWindow);
    font_.Create(kGothic, 0, 16, 8, 16, 241, &window_, 1, kFrame, nullptr, 1);
    DDFillSurface(&BackBuffer, kSlotBack);
  }
  void TearDown() override {
    font_.Release();
    DDReleaseSurface(&window_);
  }

  // Draws text the way one row shows it, on a strip of window colour below the list, so a row
  // can be compared with it pixel for pixel (separator line excepted).
  template <class... Args>
  void Reference(int x, const char* format, Args... args) {
    DDFillRect(&BackBuffer, 0, kRefY, 640, 16, kWindow);
    font_.DrawF(&BackBuffer, x, kRefY, format, args...);
  }

  GfxModeScope scope_{AllModes()[3]};  // DirectDraw, 32 bits, window
  DDSURFACEDATA window_;
  Font font_;
  std::vector<cSaveSlot> slots_ = std::vector<cSaveSlot>(STORY_SLOT_COUNT);
};

// The last page: eight rows from slot 96, of which only four exist.
TEST_F(StorySlotListTest, LastPageShowsFourSlotsInAnEightRowBox) {
  slots_[96].m_bUsed = 1;
  slots_[96].m_Time = SYSTEMTIME{2025, 12, 3, 24, 18, 45, 12, 500};
  DrawSaveSlotList(font_, &BackBuffer, kX, kY, slots_, 95, 8);

  // The box covers all eight rows, framed by one pixel.
  EXPECT_EQ(PixelAt(&BackBuffer, kX + 319, kY + 127), ScreenValue(kWindow));
  EXPECT_EQ(PixelAt(&BackBuffer, kX + 320, kY + 128), ScreenValue(kFrame));
  EXPECT_EQ(PixelAt(&BackBuffer, kX + 321, kY + 129), ScreenValue(kSlotBack));

  // Separators under rows one to five (the fifth comes before the stop), none further down.
  for (int r = 0; r < 8; ++r) {
    const int separator = Count(kX, kY + 16 * r + 15, 320, 1, ScreenValue(kSeparator));
    if (r < 5)
      EXPECT_GT(separator, 300) << r;
    else
      EXPECT_EQ(separator, 0) << r;
  }

  // Rows one to four carry the numbers 96 to 99; only slot 97 is used and shows its date.
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const int top = kY + 16 * r;
    Reference(kX + 16, "%d", 96 + r);
    EXPECT_TRUE(SameBlock(kX, top, kRefY, 64, 15));
    EXPECT_LT(Count(kX + 16, top, 48, 15, ScreenValue(kWindow)), 48 * 15);
    if (r == 1) {
      Reference(kX + 64, "%s", "2025/12/24 18:45");
      EXPECT_TRUE(SameBlock(kX + 64, top, kRefY, 256, 15));
      EXPECT_LT(Count(kX + 64, top, 256, 15, ScreenValue(kWindow)), 256 * 15);
    } else {
      EXPECT_EQ(Count(kX + 64, top, 256, 15, ScreenValue(kWindow)), 256 * 15);
    }
  }
  // Rows five to eight stay empty.
  EXPECT_EQ(Count(kX, kY + 64, 320, 15, ScreenValue(kWindow)), 320 * 15);
  EXPECT_EQ(Count(kX, kY + 80, 320, 48, ScreenValue(kWindow)), 320 * 48);
}

// A first row above slot 1 shows no slot; the rows below it start at slot 1. The last row has
// no separator under it.
TEST_F(StorySlotListTest, RowsBeforeTheFirstSlotStayEmpty) {
  DrawSaveSlotList(font_, &BackBuffer, kX, kY, slots_, -2, 4);
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(Count(kX, kY + 16 * r + 15, 320, 1, ScreenValue(kSeparator)), r < 3 ? 320 : 0) << r;
  EXPECT_EQ(Count(kX, kY, 320, 15, ScreenValue(kWindow)), 320 * 15);
  EXPECT_EQ(Count(kX, kY + 16, 320, 15, ScreenValue(kWindow)), 320 * 15);
  Reference(kX + 16, "%d", 1);
  EXPECT_TRUE(SameBlock(kX, kY + 32, kRefY, 320, 15));
  Reference(kX + 16, "%d", 2);
  EXPECT_TRUE(SameBlock(kX, kY + 48, kRefY, 320, 15));
  EXPECT_LT(Count(kX, kY + 48, 320, 15, ScreenValue(kWindow)), 320 * 15);
}

}  // namespace
