// The hero's hit-box display: where each kind of box lies, fill and outline, the colour stepping through its palette group and the counter's wrap, and the fixed colour with 8 bits.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/system/SystemData.h"
#include "stage/DrawTarget.h"
#include "stage/objects/chara/Player.h"
#include "support/TestStage.h"

namespace {

using drawtest::DrawTarget;
using drawtest::kBack;

// The hero's cell at (100, 200) with its body 4 dots in and 2 down.
constexpr int kLeft = 100 + 4, kTop = 200 + 2;
constexpr int kColourGroup = 3;  // palette entries 220 .. 223
// Colour groups are four entries long and start at 208, so group 3 begins at 208 + 12 = 220.
constexpr int kPalette = 208 + 4 * kColourGroup;

// Position and size on the target; the last dot inside is x + w - 1, y + h - 1.
struct Box {
  int x, y, w, h;
};
struct Point {
  int x, y;
};

class HitFrameDraw : public ::testing::TestWithParam<GfxMode>, public TestStage {
 protected:
  void SetUp() override {
    m_Draw = std::make_unique<DrawTarget>(GetParam());
    ASSERT_TRUE(m_Draw->Ok());
    hero.m_lpStage = &Stage();
    // The body's corner is the screen cell plus the offset in m_rcCell: 100 + 4 and 200 + 2, as in
    // kLeft and kTop.
    hero.m_rcScreen = RECT{100, 200, 131, 231};
    hero.m_rcCell = RECT{4, 2, 32, 32};
    hero.m_nWidth = 24;
    hero.m_nHeight = 28;
    hero.m_BodyHitBox.Set(1, 2, 20, 24);
    hero.m_ItemHitBox.Set(3, 4, 16, 18);
    hero.m_ShotHitBox.Set(5, 6, 10, 12);
  }
  void TearDown() override { m_Draw.reset(); }
  // Only the box of `kind` shown, in `mode`.
  void ShowOnly(int kind, int mode) {
    // Mode 0 hides a kind, so clearing the modes first leaves one box. The settings must be in
    // place before BuildHitFrames makes the frames from them.
    Data().m_anHeroFrameShow.fill(0);
    Data().m_anHeroFrameShow[static_cast<std::size_t>(kind)] = mode;
    Data().m_anHeroFrameColor.fill(kColourGroup);
    hero.BuildHitFrames();
  }
  // The palette entry a fill left at (x, y), or -1.
  int ColourAt(int x, int y) {
    // Searches by pixel value, since the target need not hold palette indices. Where two entries
    // give the same pixel, the lower index is returned.
    const DWORD pixel = PixelAt(m_Draw->Target(), x, y);
    for (int i = 0; i < 256; ++i)
      if (FillValue(m_Draw->Target(), i) == pixel) return i;
    return -1;
  }
  // A frame of the hit boxes: their step, then their draw.
  void Draw() {
    m_Draw->Clear();
    // The step takes the colour from the count before raising it: the eighth draw moves the
    // counter from 7 to 8 and still shows the group's first entry.
    hero.AdvanceHitFrames();
    hero.DrawHitFrames(m_Draw->Target());
  }

  std::unique_ptr<DrawTarget> m_Draw;
  cPlayer hero;
};

// Kind 0 is the map-collision body at the cell offset; the others add their box's offset.
const Box kBoxes[] = {
    {kLeft, kTop, 24, 28}, {kLeft + 1, kTop + 2, 20, 24}, {kLeft + 3, kTop + 4, 16, 18}, {kLeft + 5, kTop + 6, 10, 12}};

TEST_P(HitFrameDraw, EachKindIsFilledOrOutlinedAtItsPlace) {
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    const Box& b = kBoxes[kind];
    // Inclusive edges: kind 1 starts at (105, 204) and is 20 by 24, so right is 124 and bottom
    // 227.
    const int right = b.x + b.w - 1, bottom = b.y + b.h - 1, midX = b.x + b.w / 2, midY = b.y + b.h / 2;
    // Mode 1 fills the box and mode 2 draws an outline one dot thick, so (x + 1, y + 1) is already
    // clear. Dots just outside catch a box that is one too large.
    const struct {
      int mode;
      std::vector<Point> painted, clear;
    } cases[] = {
        {1,
         {{b.x, b.y}, {midX, midY}, {right, bottom}, {right, b.y}, {b.x, bottom}},
         {{b.x - 1, b.y}, {right + 1, b.y}, {b.x, b.y - 1}, {b.x, bottom + 1}}},
        {2,
         {{b.x, b.y}, {right, b.y}, {b.x, bottom}, {right, bottom}, {midX, b.y}, {b.x, midY}},
         {{b.x + 1, b.y + 1}, {right - 1, bottom - 1}, {midX, midY}, {b.x - 1, b.y}, {right + 1, bottom}}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.mode);
      ShowOnly(kind, c.mode);
      Draw();
      for (const Point& p : c.painted) EXPECT_EQ(ColourAt(p.x, p.y), kPalette) << p.x << "," << p.y;
      for (const Point& p : c.clear) EXPECT_EQ(ColourAt(p.x, p.y), kBack) << p.x << "," << p.y;
    }
  }
}

TEST_P(HitFrameDraw, OnlyTheShownBoxesAreDrawnAndEachCountsItsOwnFrames) {
  // Kind 1 is filled and kind 3 outlined; with a group of its own for each kind, a pixel tells
  // which box painted it.
  Data().m_anHeroFrameShow = {0, 1, 0, 2};
  Data().m_anHeroFrameColor = {0, 1, 2, 3};
  hero.BuildHitFrames();
  Draw();
  const Box& body = kBoxes[1];
  const Box& shot = kBoxes[3];
  EXPECT_EQ(ColourAt(body.x, body.y), 208 + 4 * 1);
  // The shot box's corner (109, 208) lies inside the filled body box, so it would read 212 if the
  // body box were drawn last.
  EXPECT_EQ(ColourAt(shot.x, shot.y), 208 + 4 * 3) << "the smaller box lies over the larger";
  // Kind 0 starts at (104, 202), outside the body box, so its corner shows whether the hidden box
  // was drawn.
  EXPECT_EQ(ColourAt(kBoxes[0].x, kBoxes[0].y), kBack);
  for (const HitFrame& frame : hero.m_vecHitFrame) EXPECT_EQ(frame.nCounter, frame.nMode ? 1 : 0) << frame.nKind;
}

TEST_P(HitFrameDraw, TheColourStepsEveryEightFramesAndTheCounterWrapsAt32) {
  ShowOnly(1, 1);
  const Box& b = kBoxes[1];
  // Frames 0 to 31 show 220 to 223 for eight frames each, and frame 32 is back at 220. Going on to
  // 40 covers the wrap.
  for (int frame = 0; frame < 40; ++frame) {
    Draw();
    EXPECT_EQ(ColourAt(b.x, b.y), kPalette + frame % 32 / 8) << "frame " << frame;
  }
  for (const HitFrame& frame : hero.m_vecHitFrame) EXPECT_EQ(frame.nCounter, frame.nMode ? 40 % 32 : 0) << frame.nKind;
}

TEST_P(HitFrameDraw, TheFixedColourOptionMattersOnlyWithEightBits) {
  g_SystemData.m_bPaletteCycle = 1;  // the fixed hit colour
  ShowOnly(1, 1);
  const Box& b = kBoxes[1];
  // Eight frames would still show the first entry; the ninth is the first to show the second,
  // which proves the option is ignored in these modes.
  for (int frame = 0; frame < 9; ++frame) Draw();
  EXPECT_EQ(ColourAt(b.x, b.y), kPalette + 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, HitFrameDraw, drawtest::Modes(), ModeName);

TEST(HitFrameDrawEightBits, TheFixedColourOptionKeepsTheGroupsFirstEntry) {
  TestStage stage;
  const GfxMode mode{"DD8Full", 0, 8, 0};
  for (const int fixed : {1, 0}) {
    SCOPED_TRACE(fixed);
    DrawTarget draw(mode);
    ASSERT_TRUE(draw.Ok());
    g_SystemData.m_bPaletteCycle = fixed;
    stage.Data().m_anHeroFrameShow = {1, 0, 0, 0};
    stage.Data().m_anHeroFrameColor.fill(kColourGroup);
    // A new hero for each setting starts its count at 0.
    cPlayer hero;
    hero.m_lpStage = &stage.scene;
    hero.m_rcScreen = RECT{100, 200, 131, 231};
    // m_rcCell is left alone here, so the body starts right at the screen cell's corner, the pixel
    // read below.
    hero.m_nWidth = hero.m_nHeight = 8;
    hero.BuildHitFrames();
    for (int frame = 0; frame < 9; ++frame) {
      hero.AdvanceHitFrames();
      hero.DrawHitFrames(draw.Target());
    }
    // On the ninth frame the cycling colour has moved to 221, while the fixed one is still 220.
    EXPECT_EQ(PixelAt(draw.Target(), 100, 200), FillValue(draw.Target(), fixed ? kPalette : kPalette + 1));
  }
}

}  // namespace
