// Jump arithmetic: take-off speed for a height, steps to the apex and the use time of a jump command.
#include <gtest/gtest.h>

#include <cmath>

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "stage/objects/chara/Chara.h"
#include "support/TestStage.h"

namespace {

// The jump arithmetic reads only the stage's physics, which the character stage sets.
class JumpMath : public ::testing::Test, public TestStage {
 protected:
  JumpMath() { chara.m_lpStage = &Stage(); }
  cChara chara;
};

TEST_F(JumpMath, TakeOffSpeedReachesTheHeight) {
  struct Case {
    double gravity;
    int hitLevel;
    double height;
    double speed;
  } cases[] = {
      {1.0, 1, 10.0, -5.0},
      {1.0, 1, 0.0, -1.0},
      {0.5, 1, 5.0, -2.5},
      {4.0, 2, 10.0, -5.0},
      // No height below the feet, no gravity: no jump, never NaN.
      {1.0, 1, -1.0, 0.0},
      {0.0, 1, 10.0, 0.0},
      {-1.0, 1, 10.0, 0.0},
  };
  for (const Case& c : cases) {
    Physics(c.gravity, c.hitLevel);
    const double v = chara.CalcJumpSpeed(c.height);
    EXPECT_DOUBLE_EQ(v, c.speed) << c.gravity << " " << c.height;
    if (c.speed != 0.0) {
      // The speed's rise under the per-step gravity g covers the height: v (v + g) / 2g.
      const double g = Data().m_dGravity;
      EXPECT_NEAR(v * (v + g) / (2 * g), c.height, 1e-9);
    }
  }
  EXPECT_DOUBLE_EQ(chara.CalcJumpSpeedHbl(-3), 0.0);
}

TEST_F(JumpMath, TheHeroOptionScalesOnlyPlayerOperatedJumps) {
  g_SystemData.m_bLegacyJumpSpeed = 1;
  chara.m_nOperation = 1;
  EXPECT_DOUBLE_EQ(chara.CalcJumpSpeed(10.0), -5.0);
  chara.m_nOperation = 0;
  EXPECT_DOUBLE_EQ(chara.CalcJumpSpeed(10.0), -5.0 * (0.99 - 0.025));
  g_SystemData.m_bLegacyJumpSpeed = 0;
  EXPECT_DOUBLE_EQ(chara.CalcJumpSpeed(10.0), -5.0);
}

TEST_F(JumpMath, StepsToTheApexAndUseTime) {
  Physics(1.0, 2);  // b = 2, gravity 0.25 per step
  EXPECT_EQ(chara.CalcJumpSteps(-2.0), 10);
  EXPECT_EQ(chara.CalcJumpSteps(-2.1), 10);  // 10.4 truncated
  EXPECT_EQ(chara.CalcJumpSteps(0.0), 2);
  // 4 half-blocks = 64 dots: speed about -5.78, 2 + 23.13 steps to the apex, 25 / 2 / 6 + 1
  // tenths of a second.
  EXPECT_EQ(chara.CalcJumpSteps(chara.CalcJumpSpeedHbl(4)), 25);
  EXPECT_EQ(chara.CalcJumpTime(4), 3);
  Physics(0.0, 2);
  EXPECT_EQ(chara.CalcJumpSteps(-2.0), 0);
  EXPECT_EQ(chara.CalcJumpTime(4), 1);
}

}  // namespace
