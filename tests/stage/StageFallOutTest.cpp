// Objects leaving the sample's first stage: a walker whose floor is taken away falls out of the bottom (MoveY 7), a flyer flies out at the world's top or bottom edge (MoveY 8) and is removed.
#include <algorithm>
#include <ostream>

#include "stage/MapBlocks.h"
#include "stage/StageRun.h"

namespace {

constexpr int kFrames = 100;

TEST_F(StageRunTest, WalkerOverAHoleFallsOutOfTheBottomAtTheComputedStep) {
  run.SetupStage();
  cChara* found = FindChara([](const cChara& c) { return c.m_bFly == 0 && c.IsOnScreen(); });
  ASSERT_NE(found, nullptr);
  cChara& walker = *found;
  // The cells under the walker, from its feet to the bottom of the world, let it through.
  const cScrollAxis& axisY = run.m_Scene.m_ScrollY;
  for (int column = static_cast<int>(walker.m_dX) >> 5; column <= static_cast<int>(walker.m_dRight) >> 5; ++column)
    for (int row = (static_cast<int>(walker.m_dBottom) + 1) >> 5; row < axisY.m_nCells; ++row)
      run.m_Scene.GetMapCell(column, row).m_cHit = BLOCKHIT_NONE;
  const int id = walker.m_nId;

  // Gravity from rest, each step's speed held to the limit; the walker has fallen out once its
  // bottom reaches the end of the active area.
  double y = walker.m_dY, vy = 0;
  int fallStep = 0;
  for (int k = 1; fallStep == 0 && k <= kFrames * Steps(); ++k) {
    vy = Clip(vy + Gravity());
    y += vy;
    if (y + walker.m_nHeight - 1 >= axisY.m_nEnd) fallStep = k;
  }
  ASSERT_NE(fallStep, 0);
  const int fallFrame = (fallStep - 1) / Steps() + 1;
  ASSERT_LT(fallFrame, kFrames);

  for (int frame = 1; frame <= kFrames; ++frame) run.Frame();
  EXPECT_EQ(FirstStepWithMoveY(id, 7), fallStep);
  // The whole fall is reported, before and after: nothing until the computed step, 7 from it on
  // (killing the character is the play step's), down to the world's bottom edge.
  int reports = 0;
  for (const MoveCodes& c : run.m_vecCodes) {
    if (c.bHero || c.nId != id) continue;
    const int step = (c.nFrame - 1) * Steps() + c.nStep;
    EXPECT_EQ(c.nMoveY, step < fallStep ? 0 : 7) << c.nFrame << "/" << c.nStep;
    ++reports;
  }
  EXPECT_EQ(reports, kFrames * Steps());  // airborne, it keeps acting out of view
  ASSERT_TRUE(InPlay(id));
  EXPECT_EQ(walker.m_dBottom, axisY.GetWorldSize() - 1);
}

struct FlyOut {
  const char* name;
  int dir;  // -1 up, +1 down
};
void PrintTo(const FlyOut& f, std::ostream* os) { *os << f.name; }

class FlyerLeavesTest : public StageRunTest, public ::testing::WithParamInterface<FlyOut> {};

TEST_P(FlyerLeavesTest, FlyerIsRemovedInTheStepItLeavesTheWorld) {
  const int dir = GetParam().dir;
  cCharaData* placed = PlacedFlyer();
  ASSERT_NE(placed, nullptr);
  placed->m_cActivityRange = 3;  // acts out of view too
  run.SetupStage();
  cChara* found = FindChara([](const cChara& c) { return c.m_bFly != 0; });
  ASSERT_NE(found, nullptr);
  cChara& flyer = *found;
  const int id = flyer.m_nId;
  const double brake = flyer.m_dBrake;
  const double speed = 7.5 / Steps();  // pixels a step
  run.m_fnCharaCommands = [&](cChara& c) {
    if (c.m_nId == id) c.m_dMoveSpeedY = dir * (speed + brake);
  };

  // Each step the command speed, braked once, is the whole vertical speed of a flyer that is not
  // carried by the auto-scroll.
  double step = dir * (speed + brake);
  step = step > 0 ? std::max(step - brake, 0.0) : std::min(step + brake, 0.0);
  const int worldHeight = run.m_Scene.m_ScrollY.GetWorldSize();
  ASSERT_LT(flyer.m_nHeight, 320);  // taller ones are left outside the world
  double y = flyer.m_dY;
  int outStep = 0;
  for (int k = 1; outStep == 0 && k <= kFrames * Steps(); ++k) {
    y += Clip(step);
    if (y < 0 || y + flyer.m_nHeight - 1 >= worldHeight) outStep = k;
  }
  ASSERT_NE(outStep, 0);
  const int outFrame = (outStep - 1) / Steps() + 1;
  ASSERT_LT(outFrame, kFrames);

  for (int frame = 1; frame <= kFrames; ++frame) {
    run.Frame();
    EXPECT_EQ(InPlay(id), frame < outFrame) << frame;
  }
  EXPECT_EQ(FirstStepWithMoveY(id, 8), outStep);
  // Removed in that step: it reports nothing afterwards.
  int last = 0;
  for (const MoveCodes& c : run.m_vecCodes)
    if (!c.bHero && c.nId == id) last = (c.nFrame - 1) * Steps() + c.nStep;
  EXPECT_EQ(last, outStep);
}

INSTANTIATE_TEST_SUITE_P(Edges, FlyerLeavesTest, ::testing::Values(FlyOut{"Top", -1}, FlyOut{"Bottom", 1}),
                         [](const ::testing::TestParamInfo<FlyOut>& info) { return info.param.name; });

}  // namespace
