// A shot's own step: lifetime, flight distance with and without the view's carry, the turn and homing steps, the wave and the fall.
#include <gtest/gtest.h>

#include <cmath>

#include "data/system/SystemData.h"
#include "stage/ShotStage.h"
#include "stage/objects/MoverMath.h"

namespace {

using shottest::ShotStage;

// Drives single shots through logic steps and compares their velocity, position and end code with
// values worked out independently in the tests. A shot is built with its movement kind and three
// values, then stepped: Move may change its velocity or end it, and only a result of 0 lets
// gravity, the vertical and the horizontal move follow. Expected aims must therefore be computed
// before the step, from the place the shot still holds. Turn points are counted in steps derived
// from the command speed. Tables of cases share one scene, so their loops empty the shot list
// first.
constexpr double kDegToRad = 0.017453292519943295;  // the wave arithmetic's

class ShotMove : public ShotStage {
 protected:
  // A shot of movement kind `kind` flying right at 1 pixel per step, values v1..v3, command speed
  // `speed` (tenths of a pixel per frame).
  cShot& KindShot(int kind, int v1, int v2, int v3, int speed) {
    // The starting velocity of 1 is independent of the command speed, so a test can tell a shot
    // still on its first course from one that has turned, whose velocity has the length StepSpeed
    // gives.
    cShot& shot = AddShot(500, 400);
    shot.m_nDir = 1;
    shot.m_dVelX = 1.0;
    shot.m_EdShot.m_cMoveKind = static_cast<std::int8_t>(kind);
    shot.m_EdShot.m_sMoveParam[0] = static_cast<std::int16_t>(v1);
    shot.m_EdShot.m_sMoveParam[1] = static_cast<std::int16_t>(v2);
    shot.m_EdShot.m_sMoveParam[2] = static_cast<std::int16_t>(v3);
    shot.m_EdShot.m_sSpeed = static_cast<std::int16_t>(speed);
    return shot;
  }
  // The velocity of length `speed` from the shot's cell centre to the character's, on the screen.
  static void Toward(cShot& shot, cCharaBase& chara, double speed, double* vx, double* vy) {
    // Both screen rectangles are refreshed first, because tests move the objects through m_dX and
    // m_dY and an old rectangle would give an old direction. The offsets 16 and 8 are half of a 32
    // pixel character and a 16 pixel shot; other sizes would need other offsets. The two centres
    // must differ, or the division by d has no result.
    shot.UpdateScreenRect();
    chara.UpdateScreenRect();
    const double dx = (chara.m_rcScreen.left + 16) - (shot.m_rcScreen.left + 8);
    const double dy = (chara.m_rcScreen.top + 16) - (shot.m_rcScreen.top + 8);
    const double d = std::sqrt(dx * dx + dy * dy);
    *vx = speed * dx / d;
    *vy = speed * dy / d;
  }
  double StepSpeed(int speed) { return speed * 0.1 / Data().m_dStepDivisor; }
  // The distance is counted in half blocks of 16 pixels and the result is cut to a whole step.
  // With a step divisor of 1, 2 half blocks at speed 8 give 32 / 0.8 = 40 steps, and 3 at speed 13
  // give 48 / 1.3 = 36. A negative speed gives a negative step, and a speed of 0 must not be
  // passed.
  int TurnStep(int halfBlocks, int speed) { return Trunc(halfBlocks * 16 / StepSpeed(speed)); }
  static void ExpectVel(const cShot& shot, double vx, double vy) {
    EXPECT_NEAR(shot.m_dVelX, vx, 1e-12);
    EXPECT_NEAR(shot.m_dVelY, vy, 1e-12);
  }
};

// The end is reported by the second Move, and Step then returns before any movement, so a lifetime
// of 1 still grants one full move. The shot starts out facing right against a leftward velocity,
// to show that the step corrects the facing.
TEST_F(ShotMove, ALifetimeOfOneStepMovesOnceAndEndsInTheNextStep) {
  cShot& shot = AddShot(500, 400);
  shot.m_EdShot.m_bLifetime = 1;
  shot.m_nLifeSteps = 1;
  shot.m_dVelX = -2.0;
  shot.m_nDir = 1;
  EXPECT_EQ(Step(shot), 0);
  EXPECT_DOUBLE_EQ(shot.m_dX, 498.0);
  EXPECT_EQ(shot.m_nDir, 0) << "faces the way it flies";
  EXPECT_EQ(Step(shot), 1);
}

TEST_F(ShotMove, AccelerationGrowsTheVelocityAndAlsoPushesEachMove) {
  cShot& shot = AddShot(500, 400);
  shot.m_dVelX = 1.0;
  shot.m_bAccelOn = 1;
  shot.m_dMoveSpeedX = 0.5;
  ASSERT_EQ(Step(shot), 0);
  EXPECT_DOUBLE_EQ(shot.m_dVelX, 1.5);
  EXPECT_DOUBLE_EQ(shot.m_dX, 500.0 + 1.5 + 0.5);
  ASSERT_EQ(Step(shot), 0);
  EXPECT_DOUBLE_EQ(shot.m_dX, 502.0 + 2.0 + 0.5);
}

TEST_F(ShotMove, TheAccelerationPointsAlongTheDirectionWithItsPerStepSize) {
  Physics(1.0, 3);
  cShot& shot = AddShot(500, 400);
  shot.m_dAccel = 12.0;
  // Only the direction of dx, dy matters, not its length. With a divisor of 1 this would be 12 /
  // 60 = 0.2, and the direction (3, -4) of length 5 would split it into 0.12 and -0.16.
  const double a = 12.0 / Data().m_dStepDivisor / 60;
  struct Case {
    double dx, dy, ax, ay;
  };
  const Case cases[] = {
      {0, 0, 0, 0}, {0, -3, 0, -a}, {0, 0.5, 0, a}, {2, 0, a, 0}, {-7, 0, -a, 0}, {3, -4, 0.6 * a, -0.8 * a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    // The 99s make an output that SetAccel leaves unwritten fail, which matters for the direction
    // (0, 0), where both parts must come back as 0.
    double ax = 99, ay = 99;
    shot.SetAccel(&ax, &ay, c.dx, c.dy);
    EXPECT_NEAR(ax, c.ax, 1e-15);
    EXPECT_NEAR(ay, c.ay, 1e-15);
  }
}

// Two steps of flight are allowed, and the third Move ends or halts the shot. A synced shot adds
// the view's 0.5 to its own 3 and keeps the 0.5 once halted. At the view's bound there is no
// carry, and the shot flies a third step before it rests. With the legacy flag the carry appears
// only after the halt.
TEST_F(ShotMove, AShotPastItsFlightDistanceEndsOrStaysWhereItIsCarriedOnlyWithTheView) {
  struct Case {
    const char* name;
    int stop, sync, legacy, atBound;
    double dx[4];  // per step; NAN: the shot ends in that step
  };
  const Case cases[] = {
      {"ends", 0, 0, 0, 0, {3, 3, NAN, NAN}},
      {"stops, not with the view", 1, 0, 0, 0, {3, 3, 0, 0}},
      {"stops, with the view", 1, 1, 0, 0, {3.5, 3.5, 0.5, 0.5}},
      {"stops, with a view at its bound", 1, 1, 0, 1, {3, 3, 3, 0}},
      {"stops, scroll added to aims only", 1, 1, 1, 0, {3, 3, 0.5, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cShotList(scene).Clear();
    scene.Camera().m_ScrollX.m_dAutoSpeed = 0.5;
    scene.Camera().m_ScrollX.m_bAtBound = c.atBound;
    g_SystemData.m_bLegacyScroll = c.legacy;
    cShot& shot = AddShot(500, 400);
    shot.m_dVelX = 3.0;
    shot.m_bScrollSync = c.sync;
    shot.m_EdShot.m_cMoveKind = 8;
    shot.m_EdShot.m_bRange = 1;
    shot.m_EdShot.m_bStopAtRange = static_cast<std::int8_t>(c.stop);
    shot.m_nRangeSteps = 2;
    shot.m_nStepCount = 1;  // a wave past its first step, to see the kind switched off
    // A wave speed of 0 makes the wave's change of velocity 0, so the measured distances hold only
    // flight and carry.
    shot.m_EdShot.m_sMoveParam[1] = 0;
    for (int i = 0; i < 4; ++i) {
      const double x = shot.m_dX;
      // NAN is unequal even to itself, so it has to be found with isnan. The loop stops there
      // because the shot has ended and has no further steps to measure.
      if (std::isnan(c.dx[i])) {
        EXPECT_EQ(Step(shot), 1) << "step " << i + 1;
        break;
      }
      ASSERT_EQ(Step(shot), 0) << "step " << i + 1;
      EXPECT_DOUBLE_EQ(shot.m_dX - x, c.dx[i]) << "step " << i + 1;
    }
    if (c.stop) {
      EXPECT_EQ(shot.m_EdShot.m_cMoveKind, 0) << "switched to straight";
      EXPECT_EQ(shot.m_dVelX, 0.0);
    }
  }
}

// The turn is timed by the command speed, not by the velocity flown: at a divisor of 1, 2 half
// blocks at speed 8 mean 40 steps, though the shot covers 40 pixels by then instead of 32. The
// hero's moves add up over the cases (520, 320, 120), so the expected heading is worked out afresh
// for each.
TEST_F(ShotMove, AimingTurnsOnceAtTheStepItsDistanceIsFlown) {
  cPlayer& hero = AddHero(700, 520);
  struct Case {
    int halfBlocks, speed;
  };
  for (const Case c : {Case{0, 8}, Case{2, 8}, Case{3, 13}}) {
    SCOPED_TRACE(testing::Message() << c.halfBlocks << " hbl at " << c.speed);
    cShotList(scene).Clear();
    cShot& shot = KindShot(1, c.halfBlocks, 0, 0, c.speed);
    const int turn = c.halfBlocks == 0 ? 0 : TurnStep(c.halfBlocks, c.speed);
    for (int i = 0; i < turn; ++i) ASSERT_EQ(Step(shot), 0);
    ExpectVel(shot, 1.0, 0.0);
    EXPECT_EQ(shot.m_nTurnStep, turn);
    double vx = 0, vy = 0;
    Toward(shot, hero, StepSpeed(c.speed), &vx, &vy);
    ASSERT_EQ(Step(shot), 0);
    ExpectVel(shot, vx, vy);
    EXPECT_EQ(shot.m_bTurnDone, 1);
    // Straight on from there, wherever the hero goes.
    hero.m_dY -= 200;
    ASSERT_EQ(Step(shot), 0);
    ExpectVel(shot, vx, vy);
  }
}

// The negative speed puts the turn step below zero. An aim waits for exactly that step, which a
// count rising from 0 does not meet, while homing treats its end as already passed and is done in
// its first step.
TEST_F(ShotMove, ANegativeSpeedNeverTurnsAnAimAndEndsHomingAtOnce) {
  AddHero(700, 520);
  cShot& aim = KindShot(1, 2, 0, 0, -8);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Step(aim), 0);
  EXPECT_LT(aim.m_nTurnStep, 0);
  EXPECT_EQ(aim.m_bTurnDone, 0);
  ExpectVel(aim, 1.0, 0.0);

  cShot& home = KindShot(4, 1, 2, 0, -8);
  ASSERT_EQ(Step(home), 0);
  EXPECT_EQ(home.m_bTurnDone, 1);
  ExpectVel(home, 1.0, 0.0);
}

// Start and end are both step 0, so the steering span is empty even though a hero is there to aim
// at.
TEST_F(ShotMove, HomingWithAnEndOfZeroNeverSteers) {
  AddHero(700, 520);
  cShot& shot = KindShot(4, 0, 0, 0, 8);
  ASSERT_EQ(Step(shot), 0);
  EXPECT_EQ(shot.m_bTurnDone, 1);
  ExpectVel(shot, 1.0, 0.0);
}

TEST_F(ShotMove, HomingSteersEveryStepBetweenItsStartAndEnd) {
  cPlayer& hero = AddHero(700, 520);
  cShot& shot = KindShot(4, 1, 2, 0, 8);
  // The start is included and the end is not: with a divisor of 1 the shot steers in steps 20 to
  // 39 and is done at 40.
  const int start = TurnStep(1, 8), end = TurnStep(2, 8);
  for (int i = 0; i < start; ++i) ASSERT_EQ(Step(shot), 0);
  ExpectVel(shot, 1.0, 0.0);
  double vx = 0, vy = 0;
  for (int i = start; i < end; ++i) {
    hero.m_dY = 300 + 10 * i;  // it moves: each step aims anew
    Toward(shot, hero, StepSpeed(8), &vx, &vy);
    ASSERT_EQ(Step(shot), 0);
    ExpectVel(shot, vx, vy);
  }
  // The hero jumps away so that one more steering step would show as a changed velocity.
  hero.m_dY = 900;
  ASSERT_EQ(Step(shot), 0);
  ExpectVel(shot, vx, vy);
  EXPECT_EQ(shot.m_bTurnDone, 1);
}

// The first step replaces the velocity with the heading at command speed and adds the acceleration
// along it. Later steps keep the velocity and add only the acceleration, so the hero's jump to the
// shot's left bends the flight instead of reversing it at once. Toward supplies just a direction
// here, hence the divisions by its length.
TEST_F(ShotMove, AcceleratedHomingTakesTheHeadingOnceThenSteersByItsAcceleration) {
  cPlayer& hero = AddHero(700, 520);
  cShot& shot = KindShot(4, 0, 10, 0, 8);
  shot.m_bAccelOn = 1;
  shot.m_dAccel = 6.0;
  const double a = 6.0 / Data().m_dStepDivisor / 60;  // per step
  double vx = 0, vy = 0;
  Toward(shot, hero, StepSpeed(8), &vx, &vy);
  ASSERT_EQ(Step(shot), 0);
  const double len = std::hypot(vx, vy);
  ExpectVel(shot, vx + a * vx / len, vy + a * vy / len);

  const double oldX = shot.m_dVelX, oldY = shot.m_dVelY;
  hero.m_dX = 300;
  Toward(shot, hero, StepSpeed(8), &vx, &vy);
  ASSERT_EQ(Step(shot), 0);
  const double len2 = std::hypot(vx, vy);
  ExpectVel(shot, oldX + a * vx / len2, oldY + a * vy / len2);
}

// The chance to turn is spent on the dead target, so reviving it before the next step must change
// nothing.
TEST_F(ShotMove, AnAimAtADeadTargetFliesStraightAndNeverTurnsLater) {
  cChara& target = AddChara(7, 700, 520);
  target.m_bDead = 1;
  cShot& shot = KindShot(3, 0, 0, 0, 8);
  shot.m_lpTarget = &target;
  shot.EnterRefs();
  ASSERT_EQ(Step(shot), 0);
  EXPECT_EQ(shot.m_bTurnDone, 1);
  target.m_bDead = 0;
  ASSERT_EQ(Step(shot), 0);
  ExpectVel(shot, 1.0, 0.0);
}

TEST_F(ShotMove, AShotWhoseTargetAndShooterAreRemovedKeepsNeitherAndFliesOn) {
  cChara& shooter = AddChara(6, 300, 400);
  cChara& target = AddChara(7, 700, 520);
  cShot& shot = KindShot(6, 0, 10, 0, 8);
  shot.m_lpTarget = &target;
  shot.m_lpShooter = &shooter;
  // EnterRefs has to follow the setting of both pointers, as the removals below are expected to
  // reset them to null.
  shot.EnterRefs();
  double vx = 0, vy = 0;
  Toward(shot, target, StepSpeed(8), &vx, &vy);
  ASSERT_EQ(Step(shot), 0);
  ExpectVel(shot, vx, vy);

  scene.RemoveChara(target);
  scene.RemoveChara(shooter);
  EXPECT_EQ(shot.m_lpTarget, nullptr);
  EXPECT_EQ(shot.m_lpShooter, nullptr);
  scene.CollectRemovedObjects();
  // The homing span of 10 half blocks is still open here, so the shot has to cope with a missing
  // target and keep its last velocity.
  ASSERT_EQ(Step(shot), 0);
  ExpectVel(shot, vx, vy);
}

// The aiming kind takes its group from the second value and the homing kind from the third. Both
// shots start at the same place and the characters stand still, so one expected velocity serves
// both.
TEST_F(ShotMove, NearestKindsChooseAmongTheirGroupOnly) {
  AddChara(2, 520, 420, 1);  // nearest, but of another group
  cChara& far = AddChara(3, 900, 700, 4);
  AddChara(4, 1200, 900, 4);
  cShot& aim = KindShot(2, 0, 4, 0, 8);
  double vx = 0, vy = 0;
  Toward(aim, far, StepSpeed(8), &vx, &vy);
  ASSERT_EQ(Step(aim), 0);
  ExpectVel(aim, vx, vy);

  cShot& home = KindShot(5, 0, 10, 4, 8);
  ASSERT_EQ(Step(home), 0);
  ExpectVel(home, vx, vy);
}

TEST_F(ShotMove, AWaveStartsAcrossItsFlightAtTheStartAngleOfItsFacing) {
  // Step divisor 1, wave speed 4 (k = 4 degrees a step), start angle 30, height 4 x 16 = 64.
  // Right: phase 30 / 4 = 7.5 and the push 64 k cos 30 = 64 (4 pi / 180) (sqrt 3 / 2) = 3.8694386437 goes
  // across the flight at -90 degrees, straight up. Left: phase (30 + 180) / 4 = 52.5 and cos 210 = -cos 30,
  // across the flight at +90 degrees: straight up by the same amount. The flight itself is unchanged.
  struct Case {
    const char* name;
    int facing;
    double velX, phaseAfter, vy;
  };
  const Case cases[] = {
      {"right", 1, 1.0, 7.5 + 1, -3.8694386436996644},
      {"left", 0, -1.0, 52.5 + 1, -3.8694386436996644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cShotList(scene).Clear();
    // The height is given as 4 half blocks, and the first step overwrites it with 64 pixels. The
    // phase is advanced by 1 after it has been used for the push.
    cShot& shot = KindShot(8, 4, 4, 30, 0);
    shot.m_nDir = c.facing;
    shot.m_dVelX = c.velX;
    ASSERT_EQ(Step(shot), 0);
    EXPECT_EQ(shot.m_EdShot.m_sMoveParam[0], 64) << "the height in pixels from now on";
    EXPECT_DOUBLE_EQ(shot.m_dWavePhase, c.phaseAfter);
    ExpectVel(shot, c.velX, c.vy);
  }
}

TEST_F(ShotMove, AWaveComponentThatWouldCrossZeroInAStepIsZero) {
  const double b = Data().m_dStepDivisor, k = 4 * kDegToRad, phase = 10.0;
  // With a divisor of 1 this is about -0.2005, so the change is +0.2005. A velocity of -0.1003
  // would pass zero and becomes 0, -0.401 goes to -0.2005, and 0.1003 grows to 0.3008.
  const double g = -(64 * k * k * std::sin(k * (phase / b))) / (b * b);
  struct Case {
    double factor;  // the velocity across, in units of this step's change
    bool flips;
  };
  for (const Case c : {Case{-0.5, true}, Case{-2.0, false}, Case{0.5, false}}) {
    SCOPED_TRACE(c.factor);
    cShotList(scene).Clear();
    cShot& shot = KindShot(8, 64, 4, 0, 0);
    // A step count past 0 skips the wave's start, which would multiply the height by 16 and
    // replace the phase set here.
    shot.m_nStepCount = 1;
    shot.m_dWavePhase = phase;
    shot.m_dWaveCos = 0.0;
    shot.m_dWaveSin = -1.0;
    const double change = g * shot.m_dWaveSin;
    shot.m_dVelY = c.factor * change;
    ASSERT_EQ(Step(shot), 0);
    EXPECT_DOUBLE_EQ(shot.m_dVelY, c.flips ? 0.0 : c.factor * change + change);
    EXPECT_DOUBLE_EQ(shot.m_dVelX, 1.0);
  }
}

// Dividing the start angle of 90 by a speed of 0 would give an infinite phase. The phase starts at
// 0 instead and reads 1 after its first advance.
TEST_F(ShotMove, AWaveOfSpeedZeroStartsAtPhaseZero) {
  cShot& shot = KindShot(8, 4, 0, 90, 0);
  ASSERT_EQ(Step(shot), 0);
  EXPECT_DOUBLE_EQ(shot.m_dWavePhase, 1.0);
  ExpectVel(shot, 1.0, 0.0);
  ASSERT_EQ(Step(shot), 0);
  EXPECT_TRUE(std::isfinite(shot.m_dVelX) && std::isfinite(shot.m_dVelY));
  EXPECT_DOUBLE_EQ(shot.m_dX, 502.0);
}

// In the turn step Move clears m_bFly before gravity is applied, so the flight's -1 becomes the
// vertical speed and gathers gravity within that same step.
TEST_F(ShotMove, AFallingShotStopsFlyingAtItsDistanceAndGravityTakesIt) {
  cShot& shot = KindShot(9, 1, 0, 0, 8);
  shot.m_dVelY = -1.0;
  const int turn = TurnStep(1, 8);
  for (int i = 0; i < turn; ++i) ASSERT_EQ(Step(shot), 0);
  EXPECT_EQ(shot.m_bFly, 1);
  const double y = shot.m_dY;
  ASSERT_EQ(Step(shot), 0);
  EXPECT_EQ(shot.m_bFly, 0);
  const double gravity = Data().m_dGravity;
  EXPECT_DOUBLE_EQ(shot.m_dSpeedY, -1.0 + gravity);
  EXPECT_DOUBLE_EQ(shot.m_dY, y + (-1.0 + gravity));
  ASSERT_EQ(Step(shot), 0);
  EXPECT_DOUBLE_EQ(shot.m_dSpeedY, -1.0 + 2 * gravity) << "its vertical speed gathers gravity";
}

}  // namespace
