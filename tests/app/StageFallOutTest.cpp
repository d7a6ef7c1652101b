// Objects leaving the sample's first stage in play: a walker whose floor is taken away falls out of the bottom and dies in the step it leaves the stage, a flyer flying out at the world's top or bottom edge is removed in that step.
#include <ostream>
#include <vector>

#include "app/StageRunFixture.h"
#include "data/user/SaveData.h"
#include "support/PlaySessionReset.h"

namespace {

constexpr int kFallFrames = 120;
constexpr int kLongTenths = 1000;  // longer than any run here
constexpr int kFlyOutSpeed = 75;   // tenths of a pixel a frame

// One logic step a frame: each frame shows the outcome of one step.
void OneStepAFrame(cStageData& stage) { stage.m_nHitLevel = 1; }

TEST_F(StageRunTest, WalkerOverAHoleFallsOutOfTheBottomAtTheComputedStep) {
  int hole = -1;
  ASSERT_NO_FATAL_FAILURE(Start([&hole](cStageData& stage) {
    OneStepAFrame(stage);
    // The cells under the first walker, and a column either side of it that its walk may reach
    // while it falls, let it through down to the bottom of the world.
    const cCharaData* placed = FirstPlacedWalker(stage);
    if (!placed) return;
    hole = placed->m_sCellX;
    OpenBelow(stage, hole - 1, hole + 1, placed->m_sCellY);
  }));
  ASSERT_EQ(Steps(), 1);
  cChara* found = FindChara([](const cChara& c) { return c.m_bFly == 0 && c.IsOnScreen(); });
  ASSERT_NE(found, nullptr);
  cChara& walker = *found;
  ASSERT_EQ((static_cast<int>(walker.m_dX) >> 5) - cScrollAxis::kBorderCells, hole);
  const cScrollAxis& axisY = Stage().Camera().m_ScrollY;
  const int id = walker.m_nId;
  const int score = GameSession().m_PlayData.m_nScore;
  ASSERT_GT(walker.m_CharaData.m_nScore, 0);

  // Gravity from rest, each step's speed held to the limit; the walker has fallen out once its
  // bottom reaches the end of the active area.
  std::vector<double> ys;  // after each step
  double y = walker.m_dY, vy = 0;
  int fallStep = 0;
  ASSERT_EQ(walker.m_dSpeedY, 0.0);
  for (int k = 1; fallStep == 0 && k <= kFallFrames * Steps(); ++k) {
    vy = Clip(vy + Gravity());
    y += vy;
    ys.push_back(y);
    if (y + walker.m_nHeight - 1 >= axisY.m_nEnd) fallStep = k;
  }
  ASSERT_NE(fallStep, 0);
  ASSERT_LT(fallStep, kFallFrames);

  // The whole fall, before and after: falling and alive until the computed step, in which it dies
  // where that step took it; it stays dead, its vanishing over, gone.
  for (int step = 1; step <= kFallFrames; ++step) {
    run->Frames(1);
    SCOPED_TRACE(step);
    cChara* now = FindChara([id](const cChara& c) { return c.m_nId == id; });
    if (step < fallStep) {
      // It acts in every step of its fall: each step's gravity has moved it.
      ASSERT_NE(now, nullptr);
      EXPECT_EQ(now->m_bDead, 0);
      EXPECT_NEAR(now->m_dY, ys[static_cast<std::size_t>(step - 1)], 1e-9);
    } else if (step == fallStep) {
      ASSERT_NE(now, nullptr);
      EXPECT_EQ(now->m_bDead, 1);
      EXPECT_NEAR(now->m_dY, ys.back(), 1e-9);
      EXPECT_GE(now->m_dBottom, axisY.m_nEnd);
      EXPECT_LT(now->m_dBottom, axisY.GetWorldSize() - 1);
      // Killed, not just taken out: the walker's score is the hero's.
      EXPECT_EQ(GameSession().m_PlayData.m_nScore, score + now->m_CharaData.m_nScore);
    } else if (now) {
      EXPECT_EQ(now->m_bDead, 1);
      EXPECT_NEAR(now->m_dY, ys.back(), 1e-9);
    }
  }
  EXPECT_FALSE(InPlay(id));
  EXPECT_EQ(run->Phase(), PLAYPHASE_PLAY);
}

struct FlyOut {
  const char* name;
  int dir;  // -1 up, +1 down
};
void PrintTo(const FlyOut& f, std::ostream* os) { *os << f.name; }

class FlyerLeavesTest : public StageRunTest, public ::testing::WithParamInterface<FlyOut> {};

TEST_P(FlyerLeavesTest, FlyerIsRemovedInTheStepItLeavesTheWorld) {
  const int dir = GetParam().dir;
  ASSERT_NO_FATAL_FAILURE(Start([dir](cStageData& stage) {
    OneStepAFrame(stage);
    cCharaData* placed = PlacedFlyer(stage);
    if (!placed) return;
    placed->m_cActivityRange = 3;  // acts out of view too
    // Straight up or down, with the way down open.
    placed->m_vecFlow = {AlwaysFlow({StraightMove(dir < 0 ? DIR_UP : DIR_DOWN, kFlyOutSpeed, kLongTenths)})};
    OpenBelow(stage, placed->m_sCellX, placed->m_sCellX, placed->m_sCellY);
  }));
  ASSERT_EQ(Steps(), 1);
  cChara* found = FindChara([](const cChara& c) { return c.m_bFly != 0; });
  ASSERT_NE(found, nullptr);
  const cChara& flyer = *found;
  const int id = flyer.m_nId;

  // Each step the command's speed is the whole vertical speed of a flyer that is not carried by
  // the auto-scroll.
  const double speed = kFlyOutSpeed * 0.1 / Steps();  // pixels a step
  const int worldHeight = Stage().Camera().m_ScrollY.GetWorldSize();
  ASSERT_LT(flyer.m_nHeight, 320);  // taller ones are left outside the world
  std::vector<double> ys;           // after each step
  double y = flyer.m_dY;
  int outStep = 0;
  for (int k = 1; outStep == 0 && k <= kFallFrames * Steps(); ++k) {
    y += Clip(dir * speed);
    ys.push_back(y);
    if (y < 0 || y + flyer.m_nHeight - 1 >= worldHeight) outStep = k;
  }
  ASSERT_NE(outStep, 0);
  ASSERT_LT(outStep, kFallFrames);

  // It flies the computed way inside the world and is gone in the step that takes it out, taken
  // out without a death: its score is not the hero's.
  for (int step = 1; step <= kFallFrames; ++step) {
    const int score = GameSession().m_PlayData.m_nScore;
    run->Frames(1);
    if (step == outStep) {
      EXPECT_EQ(GameSession().m_PlayData.m_nScore, score);
    }
    const cChara* now = FindChara([id](const cChara& c) { return c.m_nId == id; });
    EXPECT_EQ(now != nullptr, step < outStep) << step;
    if (now) {
      EXPECT_NEAR(now->m_dY, ys[static_cast<std::size_t>(step - 1)], 1e-9) << step;
      EXPECT_EQ(now->m_bDead, 0) << step;
    }
  }
  EXPECT_EQ(run->Phase(), PLAYPHASE_PLAY);
}

INSTANTIATE_TEST_SUITE_P(Edges, FlyerLeavesTest, ::testing::Values(FlyOut{"Top", -1}, FlyOut{"Bottom", 1}),
                         [](const ::testing::TestParamInfo<FlyOut>& info) { return info.param.name; });

}  // namespace
