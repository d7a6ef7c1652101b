// The distance-condition marks: bands and circles in their palette colours on both back ends, which ranges show, and the colour step per frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "data/flows/Cond.h"
#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "data/system/SystemIni.h"
#include "gfx/GfxMode.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "shell/Globals.h"
#include "stage/draw/DistanceBand.h"
#include "stage/draw/DistanceDisplay.h"
#include "support/TestStage.h"

namespace {

constexpr int kScreenBack = 5;  // the screen's colour before the marks
constexpr int kMarkBase = 208;
// The character's body: 32 x 32 at (300, 200) of the screen; the range is 40 dots.
constexpr int kLeft = 300, kTop = 200, kSize = 32, kRange = 40;
constexpr int kMidX = kLeft + kSize / 2, kMidY = kTop + kSize / 2;

cCond DistanceMark(int mode, int range, int colour, int show) {
  cCond cond;
  cond.m_cKind = COND_DISTANCE;
  cond.m_cCondOption2 = static_cast<std::int8_t>(mode);
  cond.m_sRightVarIndex = static_cast<std::int16_t>(range);
  cond.m_cLeftStatus = static_cast<std::int8_t>(colour);
  cond.m_cLeftSource = static_cast<std::int8_t>(show);
  return cond;
}

// A mode of the graphics library with its back buffer in colour kScreenBack, the two work surfaces
// of the circles, and a stage whose camera stands at 0, 0.
class DistanceMarks : public ::testing::TestWithParam<GfxMode>, public TestStage {
 protected:
  void SetUp() override {
    m_Mode = std::make_unique<GfxModeScope>(GetParam());
    ASSERT_TRUE(m_Mode->Ok());
    for (const int slot : {68, 69})
      ASSERT_TRUE(DDCreateSurface(&g_SurfaceTable[slot], 640, 480, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDFillSurface(&BackBuffer, kScreenBack);
    scene.Camera().m_ScrollX.m_dPos = scene.Camera().m_ScrollY.m_dPos = 0.0;
    scene.Screen().m_nDistanceMarkCounter = 0;
  }
  void TearDown() override {
    scene.Charas().Clear();
    for (const int slot : {68, 69}) DDReleaseSurface(&g_SurfaceTable[slot]);
    m_Mode.reset();
    g_bTestPlay = 0;
    g_SystemIni.DD_VideoStretch = 0;
  }

  // A stage character that appears, facing `dir`, its body at (kLeft, kTop) and its 32 x 48
  // cell reaching 16 above the body; the conditions go into its first flow.
  cChara& Chara(int dir, const std::vector<cCond>& flowConds) {
    cChara& chara = scene.NewChara();
    chara.cMover::Setup(0, 1, 0, 0, 0, {}, 0, 0, 16, kSize, kSize, kSize, 48, dir, MOVEMODE_WALK, 0);
    chara.m_dX = kLeft;
    chara.m_dY = kTop;
    chara.m_dRight = kLeft + kSize - 1;
    chara.m_dBottom = kTop + kSize - 1;
    chara.m_bExist = 1;
    chara.UpdateScreenRect();
    chara.m_CharaData.m_vecFlow.resize(1);
    chara.m_CharaData.m_vecFlow[0].m_vecCond = flowConds;
    return chara;
  }

  static bool Marked(int x, int y, int colour) { return PixelAt(&BackBuffer, x, y) == ScreenValue(colour); }
  static bool Untouched(int x, int y) { return PixelAt(&BackBuffer, x, y) == ScreenValue(kScreenBack); }

  std::unique_ptr<GfxModeScope> m_Mode;
};

TEST_P(DistanceMarks, BandsAreLinesAcrossTheScreenAtTheBandsEdges) {
  // "横" and "前Y" facing right; the bands follow the screen rectangle of the cell, whose top
  // lies 16 above the body.
  const int cellTop = kTop - 16, cellH = 48;
  Chara(1, {DistanceMark(DISTANCE_X, kRange, 2, DISTSHOW_ALWAYS),
            DistanceMark(DISTANCE_FRONT_Y, kRange, 5, DISTSHOW_ALWAYS)});
  DrawDistanceConds(scene, &BackBuffer, AdvanceDistanceConds(scene));
  const int xColour = kMarkBase + 4 * 2, yColour = kMarkBase + 4 * 5;
  const int lowX = kMidX - kSize / 2 - kRange, highX = kMidX + kSize / 2 + kRange;
  for (const int y : {0, 240, 479}) {
    EXPECT_TRUE(Marked(lowX, y, xColour)) << y;
    EXPECT_TRUE(Marked(highX, y, xColour)) << y;
  }
  for (const int x : {lowX - 1, lowX + 1, highX - 1, highX + 1}) EXPECT_TRUE(Untouched(x, 100)) << x;
  // "前Y" facing right: from the cell's centre down to its bottom widened by the range.
  const int lowY = cellTop + cellH / 2, highY = cellTop + cellH / 2 + cellH / 2 + kRange;
  for (const int x : {0, 320, 639}) {
    EXPECT_TRUE(Marked(x, lowY, yColour)) << x;
    EXPECT_TRUE(Marked(x, highY, yColour)) << x;
  }
  for (const int y : {lowY - 1, lowY + 1, highY - 1, highY + 1}) EXPECT_TRUE(Untouched(100, y)) << y;
}

TEST_P(DistanceMarks, ASmallCircleAroundTheBodysCentre) {
  Chara(0, {DistanceMark(DISTANCE_CIRCLE, kRange, 7, DISTSHOW_ALWAYS)});
  DrawDistanceConds(scene, &BackBuffer, AdvanceDistanceConds(scene));
  const int colour = kMarkBase + 4 * 7;
  EXPECT_TRUE(Marked(kMidX + kRange, kMidY, colour));
  EXPECT_TRUE(Marked(kMidX - kRange, kMidY, colour));
  EXPECT_TRUE(Marked(kMidX, kMidY + kRange, colour));
  EXPECT_TRUE(Marked(kMidX, kMidY - kRange, colour));
  EXPECT_TRUE(Untouched(kMidX, kMidY));
  EXPECT_TRUE(Untouched(kMidX + kRange + 1, kMidY));
  EXPECT_TRUE(Untouched(kMidX, kMidY - kRange - 1));
}

TEST_P(DistanceMarks, CirclesSpanTwiceTheirRadius) {
  // Under DirectDraw a circle above radius 64 is drawn at 64 into a work surface (68 when
  // stretching, else 69), cleared first, and stretched; the other work surface is left alone.
  const struct { int r, stretch, slot; } cases[] = {{64, 1, -1}, {65, 0, 69}, {100, 1, 68}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    const int colour = kMarkBase + 4 * 3;
    const int slot = lpDTCon ? -1 : c.slot;
    g_SystemIni.DD_VideoStretch = c.stretch;
    for (const int s : {68, 69}) DDFillSurface(&g_SurfaceTable[s], kScreenBack);
    DDFillSurface(&BackBuffer, kScreenBack);
    scene.Charas().Clear();
    Chara(0, {DistanceMark(DISTANCE_CIRCLE, c.r, 3, DISTSHOW_ALWAYS)});
    scene.Screen().m_nDistanceMarkCounter = 0;
    DrawDistanceConds(scene, &BackBuffer, AdvanceDistanceConds(scene));
    // Along the centre row and column the marks lie only at the ends of the span; a circle
    // stretched onto 2r x 2r ends one short of the drawn circle's 2r + 1, its pixels up to two wide.
    const int slack = slot < 0 ? 0 : 2;
    const auto checkLine = [&](bool row) {
      const int mid = row ? kMidX : kMidY;
      int first = -1, last = -1;
      for (int i = 0; i < (row ? 640 : 480); ++i) {
        const int x = row ? i : kMidX, y = row ? kMidY : i;
        if (Untouched(x, y)) continue;
        ASSERT_TRUE(Marked(x, y, colour)) << x << "," << y;
        ASSERT_TRUE(i <= mid - c.r + slack || i >= mid + c.r - 1 - slack) << x << "," << y;
        if (first < 0) first = i;
        last = i;
      }
      EXPECT_EQ(first, mid - c.r);
      EXPECT_EQ(last, slot < 0 ? mid + c.r : mid + c.r - 1);
    };
    ASSERT_NO_FATAL_FAILURE(checkLine(true));
    ASSERT_NO_FATAL_FAILURE(checkLine(false));
    for (const int s : {68, 69}) {
      DDSURFACEDATA* work = &g_SurfaceTable[s];
      EXPECT_EQ(PixelAt(work, 64, 0), FillValue(work, s == slot ? colour : kScreenBack)) << s;
      EXPECT_EQ(PixelAt(work, 64, 64), FillValue(work, s == slot ? 0 : kScreenBack)) << s;
    }
  }
}

TEST_P(DistanceMarks, WhichRangesShow) {
  const int lowX = kMidX - kSize / 2 - kRange;
  const struct {
    const char* name;
    int show, testPlay, exist, operandKind, transparent, hidden, rightSubject, dead, shown;
  } cases[] = {
      {"shown", 1, 0, 1, 0, 0, 0, 0, 0, 1},
      {"not shown", 0, 1, 1, 0, 0, 0, 0, 0, 0},
      {"test play only, outside one", 2, 0, 1, 0, 0, 0, 0, 0, 0},
      {"test play only, in one", 2, 1, 1, 0, 0, 0, 0, 0, 1},
      {"unknown show value", 3, 1, 1, 0, 0, 0, 0, 0, 0},
      {"not appearing", 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {"not appearing, drawn anyway", 1, 0, 0, 1, 0, 0, 0, 0, 1},
      {"transparent", 1, 0, 1, 0, 1, 0, 0, 0, 0},
      {"transparent, drawn anyway", 1, 0, 1, 0, 1, 0, 1, 0, 1},
      {"hidden", 1, 0, 1, 0, 0, 1, 0, 0, 0},
      {"hidden, drawn anyway", 1, 0, 1, 0, 0, 1, 1, 0, 1},
      {"dead", 1, 0, 1, 1, 0, 0, 1, 1, 0},
  };
  for (const auto& c : cases) {
    DDFillSurface(&BackBuffer, kScreenBack);
    cCond cond = DistanceMark(DISTANCE_X, kRange, 0, c.show);
    cond.m_cOperandKind = static_cast<std::int8_t>(c.operandKind);
    cond.m_cRightSubject = static_cast<std::int8_t>(c.rightSubject);
    cChara& chara = Chara(0, {cond});
    chara.m_bExist = c.exist;
    chara.m_CharaData.m_bTransparent = static_cast<std::int8_t>(c.transparent);
    chara.m_bHidden = c.hidden;
    chara.m_bDead = c.dead;
    g_bTestPlay = c.testPlay;
    scene.Screen().m_nDistanceMarkCounter = 0;
    DrawDistanceConds(scene, &BackBuffer, AdvanceDistanceConds(scene));
    EXPECT_EQ(Marked(lowX, 100, kMarkBase), c.shown != 0) << c.name;
    scene.Charas().Clear();
  }
}

TEST_P(DistanceMarks, AnAbsentCharacterIsDrawnWhereItIsNow) {
  cCond cond = DistanceMark(DISTANCE_X, kRange, 0, DISTSHOW_ALWAYS);
  cond.m_cOperandKind = 1;
  cChara& chara = Chara(0, {cond});
  chara.m_bExist = 0;
  chara.m_dX += 100;  // moved since its rectangle was last refreshed
  DrawDistanceConds(scene, &BackBuffer, AdvanceDistanceConds(scene));
  EXPECT_TRUE(Marked(kMidX + 100 - kSize / 2 - kRange, 100, kMarkBase));
  EXPECT_TRUE(Untouched(kMidX - kSize / 2 - kRange, 100));
}

TEST_P(DistanceMarks, TheHerosOwnConditionsAndOtherKindsOfCondition) {
  cCond status = DistanceMark(DISTANCE_X, kRange, 0, DISTSHOW_ALWAYS);
  status.m_cKind = COND_STATUS3;
  cChara& chara = Chara(0, {status});
  cPlayer& hero = *scene.NewPlayer();
  hero.cMover::Setup(0, 0, 0, 0, 0, {}, 0, 0, 0, kSize, kSize, kSize, kSize, 0, MOVEMODE_WALK, 0);
  hero.m_dX = 100;
  hero.m_dY = 100;
  hero.m_bExist = 1;
  hero.cMover::UpdateScreenRect();
  hero.m_CharaData.m_vecCond = {DistanceMark(DISTANCE_Y, 0, 6, DISTSHOW_ALWAYS)};
  DrawDistanceConds(scene, &BackBuffer, AdvanceDistanceConds(scene));
  // The hero's band of range 0 is its cell; the status condition draws nothing.
  EXPECT_TRUE(Marked(320, 100, kMarkBase + 24));
  EXPECT_TRUE(Marked(320, 100 + kSize, kMarkBase + 24));
  EXPECT_TRUE(Untouched(chara.m_rcScreen.left - kRange, 300));
}

TEST_P(DistanceMarks, ColoursOutsideTheEightGroupsAreClamped) {
  Chara(0, {DistanceMark(DISTANCE_X, kRange, 9, DISTSHOW_ALWAYS),
            DistanceMark(DISTANCE_X, 2 * kRange, -1, DISTSHOW_ALWAYS)});
  DrawDistanceConds(scene, &BackBuffer, AdvanceDistanceConds(scene));
  EXPECT_TRUE(Marked(kMidX - kSize / 2 - kRange, 100, kMarkBase + 4 * 7));
  EXPECT_TRUE(Marked(kMidX - kSize / 2 - 2 * kRange, 100, kMarkBase));
}

TEST_P(DistanceMarks, TheColourStepsEveryEightFrames) {
  // With 8 bits and the palette cycle the counter stands and adds nothing.
  const bool fixed = nBpp == 8;
  g_SystemData.m_bPaletteCycle = fixed ? 1 : 0;
  scene.Screen().m_nDistanceMarkCounter = fixed ? 13 : 0;
  Chara(0, {DistanceMark(DISTANCE_X, kRange, 1, DISTSHOW_ALWAYS)});
  const int lowX = kMidX - kSize / 2 - kRange;
  for (int frame = 0; frame < 40; ++frame) {
    const int step = fixed ? 0 : (frame % 32) / 8;
    DrawDistanceConds(scene, &BackBuffer, AdvanceDistanceConds(scene));
    ASSERT_TRUE(Marked(lowX, 100, kMarkBase + 4 + step)) << frame;
    ASSERT_EQ(scene.Screen().m_nDistanceMarkCounter, fixed ? 13 : (frame + 1) % 32) << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, DistanceMarks,
                         ::testing::Values(GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"DD32Window", 0, 32, 1},
                                           GfxMode{"DD16Full", 0, 16, 0}, GfxMode{"DD8Full", 0, 8, 0}),
                         ModeName);

}  // namespace
