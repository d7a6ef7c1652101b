// Character movement helpers: standing on the floor, the vertical knock-back step and the footing after a scale change.
#include <gtest/gtest.h>

#include "data/records/BlockData.h"
#include "data/system/SystemData.h"
#include "support/TestStage.h"

namespace {

// Puts one stage character on cell (5, 5) and drives its movement helpers by writing their input
// fields directly, without running a stage update. The floor block feeds two of the tests:
// IsOnFloor reads it, and ApplyImpactY treats a downward push differently while the character
// stands on it. The last two tests also switch rule options in g_SystemData, so each table row
// sets every input again before its call.
class CharaMove : public ::testing::Test, public TestStage {
 protected:
  void SetUp() override {
    def.m_cOperatedBy = 1;
    chara = &scene.NewChara();
    chara->Setup(1, def, nullptr, 0, 0, 0);
    chara->PlaceAtBlock(5, 5);
  }
  cCharaData def;
  cChara* chara = nullptr;
};

TEST_F(CharaMove, OnTheFloorOfASolidBlockForItsGroupOrWhileRiding) {
  cBlockData block;
  block.m_cHit = 1;
  block.m_cExcludedProbe = 3;
  EXPECT_EQ(chara->IsOnFloor(), 0);
  chara->m_lpFloorBlock = &block;
  EXPECT_EQ(chara->IsOnFloor(), 1);
  // Equal to the block's m_cExcludedProbe of 3, so the same solid block stops counting as floor;
  // m_bRiding below overrides even that.
  chara->m_nBlockKind = 3;  // the block lets this group pass
  EXPECT_EQ(chara->IsOnFloor(), 0);
  chara->m_bRiding = 1;
  EXPECT_EQ(chara->IsOnFloor(), 1);
}

// Each row gives the speed before and after one step. A walking character loses the previous push
// and gains the new one: 1.0 - (-2.0) + (-1.5) = 1.5. A flying one only gains it: 1.0 + (-2.0) =
// -1.0.
TEST_F(CharaMove, VerticalKnockBackStep) {
  cBlockData floor;
  floor.m_cHit = 1;
  struct Case {
    const char* what;
    int fly, onFloor, keepPrev, alwaysAdd;
    double impact, prev, speed;
    double speedAfter, impactAfter, prevAfter;
  } cases[] = {
      {"no knock-back", 0, 0, 0, 0, 0.0, 2.0, 1.0, 1.0, 0.0, 0.0},
      {"flying adds it", 1, 0, 0, 0, -2.0, -2.0, 1.0, -1.0, -2.0, -2.0},
      {"walking swaps the previous part", 0, 0, 0, 0, -1.5, -2.0, 1.0, 1.5, -1.5, -1.5},
      {"downward on the floor ends", 0, 1, 0, 0, 2.0, 1.0, 3.0, 3.0, 0.0, 0.0},
      {"upward on the floor goes on", 0, 1, 0, 0, -2.0, 0.0, 0.0, -2.0, -2.0, -2.0},
      {"kept previous part far above the speed", 0, 0, 1, 0, -1.0, 3.0, 1.0, 1.0, -1.0, -1.0},
      {"kept previous part near the speed", 0, 0, 1, 0, -1.0, 1.5, 1.0, -1.5, -1.0, -1.0},
      {"kept previous part, always added", 0, 0, 1, 1, -1.0, 3.0, 1.0, -3.0, -1.0, -1.0},
  };
  for (const Case& c : cases) {
    chara->m_bFly = c.fly;
    chara->m_lpFloorBlock = c.onFloor ? &floor : nullptr;
    g_SystemData.m_bLegacyImpactY897 = c.keepPrev;
    g_SystemData.m_bLegacyImpactY841 = c.alwaysAdd;
    chara->m_dImpactY = c.impact;
    chara->m_dPrevImpactY = c.prev;
    chara->m_dSpeedY = c.speed;
    chara->ApplyImpactY();
    EXPECT_DOUBLE_EQ(chara->m_dSpeedY, c.speedAfter) << c.what;
    EXPECT_DOUBLE_EQ(chara->m_dImpactY, c.impactAfter) << c.what;
    EXPECT_DOUBLE_EQ(chara->m_dPrevImpactY, c.prevAfter) << c.what;
  }
}

TEST_F(CharaMove, FootingAfterAScaleChangeFollowsTheRuleOptions) {
  chara->m_rcCellBase = RECT{0, 4, 32, 32};
  chara->m_nBaseHeight = 20;
  const double y = 500.0;
  struct Case {
    // With ruleOption 0 the flag chooses the distance and byHeight has no say; with 1 byHeight
    // chooses and the flag has none. Growing from 1 to 3 adds two scale steps, so y goes from 500
    // to 444 by the cell (2 * -28) or to 460 by the base height (2 * -20).
    int ruleOption, byHeight, flag;
    double dy;  // for 1 -> 3
  } cases[] = {
      {0, 0, 1, 2 * (4 - 32)}, {0, 0, 0, -2 * 20}, {0, 1, 1, 2 * (4 - 32)}, {1, 0, 0, 2 * (4 - 32)}, {1, 1, 1, -2 * 20},
  };
  for (const Case& c : cases) {
    g_SystemData.m_bLegacyScale831 = c.ruleOption;
    g_SystemData.m_bLegacyScaleAdjust = c.byHeight;
    chara->m_dY = y;
    chara->ScaleAdjustY(3, 1, c.flag);
    EXPECT_DOUBLE_EQ(chara->m_dY, y + c.dy) << c.ruleOption << c.byHeight << c.flag;
    EXPECT_DOUBLE_EQ(chara->m_dBottom, chara->m_dY + chara->m_nHeight - 1);
    // Equal old and new scales must leave the position alone, or repeated calls would make the
    // character drift.
    chara->ScaleAdjustY(2, 2, c.flag);
    EXPECT_DOUBLE_EQ(chara->m_dY, y + c.dy);
  }
}

}  // namespace
