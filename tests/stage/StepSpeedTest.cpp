// Per-frame decelerations of character definitions as per-step values of the stage in play.
#include <gtest/gtest.h>

#include "stage/objects/StepSpeed.h"
#include "support/TestStage.h"

namespace {

TEST(StepSpeedTest, DividesBySquaredStepsPerFrame) {
  TestStage stage;
  struct Case {
    int level;
    std::int16_t v;
    double expected;
  };
  // Levels 11 to 19 run level - 10 steps per frame.
  const Case cases[] = {{1, 50, 0.5}, {2, 50, 0.125}, {4, -32, -0.02}, {13, 90, 0.1}, {3, 0, 0}, {1, -32768, -327.68}};
  for (const Case& c : cases) {
    stage.Data().SetHitLevel(c.level);
    EXPECT_DOUBLE_EQ(CalcStepSpeed(stage.Data(), c.v), c.expected) << "level " << c.level << ", " << c.v;
  }
}

}  // namespace
