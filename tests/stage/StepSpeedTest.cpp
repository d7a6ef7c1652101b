// Per-frame decelerations of character definitions as per-step values of the stage in play.
#include <gtest/gtest.h>

#include "data/StageData.h"
#include "stage/StepSpeed.h"

namespace {

TEST(StepSpeedTest, DividesBySquaredStepsPerFrame) {
  struct Case {
    int level;
    std::int16_t v;
    double expected;
  };
  // Levels 11 to 19 run level - 10 steps per frame.
  const Case cases[] = {{1, 50, 0.5}, {2, 50, 0.125}, {4, -32, -0.02}, {13, 90, 0.1}, {3, 0, 0}, {1, -32768, -327.68}};
  for (const Case& c : cases) {
    g_StageData.SetHitLevel(c.level);
    EXPECT_DOUBLE_EQ(CalcStepSpeed(c.v), c.expected) << "level " << c.level << ", " << c.v;
  }
  g_StageData = cStageData();
}

}  // namespace
