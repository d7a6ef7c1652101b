// The time limit's digits and its warning each second in the last seconds; the shot sheets built from the small shot pictures, and built again after the display took them.
#include <gtest/gtest.h>

#include <vector>

#include "LayerScene.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Restore.h"
#include "scene/SceneManager.h"
#include "shell/Timing.h"
#include "support/SoundLog.h"

namespace {

using layertest::kBack;
using layertest::LayerScene;

// Digit d of the word picture at (32 d, 160), of colour 50 + d.
constexpr int kDigitColour = 50;
constexpr int SE_TIME_WARNING = 13;

class StageTimeLimit : public LayerScene {
 protected:
  void SetUp() override {
    LayerScene::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeSlot(52, 320, 192, 1));
    for (int d = 0; d < 10; ++d) DDFillRect(&g_SurfaceTable[52], 32 * d, 160, 32, 32, kDigitColour + d);
    Data().m_nTimeWarning = 10;
    cSceneManager::m_nFps = 60;
    CountEvery(Scene().m_Stage.TimeLimit().m_nSecondCount, 0, 60);
  }
  void TearDown() override {
    CountEvery(Scene().m_Stage.TimeLimit().m_nSecondCount, 0, 60);
    LayerScene::TearDown();
  }
  // The digit shown in the 32 x 32 cell at x, y 24, or -1.
  static int DigitAt(int x) {
    const int colour = Shown(x + 16, 40);
    if (colour != Shown(x, 24) || colour != Shown(x + 31, 55)) return -1;
    return colour >= kDigitColour && colour < kDigitColour + 10 ? colour - kDigitColour : -1;
  }
};

TEST_P(StageTimeLimit, TheTimeLeftIsCentredInThreeDigitsAtTheTop) {
  const struct {
    int time;
    std::vector<int> cells;  // the digit at x = 240, 272, ... 400
  } cases[] = {
      {7, {-1, -1, 7, -1, -1, -1}},
      {42, {-1, 4, 2, -1, -1, -1}},  // two digits move half a cell: 288 and 320
      {120, {-1, 1, 2, 0, -1, -1}},
      {1234, {-1, 1, 2, 3, 4, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    Scene().m_Stage.TimeLimit().m_nTimeLeft = c.time;
    DDFillSurface(&BackBuffer, kBack);
    Scene().DrawTimeLimit(&BackBuffer);
    const int shift = c.time >= 10 && c.time < 100 ? 16 : 0;
    for (int k = 0; k < 6; ++k) {
      const int x = 240 + 32 * k + shift;
      if (c.cells[k] < 0) {
        EXPECT_EQ(Shown(x + 16, 40), kBack) << "x " << x;
      } else {
        EXPECT_EQ(DigitAt(x), c.cells[k]) << "x " << x;
      }
    }
    EXPECT_EQ(Shown(300, 23), kBack);
    EXPECT_EQ(Shown(300, 56), kBack);
  }
  Scene().m_Stage.TimeLimit().m_bTimeStopped = 1;
  DDFillSurface(&BackBuffer, kBack);
  Scene().DrawTimeLimit(&BackBuffer);
  EXPECT_EQ(Shown(304 + 16, 40), kBack) << "a stopped time limit is not shown";
}

// Frames of the play step: the time limit counts its frames, then the picture's step and draw. Over
// three seconds the warning sounds at the end of each second, and only in its window.
TEST_P(StageTimeLimit, TheWarningSoundsOncePerSecondInTheLastSeconds) {
  const struct {
    int time, live, stopped;
    std::vector<int> frames;
  } cases[] = {
      {5, 1, 0, {59, 119, 179}},
      {10, 1, 0, {59, 119, 179}},
      {1, 1, 0, {59, 119, 179}},
      {11, 1, 0, {}},
      {0, 1, 0, {}},
      {5, 0, 0, {}},
      {5, 1, 1, {}},
  };
  SoundLog sounds;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "time " << c.time << " live " << c.live << " stopped " << c.stopped);
    CountEvery(Scene().m_Stage.TimeLimit().m_nSecondCount, 0, 60);
    SoundLog::Clear();
    Scene().m_Stage.TimeLimit().m_bTimeStopped = c.stopped;
    std::vector<int> frames;
    for (int frame = 0; frame < 180; ++frame) {
      Scene().m_Stage.TimeLimit().m_nTimeLeft = c.time;
      Scene().m_Stage.StepTimeLimit(0);
      const int before = SoundLog::Count(SE_TIME_WARNING);
      Scene().AdvanceTimeLimit(c.live);
      Scene().DrawTimeLimit(&BackBuffer);
      if (SoundLog::Count(SE_TIME_WARNING) != before) frames.push_back(frame);
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(SoundLog::Played().size(), c.frames.size()) << "no other sound";
  }
}

// Slot 20 (facing left) and 21 (right): cell (c, r) of 16 x 16 in colour 1 + c + 8 r, resp.
// 241 - c - 8 r; the sheets were left in colour 9.
class StageShotSheets : public LayerScene {
 protected:
  void SetUp() override {
    LayerScene::SetUp();
    for (const int slot : {20, 21}) ASSERT_NO_FATAL_FAILURE(MakeSlot(slot, 128, 480, 0));
    PaintShotPictures();
    for (const int slot : {64, 65}) {
      ASSERT_TRUE(DDCreateSurface(&g_SurfaceTable[slot], 256, 960, 1, 1, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
      DDFillSurface(&g_SurfaceTable[slot], kBack);
    }
  }
  static void PaintShotPictures() {
    for (int r = 0; r < 30; ++r)
      for (int c = 0; c < 8; ++c) {
        DDFillRect(&g_SurfaceTable[20], 16 * c, 16 * r, 16, 16, CellColour(0, c, r));
        DDFillRect(&g_SurfaceTable[21], 16 * c, 16 * r, 16, 16, CellColour(1, c, r));
      }
  }
  static int CellColour(int sheet, int c, int r) { return sheet == 0 ? 1 + c + 8 * r : 241 - c - 8 * r; }
  static int SheetColour(int slot, int x, int y) {
    DDSURFACEDATA* sd = &g_SurfaceTable[slot];
    const DWORD v = PixelAt(sd, x, y);
    for (int i = 0; i < 256; ++i)
      if (v == BlitValue(sd, i) || v == FillValue(sd, i)) return i;
    return -1;
  }
  // Every cell sits centred in its 32 x 32 cell of the sheet on colour 0.
  static void ExpectSheets() {
    for (int s = 0; s < 2; ++s)
      for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 8; ++c) {
          const int slot = 64 + s, x = 8 + 32 * c, y = 8 + 32 * r, colour = CellColour(s, c, r);
          ASSERT_EQ(SheetColour(slot, x, y), colour) << slot << ": " << c << ", " << r;
          ASSERT_EQ(SheetColour(slot, x + 15, y + 15), colour) << slot << ": " << c << ", " << r;
          ASSERT_EQ(SheetColour(slot, x - 1, y), 0) << slot << ": " << c << ", " << r;
          ASSERT_EQ(SheetColour(slot, x + 16, y + 16), 0) << slot << ": " << c << ", " << r;
        }
  }
};

TEST_P(StageShotSheets, EachShotCellIsCentredInACellTwiceItsSize) {
  Scene().BuildShotSheets();
  ASSERT_NO_FATAL_FAILURE(ExpectSheets());
  EXPECT_FALSE(cStageScene::ShotSheetsLost());
}

TEST_P(StageShotSheets, SheetsTheDisplayTookAreReportedAndBuiltAgain) {
  Scene().BuildShotSheets();
  if (GetParam().bDirect3D) {
    // The device lost and reset: every texture is made again, the empty sheets cleared.
    DDLoseDevice(1);
    ASSERT_EQ(DDRestoreSurface(), 1);
    PaintShotPictures();  // pictures of files come back from them; these have none
  } else {
    g_SurfaceTable[65].bLost = 1;  // system memory keeps its pixels under DirectDraw
  }
  EXPECT_TRUE(cStageScene::ShotSheetsLost());
  Scene().BuildShotSheets();
  EXPECT_FALSE(cStageScene::ShotSheetsLost());
  ASSERT_NO_FATAL_FAILURE(ExpectSheets());
}

INSTANTIATE_TEST_SUITE_P(Modes, StageTimeLimit, layertest::kModes, ModeName);
INSTANTIATE_TEST_SUITE_P(Modes, StageShotSheets, layertest::kModes, ModeName);

}  // namespace
