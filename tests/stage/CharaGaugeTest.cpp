// The HP and SP gauges over a character: rows of the gauge picture by its height, the value bar and its warning row, the change bar as it shrinks, the timer, and a change too large for the frame.
#include <gtest/gtest.h>

#include <memory>

#include "data/system/StatusItem.h"
#include "data/system/SystemData.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "stage/DrawTarget.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

using drawtest::DrawTarget;
using drawtest::kBack;

constexpr int SURFACE_SYSTEM_GAUGE = 50;
// A 32-dot cell at (100, 200): the gauge starts at 100 + 16 - 25, 3 (HP) or 7 (SP) dots above.
constexpr int kGaugeX = 91, kHpY = 197, kSpY = 193;
// Colours of the gauge picture's rows, in row order: frame, value, warning, damage, healing; the
// SP column's are 10 higher.
constexpr int kFrame = 10, kValue = 11, kWarning = 12, kDamage = 13, kHealing = 14, kSpColours = 10;

struct SheetCase {
  const char* name;
  int height, base, step;
};
// A picture taller than 208 dots keeps its rows 2 dots apart from 208; a shorter one 16 apart from 128.
const SheetCase kSheets[] = {{"tall", 240, 208, 2}, {"short", 208, 128, 16}};

class CharaGauge : public ::testing::TestWithParam<GfxMode> {
 protected:
  void SetUp() override {
    g_SystemData.SetDefaults();
    for (const int i : {STATUSITEM_HP, STATUSITEM_SP}) {
      g_SystemData.m_vecStatusItem[i].m_nThreshold = 20;
      g_SystemData.m_vecStatusItem[i].m_bPercent = 0;
    }
    m_Draw = std::make_unique<DrawTarget>(GetParam());
    ASSERT_TRUE(m_Draw->Ok());
    MakeSheet(kSheets[0]);
    chara.m_CharaData.m_nMaxHp = chara.m_CharaData.m_nMaxSp = 100;
    chara.m_nHp = chara.m_nSp = 100;
    chara.m_rcScreen = RECT{100, 200, 131, 231};
    chara.m_rcCell = RECT{0, 0, 32, 32};
  }
  void TearDown() override {
    DDReleaseSurface(Sheet());
    m_Draw.reset();
    g_SystemData.SetDefaults();
  }
  static DDSURFACEDATA* Sheet() { return &g_SurfaceTable[SURFACE_SYSTEM_GAUGE]; }
  void MakeSheet(const SheetCase& sheet) {
    DDReleaseSurface(Sheet());
    ASSERT_TRUE(DDCreateSurface(Sheet(), 128, sheet.height, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    DDFillSurface(Sheet(), 0);
    for (int row = 0; row < 5; ++row)
      for (const int column : {0, 64})
        DDFillRect(Sheet(), column, sheet.base + row * sheet.step, 64, 2, kFrame + row + (column ? kSpColours : 0));
  }
  int Shown(int x, int y, int w) { return m_Draw->Shown(x, y, w, 2); }
  // A frame of the gauges: their step, then their draw.
  void Draw() {
    m_Draw->Clear();
    chara.AdvanceGauges();
    chara.DrawHpGauge(m_Draw->Target());
    chara.DrawSpGauge(m_Draw->Target());
  }

  std::unique_ptr<DrawTarget> m_Draw;
  cCharaBase chara;
};

TEST_P(CharaGauge, AHitShowsTheValueBarAndAFiveDotDamageBarThatShrinksAwayInSixtyFrames) {
  for (const SheetCase& sheet : kSheets) {
    SCOPED_TRACE(sheet.name);
    MakeSheet(sheet);
    chara.m_nHp = 100;
    ASSERT_EQ(chara.AddHp(-10, 1, 1), 0);
    Draw();
    EXPECT_EQ(Shown(kGaugeX, kHpY, 45), kValue);
    EXPECT_EQ(Shown(kGaugeX + 45, kHpY, 5), kDamage);
    EXPECT_EQ(Shown(kGaugeX + 50, kHpY, 1), kBack) << "the frame is 50 dots wide";
    EXPECT_EQ(Shown(kGaugeX, kSpY, 50), kBack) << "the SP gauge shows only after an SP change";
    for (int frame = 2; frame <= 31; ++frame) Draw();
    EXPECT_EQ(Shown(kGaugeX + 45, kHpY, 2), kDamage) << "half way: 2.5 dots";
    EXPECT_EQ(Shown(kGaugeX + 47, kHpY, 3), kFrame);
    for (int frame = 32; frame <= 61; ++frame) Draw();
    EXPECT_EQ(Shown(kGaugeX, kHpY, 45), kValue);
    EXPECT_EQ(Shown(kGaugeX + 45, kHpY, 5), kFrame) << "no change bar after 60 frames";
    for (int frame = 62; frame <= 120; ++frame) Draw();
    EXPECT_EQ(chara.m_HpGauge.nTimer, 0);
    Draw();
    EXPECT_EQ(Shown(kGaugeX, kHpY, 50), kBack) << "the gauge is gone after 120 frames";
  }
}

TEST_P(CharaGauge, TheSpGaugeStandsAboveAndHealingEndsAtTheValueBar) {
  chara.m_nSp = 50;
  chara.AddSp(10, 1);
  Draw();
  EXPECT_EQ(Shown(kGaugeX, kSpY, 25), kValue + kSpColours);
  EXPECT_EQ(Shown(kGaugeX + 25, kSpY, 5), kHealing + kSpColours);
  EXPECT_EQ(Shown(kGaugeX + 30, kSpY, 20), kFrame + kSpColours);
  EXPECT_EQ(Shown(kGaugeX, kHpY, 50), kBack);
}

TEST_P(CharaGauge, AValueAtTheThresholdTakesTheWarningRow) {
  chara.m_nHp = 30;
  chara.AddHp(-10, 1, 1);
  Draw();
  EXPECT_EQ(Shown(kGaugeX, kHpY, 10), kWarning);
  EXPECT_EQ(Shown(kGaugeX + 10, kHpY, 5), kDamage);
}

TEST_P(CharaGauge, BarsStayInsideTheFrameForALossBeyondWhatIsLeftOrAValueAboveTheMaximum) {
  chara.m_nSp = 40;
  chara.AddSp(-500, 1);
  chara.m_nHp = 300;
  chara.StartHpGauge(-10);
  Draw();
  EXPECT_EQ(Shown(kGaugeX, kSpY, 50), kDamage + kSpColours);
  EXPECT_EQ(Shown(kGaugeX + 50, kSpY, 1), kBack);
  EXPECT_EQ(Shown(kGaugeX, kHpY, 50), kValue);
  EXPECT_EQ(Shown(kGaugeX + 50, kHpY, 1), kBack);
}

TEST_P(CharaGauge, ADeadCharacterOrAnEndedTimerShowsNothingAndCountsNothing) {
  const struct {
    const char* name;
    int dead, timer;
  } cases[] = {{"dead", 1, 100}, {"timer 0", 0, 0}, {"timer below 0", 0, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chara.m_bDead = c.dead;
    chara.m_HpGauge = StatusGauge{c.timer, -5.0, -5.0 / 60, 45};
    Draw();
    EXPECT_EQ(Shown(kGaugeX, kHpY, 50), kBack);
    EXPECT_EQ(chara.m_HpGauge.nTimer, c.timer);
    EXPECT_DOUBLE_EQ(chara.m_HpGauge.dChange, -5.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CharaGauge, drawtest::Modes(), ModeName);

}  // namespace
