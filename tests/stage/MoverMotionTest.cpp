// The moving objects' arithmetic: approach, flee and intercept speeds, knock-back, wave motion and distance bands.
#include <gtest/gtest.h>

#include <cmath>

#include "data/system/SystemData.h"
#include "stage/objects/Mover.h"
#include "stage/objects/chara/FlowRun.h"
#include "support/TestStage.h"

namespace {

constexpr double kEps = 1e-9;

TEST(MoverApproach, FleesDiagonallyAndNeverArrives) {
  TestStage stage{SmallStage()};
  double vx = 9, vy = 9;
  int dir = -1;
  EXPECT_EQ(cMover::CalcApproachSpeed(stage.scene, &vx, &vy, &dir, nullptr, 100, 100, 110, 120, -2, 0, 0, 1), 0);
  EXPECT_NEAR(vx, -1.414213562, 1e-6);
  EXPECT_NEAR(vy, -1.414213562, 1e-6);
  EXPECT_EQ(dir, 1);
  // Target up and to the left: away is down and to the right.
  EXPECT_EQ(cMover::CalcApproachSpeed(stage.scene, &vx, &vy, &dir, nullptr, 100, 100, 90, 80, -2, 0, 0, 1), 0);
  EXPECT_NEAR(vx, 1.414213562, 1e-6);
  EXPECT_EQ(dir, 2);
  // With the flee switched off a negative speed is a plain approach.
  cMover::CalcApproachSpeed(stage.scene, &vx, &vy, &dir, nullptr, 100, 100, 100, 120, -2, 0, 1, 0);
  EXPECT_NEAR(vy, -2, kEps);
}

TEST(MoverApproach, PlainSpeedsAndArrival) {
  TestStage stage{SmallStage()};
  const struct {
    double toX, toY, speed;
    int arrive;
    double vx, vy;
    int dir, result;
  } cases[] = {
      {100, 100, 3, 1, 0, 0, 0, 1},  // distance 0: no speed, arrived
      {130, 140, 5, 1, 3, 4, 2, 0},  // 30, 40 away at 5
      {97, 96, 5, 1, -3, -4, 1, 1},  // within one step on both axes
      {97, 96, 5, 0, -3, -4, 1, 0},  // no arrive test
      {100, 90, 2, 0, 0, -2, 0, 0},  // straight up: no direction
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.toX << "," << c.toY);
    double vx = 9, vy = 9;
    int dir = -1;
    EXPECT_EQ(cMover::CalcApproachSpeed(stage.scene, &vx, &vy, &dir, nullptr, 100, 100, c.toX, c.toY, c.speed, 0, 0,
                                        c.arrive),
              c.result);
    EXPECT_NEAR(vx, c.vx, kEps);
    EXPECT_NEAR(vy, c.vy, kEps);
    EXPECT_EQ(dir, c.dir);
  }
}

// The object starts at from with the velocity; the target drifts with the running auto-scroll.
// Both must be at the same point after t steps, t taken from the axis of the larger offset.
TEST(MoverApproach, InterceptMeetsATargetCarriedByTheAutoScroll) {
  TestStage stage{SmallStage()};
  cMover target;
  target.m_bScrollSync = 1;
  const struct {
    double q, o, toX, toY, speed;
    bool exactSpeed;
  } cases[] = {
      {0, 0.5, 30, 100, 3, true},    // target below, vertical drift
      {0.5, 0, 50, 100, 2, true},    // target below, horizontal drift
      {0.5, 0, 50, -100, 2, false},  // target above
      {0.7, 0.2, 120, 40, 3, true},  // target to the right: solved along X
      {0.7, 0.2, -120, 40, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.toX << "," << c.toY);
    stage.scene.Camera().m_ScrollX.m_dAutoSpeed = c.q;
    stage.scene.Camera().m_ScrollY.m_dAutoSpeed = c.o;
    double vx = 0, vy = 0;
    int dir = -1;
    cMover::CalcApproachSpeed(stage.scene, &vx, &vy, &dir, &target, 0, 0, c.toX, c.toY, c.speed, 0, 0, 0);
    const double t = std::fabs(c.toY) >= std::fabs(c.toX) ? c.toY / (vy - c.o) : c.toX / (vx - c.q);
    ASSERT_GT(t, 0);
    EXPECT_NEAR(vx * t, c.toX + c.q * t, 1e-6);
    EXPECT_NEAR(vy * t, c.toY + c.o * t, 1e-6);
    if (c.exactSpeed) {
      EXPECT_NEAR(std::hypot(vx, vy), c.speed, 1e-9);
    }
    EXPECT_EQ(dir, vx > 0 ? 2 : vx < 0 ? 1 : 0);
  }
}

TEST(MoverApproach, ScrollCorrectionsByWhoFollowsTheAutoScroll) {
  TestStage stage{SmallStage()};
  stage.scene.Camera().m_ScrollX.m_dAutoSpeed = 1;
  cMover loose;
  cMover synced;
  synced.m_bScrollSync = 1;
  double vx = 0, vy = 0;
  int dir = 0;
  // A target that does not follow the scroll: the scroll is taken off.
  cMover::CalcApproachSpeed(stage.scene, &vx, &vy, &dir, &loose, 0, 0, 0, 100, 2, 0, 0, 0);
  EXPECT_NEAR(vx, -1, kEps);
  // Both follow it: nothing to correct.
  cMover::CalcApproachSpeed(stage.scene, &vx, &vy, &dir, &synced, 0, 0, 0, 100, 2, 1, 0, 0);
  EXPECT_NEAR(vx, 0, kEps);
  // The switch that adds the scroll wins over both.
  g_SystemData.m_bLegacyScroll = 1;
  cMover::CalcApproachSpeed(stage.scene, &vx, &vy, &dir, &loose, 0, 0, 0, 100, 2, 0, 0, 0);
  EXPECT_NEAR(vx, 1, kEps);
  // A stopped axis carries nothing.
  stage.scene.Camera().m_ScrollX.m_bAtBound = 1;
  cMover::CalcApproachSpeed(stage.scene, &vx, &vy, &dir, &loose, 0, 0, 0, 100, 2, 0, 0, 0);
  EXPECT_NEAR(vx, 0, kEps);
}

TEST(MoverApproach, SingleAxisApproach) {
  TestStage stage{SmallStage()};
  double vx = 9, vy = 9;
  int dir = -1;
  EXPECT_EQ(cMover::CalcApproachSpeedX(stage.scene, &vx, &vy, &dir, nullptr, 10, 12, 3, 0, 1), 1);
  EXPECT_DOUBLE_EQ(vx, 3);
  EXPECT_DOUBLE_EQ(vy, 0);
  EXPECT_EQ(dir, 2);
  EXPECT_EQ(cMover::CalcApproachSpeedX(stage.scene, &vx, &vy, &dir, nullptr, 10, 10, 3, 0, 1), 1);
  EXPECT_DOUBLE_EQ(vx, -3);
  EXPECT_EQ(dir, 1);
  EXPECT_EQ(cMover::CalcApproachSpeedY(stage.scene, &vx, &vy, &dir, nullptr, 10, 13, 3, 0, 1), 0);
  EXPECT_DOUBLE_EQ(vy, 3);
  EXPECT_DOUBLE_EQ(vx, 0);
  EXPECT_EQ(dir, 0);
}

class ArrivingMover : public cMover {
 public:
  int ArriveAt(int x, int y, cCmdRun*) override {
    m_nArrivedX = x;
    m_nArrivedY = y;
    return 7;
  }
  int m_nArrivedX = -1;
  int m_nArrivedY = -1;
};

TEST(MoverApproach, MoveTowardArrivesThroughTheVirtualOperation) {
  TestStage stage{SmallStage()};
  ArrivingMover m;
  m.m_lpStage = &stage.scene;
  m.Setup(1, 1, 0, 0, 0, {}, 0, 0, 0, 32, 32, 32, 32, 0, MOVEMODE_FLY_THROUGH, 0);
  m.m_rcScreen = RECT{100, 100, 131, 131};  // cell centre (116, 116)
  cCmdRun run;
  run.m_dSpeed = 4;
  // Without stopping at the target there is no arrive test either.
  EXPECT_EQ(m.MoveToward(run, nullptr, 119, 118, 0, 0), 0);
  EXPECT_EQ(m.m_nArrivedX, -1);
  EXPECT_EQ(m.MoveToward(run, nullptr, 119, 118, 0, 1), 7);
  EXPECT_EQ(m.m_nArrivedX, 119);
  EXPECT_EQ(m.m_nArrivedY, 118);
  m.m_rcScreen = RECT{100, 100, 131, 131};
  EXPECT_EQ(m.MoveToward(run, nullptr, 200, 116, 0, 1), 0);
  EXPECT_DOUBLE_EQ(run.m_dVelX, 4);
  EXPECT_EQ(run.m_nFaceReq, 2);
}

TEST(MoverImpact, KnockBackCoversHalfABlockPerUnit) {
  for (int level : {1, 3}) {
    TestStage stage{SmallStage(level)};
    const double b = stage.Data().m_dStepDivisor;
    double vx = 5, vy = 5, reset = 9;
    cMover::CalcImpactSpeed(stage.Data(), 0, 1, 0, &vx, &vy, &reset);
    EXPECT_EQ(vx, 5);  // impact 0 writes nothing
    EXPECT_EQ(reset, 9);
    cMover::CalcImpactSpeed(stage.Data(), 3, 0, 0, &vx, &vy, &reset);
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(vy, 0);
    EXPECT_EQ(reset, 0);
    cMover::CalcImpactSpeed(stage.Data(), -4, 2, 0, &vx, &vy, &reset);  // all of it along X, to the left
    EXPECT_EQ(vy, 0);
    // Decaying by 1 / b per step, the start speed travels 16 pixels per unit.
    const double v0 = -vx;
    EXPECT_NEAR(b * v0 * v0 / 2 + v0 / 2, 64, 1e-9);
    cMover::CalcImpactSpeed(stage.Data(), 1000, 1, 1, &vx, &vy, &reset);  // a signed byte: 1000 is -24
    EXPECT_LT(vx, 0);
    EXPECT_DOUBLE_EQ(vx, vy);
    g_SystemData.m_bLegacyImpactY897 = 1;
    reset = 9;
    cMover::CalcImpactSpeed(stage.Data(), 2, 1, 0, &vx, &vy, &reset);
    EXPECT_EQ(reset, 9);
  }
}

TEST(MoverWave, SpeedIsTheDerivativeOfTheOffsetAndThePhaseWraps) {
  TestStage stage{SmallStage(2)};
  // Summing the speeds over a whole period returns to the start (a sine over one cycle).
  double phase = 0;
  double pos = 0;
  double maxPos = 0;
  for (int i = 0; i < 720; ++i) {
    pos += cMover::CalcWaveSpeed(stage.Data(), 40, 1, &phase, 1, 0);
    maxPos = std::max(maxPos, pos);
  }
  EXPECT_NEAR(pos, 0, 1e-6);
  EXPECT_NEAR(maxPos, 40, 0.5);
  EXPECT_NEAR(phase, 0, kEps);
  phase = 719.5;
  cMover::CalcWaveAccel(stage.Data(), 40, 1, &phase, 1, 0);
  EXPECT_NEAR(phase, 0.5, kEps);
}

TEST(MoverDistance, BandsAndTheHeightRule) {
  TestStage stage{SmallStage()};
  const struct {
    int before, after, both;
    int low, high;
  } bands[] = {{0, 0, 0, 116, 116}, {0, 0, 1, 100, 132}, {20, 0, 0, 80, 116}, {0, 30, 1, 116, 162}};
  for (const auto& c : bands) {
    int low = 0, high = 0;
    cMover::CalcDistanceBand(&low, &high, 100, 32, c.before, c.after, c.both);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
  }
  cMover subject;
  subject.m_rcCell.bottom = 32;
  subject.m_dY = 0;
  subject.m_dBottom = 31;
  // Band 80..116 against 110..120 with margin 10: 80 <= 120 - 10 and 110 + 10 <= 116 fails.
  EXPECT_EQ(cMover::InDistanceBand(100, 32, 110, 120, 10, 20, 0, 0, 0, subject), 0);
  EXPECT_EQ(cMover::InDistanceBand(100, 32, 100, 120, 10, 20, 0, 0, 0, subject), 1);
  // Band 80..116 against 0..85: 80 <= 75 fails, unless the height rule drops the margin.
  EXPECT_EQ(cMover::InDistanceBand(100, 32, 0, 85, 10, 20, 0, 0, 0, subject), 0);
  EXPECT_EQ(cMover::InDistanceBand(100, 32, 0, 85, 10, 20, 0, 0, 1, subject), 1);
  g_SystemData.m_bLegacyDistance = 1;
  EXPECT_EQ(cMover::InDistanceBand(100, 32, 0, 85, 10, 20, 0, 0, 1, subject), 0);
}

}  // namespace
