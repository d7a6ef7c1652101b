// The status bar: the shown items spread by the gap the widths leave, icons or labels, the gauges' bars, unlimited lives as "-", and no bar without an item.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "LayerScene.h"
#include "data/system/StatusItem.h"
#include "data/system/SystemData.h"
#include "gfx/device/Blit.h"
#include "platform/SjisLiteral.h"
#include "scene/SceneSurfaces.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Player.h"
#include "support/FontNames.h"
#include "support/PlaySessionReset.h"
#include "support/StageProbe.h"

namespace {

using layertest::kBack;
using layertest::LayerScene;

constexpr int kBarColour = 30;
// Icons of the five items at (16 i, 32) of slot 50; the gauges' frames, bars and low bars at
// rows 128, 144 and 160, HP from column 0, SP from column 64.
constexpr int kIconColour[] = {31, 32, 33, 34, 35};
constexpr int kFrameColour[] = {40, 41}, kBarFill[] = {42, 43}, kLowFill[] = {44, 45};
// What lies right of a bar's 50 pixels on the sheet: a bar drawn too long would show it.
constexpr int kPastBar = 46;

struct Box {
  int l = INT_MAX, t = INT_MAX, r = -1, b = -1;
  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.l << ", " << b.t << ") - (" << b.r << ", " << b.b << ")";
}

class StageStatusBar : public LayerScene {
 protected:
  void SetUp() override {
    LayerScene::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeSlot(47, 640, 20, kBarColour));
    ASSERT_NO_FATAL_FAILURE(MakeSlot(50, 128, 176, 0));
    DDSURFACEDATA* icons = &g_SurfaceTable[50];
    for (int i = 0; i < 5; ++i) DDFillRect(icons, 16 * i, 32, 16, 16, kIconColour[i]);
    for (int g = 0; g < 2; ++g) {
      DDFillRect(icons, 64 * g, 128, 50, 16, kFrameColour[g]);
      DDFillRect(icons, 64 * g, 144, 64, 32, kPastBar);
      DDFillRect(icons, 64 * g, 144, 50, 16, kBarFill[g]);
      DDFillRect(icons, 64 * g, 160, 50, 16, kLowFill[g]);
    }
    g_Font[0].Create(kGothic, 0, 10, 10, 10, 241, nullptr, 0, 0, nullptr, 1);
    g_Font[1].Create(kGothic, 0, 16, 16, 16, 241, nullptr, 0, 0, nullptr, 1);
    cStageProbe::Plan(Scene().m_Stage).m_bShowStatus = 1;
    for (cStatusItem& item : Items()) {
      item.m_bShow = 0;
      item.m_bShowNumber = 0;
      item.m_nThreshold = 10;
      item.m_bPercent = 0;
    }
    cPlayer& hero = *Scene().m_Stage.NewPlayer();
    hero.m_nHp = hero.m_CharaData.m_nMaxHp = 60;
    hero.m_nSp = hero.m_CharaData.m_nMaxSp = 40;
  }
  void TearDown() override {
    for (Font& f : g_Font) f.Release();
    LayerScene::TearDown();
  }
  static std::vector<cStatusItem>& Items() { return g_SystemData.m_vecStatusItem; }
  static void Show(int i, int icon, const char* label, int cells) {
    cStatusItem& item = Items()[i];
    item.m_bShow = 1;
    item.m_bIcon = icon;
    item.m_strLabel = label;
    item.m_nCells = cells;
  }
  void DrawBar() {
    DDFillSurface(&BackBuffer, kBack);
    Scene().DrawStatusBar(&BackBuffer);
  }
  // The box of pixels of the bar's rows in [x0, x1) that are not the bar's colour.
  static Box InkBox(int x0, int x1) {
    Box box;
    const DWORD bar = BlitValue(&BackBuffer, kBarColour);
    for (int y = 0; y < 20; ++y)
      for (int x = x0; x < x1; ++x) {
        if (PixelAt(&BackBuffer, x, y) == bar) continue;
        box = Box{std::min(box.l, x), std::min(box.t, y), std::max(box.r, x), std::max(box.b, y)};
      }
    return box;
  }
  // The box the text leaves in [x0, x1) when the font writes it alone at (x, y) on the bar.
  static Box TextBox(Font& font, int x, int y, const char* text, int x0, int x1) {
    DDFillSurface(&BackBuffer, kBack);
    DDBlt(&BackBuffer, 0, 0, 640, 20, &g_SurfaceTable[47], 0, 0, 1);
    font.Draw(&BackBuffer, x, y, text, 0);
    const Box box = InkBox(x0, x1);
    EXPECT_NE(box, Box{}) << "the font wrote nothing of " << text;
    return box;
  }
};

// Widths: item 0 an icon and 6 cells, 112; item 1 the label "ab" and 4 cells, 96; item 2 an icon
// and the gauge, 66; item 3 a two-character label and the gauge, 82; item 4 an icon and 2 cells,
// 48. gap = (638 - the shown widths) / (shown + 1).
TEST_P(StageStatusBar, TheShownItemsStandAGapApartFromTheLeft) {
  const struct {
    std::vector<int> shown;
    std::vector<int> x;
  } cases[] = {
      {{0, 1, 2, 3, 4}, {39, 190, 325, 430, 551}},  // gap 234 / 6 = 39
      {{0, 2, 4}, {103, 318, 487}},                 // gap 412 / 4 = 103
      {{2}, {286}},                                 // gap 572 / 2 = 286
      {{3, 4}, {169, 420}},                         // gap 508 / 3 = 169
  };
  const int labelWidth[] = {16, 32, 16, 32, 16};
  for (const auto& c : cases) {
    for (cStatusItem& item : Items()) item.m_bShow = 0;
    for (const int i : c.shown) {
      if (i == 0) Show(0, 1, "", 6);
      if (i == 1) Show(1, 0, "ab", 4);
      if (i == 2) Show(2, 1, "", 0);
      if (i == 3) Show(3, 0, "ＳＰ"_sj, 0);
      if (i == 4) Show(4, 1, "", 2);
    }
    DrawBar();
    EXPECT_EQ(Shown(0, 0), kBarColour);
    EXPECT_EQ(Shown(639, 19), kBarColour);
    EXPECT_EQ(Shown(0, 20), kBack) << "the bar is 20 high";
    for (std::size_t k = 0; k < c.shown.size(); ++k) {
      const int i = c.shown[k], x = c.x[k];
      SCOPED_TRACE(testing::Message() << "item " << i << " at " << x);
      if (Items()[i].m_bIcon) {
        EXPECT_EQ(Shown(x, 3), kIconColour[i]);
        EXPECT_EQ(Shown(x + 15, 18), kIconColour[i]);
        EXPECT_EQ(Shown(x - 1, 3), kBarColour);
        EXPECT_EQ(Shown(x, 2), kBarColour);
      }
      if (i == 2 || i == 3) {
        const int gx = x + labelWidth[i];
        EXPECT_EQ(Shown(gx + 49, 3), kBarFill[i - 2]) << "a full gauge";
        EXPECT_EQ(Shown(gx + 50, 3), kBarColour);
      }
    }
  }
}

// The total is the score of the stages finished before, not this stage's: the stage's score joins
// it when the stage's end is tallied, and a total that added the stage's score as well would show
// it twice on the result screen.
TEST_P(StageStatusBar, ScoresAndLivesAreWrittenAfterTheirIconOrLabel) {
  GameSession().m_PlayData.m_nScore = 56;
  GameSession().m_PlayData.m_nStageScore = 1178;
  const struct {
    int icon;
    int lives;
    const char* text;
  } cases[] = {
      {1, 3, "3"},
      {1, 999999, "-"},
      {0, 3, "L3"},
      {0, 999999, "L-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Show(0, 1, "", 6);   // 112
    Show(1, 0, "S", 4);  // 80
    Show(4, c.icon, "L", 2);
    GameSession().m_PlayData.m_nLives = c.lives;
    DrawBar();
    // Widths 112 + 80 + 48: gap 398 / 4 = 99.
    const Box score = InkBox(99 + 16, 99 + 112), stage = InkBox(310, 310 + 80), lives = InkBox(489 + 16, 489 + 48);
    EXPECT_EQ(Shown(99, 3), kIconColour[0]);
    if (c.icon) {
      EXPECT_EQ(Shown(489, 3), kIconColour[4]);
    }
    EXPECT_EQ(score, TextBox(g_Font[1], 99 + 16, 3, "1178", 99 + 16, 99 + 112));
    EXPECT_EQ(stage, TextBox(g_Font[1], 310, 3, "S56", 310, 310 + 80));
    EXPECT_EQ(lives, TextBox(g_Font[1], c.icon ? 489 + 16 : 489, 3, c.text, 489 + 16, 489 + 48));
  }
}

// HP from column 0, SP from column 64 of the gauge rows: the bar is value x 50 / maximum long,
// from the low row while the value is at or below the threshold 10.
TEST_P(StageStatusBar, AGaugesBarIsAsLongAsItsValueIsOfItsMaximum) {
  const struct {
    int item, value, maximum, width, low;
  } cases[] = {
      {2, 30, 60, 25, 0},
      {2, 60, 60, 50, 0},
      {2, 5, 60, 4, 1},
      {2, 0, 60, 0, 1},
      {2, 7, 0, 0, 1},
      {3, 10, 40, 12, 1},
      {3, 39, 40, 48, 0},
      // Beyond its range the bar stays inside its frame.
      {2, 90, 60, 50, 0},
      {3, -5, 40, 0, 1},
  };
  cPlayer& hero = Scene().m_Stage.Players()[0];
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << ": " << c.value << " of " << c.maximum);
    for (cStatusItem& item : Items()) item.m_bShow = 0;
    Show(c.item, 1, "", 0);
    (c.item == 2 ? hero.m_nHp : hero.m_nSp) = c.value;
    (c.item == 2 ? hero.m_CharaData.m_nMaxHp : hero.m_CharaData.m_nMaxSp) = c.maximum;
    DrawBar();
    const int g = c.item - 2, gx = 286 + 16;
    const int fill = c.low ? kLowFill[g] : kBarFill[g];
    if (c.width > 0) {
      EXPECT_EQ(Shown(gx, 3), fill);
      EXPECT_EQ(Shown(gx + c.width - 1, 18), fill);
    }
    if (c.width < 50) {
      EXPECT_EQ(Shown(gx + c.width, 10), kFrameColour[g]);
    }
    EXPECT_EQ(Shown(gx + 50, 10), kBarColour);
  }
}

TEST_P(StageStatusBar, AGaugeWritesItsValueOverItselfWhenAskedTo) {
  Show(2, 1, "", 0);
  Scene().m_Stage.Players()[0].m_nHp = 48;
  DrawBar();
  EXPECT_EQ(InkBox(0, 640), (Box{286, 3, 286 + 65, 18}));
  const auto barPixels = [] {
    std::vector<DWORD> pixels;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 640; ++x) pixels.push_back(PixelAt(&BackBuffer, x, y));
    return pixels;
  };
  const std::vector<DWORD> without = barPixels();
  Items()[2].m_bShowNumber = 1;
  DrawBar();
  const std::vector<DWORD> with = barPixels();
  EXPECT_NE(with, without);
  // The gauge at 286 + 16: the number in the small font at its left, 3 pixels lower.
  Items()[2].m_bShowNumber = 0;
  DrawBar();
  g_Font[0].Draw(&BackBuffer, 302, 6, "48", 0);
  EXPECT_EQ(barPixels(), with);
}

TEST_P(StageStatusBar, WithoutAHeroTheGaugesAreLeftOutButKeepTheirPlace) {
  Show(2, 1, "", 0);
  Show(4, 1, "", 2);
  Scene().m_Stage.Players().Clear();
  DrawBar();
  // Widths 66 + 48: gap 524 / 3 = 174.
  EXPECT_EQ(InkBox(174, 174 + 66), Box{});
  EXPECT_EQ(Shown(174 + 66 + 174, 3), kIconColour[4]);
}

TEST_P(StageStatusBar, NothingIsDrawnWithoutAShownItemOrWhenTheStageHidesTheStatus) {
  DrawBar();
  EXPECT_EQ(Shown(0, 0), kBack) << "no item shown";
  EXPECT_EQ(Shown(320, 10), kBack);

  Show(4, 1, "", 2);
  cStageProbe::Plan(Scene().m_Stage).m_bShowStatus = 0;
  DrawBar();
  EXPECT_EQ(Shown(0, 0), kBack) << "the stage hides the status";
  EXPECT_EQ(Shown(295, 3), kBack);

  // A system file of fewer items lays out those it has.
  cStageProbe::Plan(Scene().m_Stage).m_bShowStatus = 1;
  Show(0, 1, "", 6);
  Items().resize(1);
  DrawBar();
  EXPECT_EQ(Shown(263, 3), kIconColour[0]);  // gap 526 / 2
}

INSTANTIATE_TEST_SUITE_P(Modes, StageStatusBar, layertest::kModes, ModeName);

}  // namespace
