// Character movement rules: knock-back, gravity, landing and ceiling hits, contacts and crushing, HP and SP with their gauges, placement on cells.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "support/TestStage.h"

namespace {

// Checks the character's movement and status rules one call at a time, with no frame loop behind
// them. The tests write speeds, flags and positions straight into a character, call a single rule
// and compare the fields it leaves. SetUp gives each test a new character, but inside a test the
// case loops reuse it, so a loop must reset whatever fields its next case reads. Physics and the
// switches in g_SystemData are shared state that changes the expected numbers, so they are set
// before the rule is called.
class MoveRules : public ::testing::Test, public TestStage {
 protected:
  // The definition has to be filled before Setup is given it, and Other() uses the same one for
  // further characters. The pointer kept here is used after later NewChara calls, so the tests
  // rely on the scene not moving its characters.
  void SetUp() override {
    def.m_cOperatedBy = 1;
    // The expected gauge values of the HP table rest on this maximum: with 100 HP, one point is
    // half a dot of the 50-dot bar.
    def.m_nMaxHp = 100;
    def.m_nMaxSp = 30;
    chara = &scene.NewChara();
    chara->Setup(1, def, nullptr, 0, 0, 0);
    chara->PlaceAtBlock(5, 5);
  }
  cChara& Other() {
    cChara& other = scene.NewChara();
    other.Setup(2, def, nullptr, 0, 0, 0);
    other.PlaceAtBlock(8, 5);
    return other;
  }
  // Distance a knock-back speed carries the character while it decays by 1 / b per logic step.
  double Travel(double speed) {
    const double s = std::fabs(speed);
    // Closed form of s + (s - 1/b) + (s - 2/b) and so on down to zero. With b = 2 and s = 1 the
    // steps are 1 and 0.5, and the formula gives 1 x (2 + 1) / 2 = 1.5. It is also used for speeds
    // that are no whole number of decay steps.
    return s * (s * Data().m_dStepDivisor + 1.0) / 2.0;
  }

  cCharaData def;
  cChara* chara = nullptr;
};

TEST_F(MoveRules, ImpactAfterResistanceIsLimitedTo20AndCarries16DotsPerUnit) {
  // Resistance comes off the size of the impact first, and the limit of 20 is applied to what is
  // left: 25 against 3 leaves 22 and gives 20, while limiting first would give 17. Resistance
  // can't turn an impact round, so 4 against 9 is 0. 127 and -128 are the ends of the 8-bit type.
  struct Case {
    int impact, resist;
    int out;
  } cases[] = {
      {30, 0, 20}, {-30, 0, -20}, {-3, 5, 0},   {-4, 5, 0},     {-6, 5, -1}, {12, 5, 7}, {-12, 5, -7},
      {25, 3, 20}, {-25, 3, -20}, {127, 0, 20}, {-128, 0, -20}, {4, 9, 0},   {1, 0, 1},  {-1, 0, -1},
  };
  // The speed needed differs with the level because the decay per step does, but the distance must
  // come out the same, 16 dots per unit.
  for (const int level : {1, 2}) {
    Physics(1.0, level);
    for (const Case& c : cases) {
      chara->m_CharaData.m_cImpactResist = static_cast<std::int8_t>(c.resist);
      // An impact that resistance cancels leaves the stored knock-back alone, so without this
      // reset the cases expecting 0 would measure the speed of the case before.
      chara->m_dImpactX = chara->m_dImpactY = 0.0;
      int out = 99;
      chara->ApplyImpact(static_cast<std::int8_t>(c.impact), 1.0, 0.0, &out);
      EXPECT_EQ(out, c.out) << c.impact << " against " << c.resist;
      EXPECT_NEAR(Travel(chara->m_dImpactX), 16.0 * std::abs(c.out), 1e-9) << c.impact << " against " << c.resist;
      // The direction passed is always 1, so the sign of the impact alone decides which way the
      // character goes.
      EXPECT_EQ(chara->m_dImpactX < 0.0, c.out < 0) << c.impact;
      EXPECT_EQ(chara->m_dImpactY, 0.0);
    }
  }
}

TEST_F(MoveRules, ImpactEqualToResistanceStillStopsOpposingMovement) {
  chara->m_CharaData.m_cImpactResist = 8;
  chara->m_dImpactX = 1.5;
  chara->m_dImpactY = -2.0;
  chara->m_dPrevImpactY = -2.0;
  // This walk runs along the passed direction of -1 but against the stored knock-back of 1.5, and
  // the vertical speeds of 1 and 4 run against the stored -2. All three are expected to be cleared
  // although the impact left over is 0.
  chara->m_dMoveSpeedX = -3.0;
  chara->m_dMoveSpeedY = 1.0;
  chara->m_dSpeedY = 4.0;
  int out = 99;
  chara->ApplyImpact(8, -1.0, 0.0, &out);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(chara->m_dImpactX, 1.5) << "a zero impact leaves the knock-back as it was";
  EXPECT_EQ(chara->m_dImpactY, -2.0);
  EXPECT_EQ(chara->m_dPrevImpactY, -2.0);
  EXPECT_EQ(chara->m_dMoveSpeedX, 0.0);
  EXPECT_EQ(chara->m_dMoveSpeedY, 0.0);
  EXPECT_EQ(chara->m_dSpeedY, 0.0);
  EXPECT_EQ(chara->m_bImpacted, 1);
}

// An impact of 0 before resistance is a different case from one that resistance reduces to 0: the
// output keeps its 99, the impacted flag stays clear, and even a walk against the stored
// knock-back goes on.
TEST_F(MoveRules, NoImpactTouchesNothing) {
  chara->m_dImpactX = 1.5;
  chara->m_dMoveSpeedX = -3.0;
  int out = 99;
  chara->ApplyImpact(0, 1.0, 0.0, &out);
  EXPECT_EQ(out, 99);
  EXPECT_EQ(chara->m_dImpactX, 1.5);
  EXPECT_EQ(chara->m_dMoveSpeedX, -3.0);
  EXPECT_EQ(chara->m_bImpacted, 0);
}

// Y grows downwards, so a direction of -1 pushes up and a positive speed is a fall. Movement along
// the push is kept, as is an opposing speed as small as 1e-9. The null output shows that the
// caller may leave the result out.
TEST_F(MoveRules, KnockBackClearsOnlyMovementAgainstIt) {
  struct Case {
    const char* what;
    double dirX, dirY;
    double moveX, moveY, speedY;
    double moveXAfter, moveYAfter, speedYAfter;
  } cases[] = {
      {"pushed right against a left walk", 1, 0, -2, 0, 0, 0, 0, 0},
      {"pushed right along a right walk", 1, 0, 2, 0, 0, 2, 0, 0},
      {"pushed up against a fall", 0, -1, 0, 3, 3, 0, 0, 0},
      {"pushed up while rising", 0, -1, 0, -3, -3, 0, -3, -3},
      {"pushed down against a rise", 1, 1, 0, -1, -1, 0, 0, 0},
      {"a tiny opposing speed counts as none", 1, 0, -1e-9, 0, 0, -1e-9, 0, 0},
  };
  for (const Case& c : cases) {
    chara->m_dMoveSpeedX = c.moveX;
    chara->m_dMoveSpeedY = c.moveY;
    chara->m_dSpeedY = c.speedY;
    chara->ApplyImpact(10, c.dirX, c.dirY, nullptr);
    EXPECT_EQ(chara->m_dMoveSpeedX, c.moveXAfter) << c.what;
    EXPECT_EQ(chara->m_dMoveSpeedY, c.moveYAfter) << c.what;
    EXPECT_EQ(chara->m_dSpeedY, c.speedYAfter) << c.what;
  }
}

TEST_F(MoveRules, ANewImpactResetsThePreviousVerticalPartUnlessKept) {
  for (const int keep : {0, 1}) {
    g_SystemData.m_bLegacyImpactY897 = keep;
    chara->m_dPrevImpactY = -2.5;
    chara->ApplyImpact(10, 0.0, -1.0, nullptr);
    EXPECT_EQ(chara->m_dPrevImpactY, keep ? -2.5 : 0.0) << keep;
    // Makes sure the push really took hold, so that a kept -2.5 is not just the result of a call
    // that did nothing.
    EXPECT_LT(chara->m_dImpactY, 0.0);
  }
}

// The attacker's own speed serves as the direction of the push. A walker's vertical part counts
// only from 4 dots per step downwards: 3.5 is dropped, 4.0 is taken. The comparison is signed, so
// a rise of -5 is dropped too, while a flyer passes on its vertical speed in either direction.
TEST_F(MoveRules, BodyImpactOfAWalkerFallingSlowerThanTheAirLimitIsSideways) {
  Physics(1.0, 2);  // the air limit's free fall: 16 steps of 0.25, 4 dots per step
  struct Case {
    const char* what;
    int flying;
    double speedY;
    double dirY;  // the vertical direction the push takes
  } cases[] = {
      {"walker falling slowly", 0, 3.5, 0.0},
      {"walker rising", 0, -5.0, 0.0},
      {"walker at the air limit's speed", 0, 4.0, 4.0},
      {"walker falling fast", 0, 6.0, 6.0},
      {"flyer", 1, 3.5, 3.5},
      {"flyer rising", 1, -5.0, -5.0},
  };
  for (const Case& c : cases) {
    cChara& attacker = Other();
    attacker.m_CharaData.m_cBodyImpact = 12;
    attacker.m_CharaData.m_cFlying = static_cast<std::int8_t>(c.flying);
    attacker.m_dSpeedX = 2.0;
    attacker.m_dSpeedY = c.speedY;
    int out = 99;
    chara->ReceiveBodyImpact(attacker, &out);
    EXPECT_EQ(out, 12) << c.what;
    cChara& twin = Other();
    twin.ApplyImpact(12, 2.0, c.dirY, nullptr);
    // The twin is new in every case while the character still holds the last case's knock-back.
    // Equal results therefore also show that a new impact replaces the old one and does not add to
    // it.
    EXPECT_DOUBLE_EQ(chara->m_dImpactX, twin.m_dImpactX) << c.what;
    EXPECT_DOUBLE_EQ(chara->m_dImpactY, twin.m_dImpactY) << c.what;
    EXPECT_EQ(chara->m_dImpactY != 0.0, c.dirY != 0.0) << c.what;
  }
}

// At this level a step takes 0.5 off the size, whatever the sign. The last step is cut short at
// zero: 0.2 becomes 0, not -0.3, which would send the character back the other way.
TEST_F(MoveRules, KnockBackDecaysByOneStepAndStopsAtExactlyZero) {
  Physics(1.0, 2);
  struct Case {
    double impact;
    double after[3];
  } cases[] = {
      {1.2, {0.7, 0.2, 0.0}},
      {-1.2, {-0.7, -0.2, 0.0}},
      {1.0, {0.5, 0.0, 0.0}},
      {-0.3, {0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    chara->m_dImpactX = chara->m_dImpactY = chara->m_dPrevImpactY = c.impact;
    for (const double expected : c.after) {
      chara->DecayImpactX();
      chara->DecayImpactY();
      EXPECT_NEAR(chara->m_dImpactX, expected, 1e-12) << c.impact;
      // The tolerance above would let a tiny remainder pass, so zero is checked exactly here.
      EXPECT_EQ(chara->m_dImpactX == 0.0, expected == 0.0) << c.impact;
      EXPECT_EQ(chara->m_dImpactY, chara->m_dImpactX) << c.impact;
      // The previous vertical part goes with the knock-back, not before.
      EXPECT_EQ(chara->m_dPrevImpactY, expected == 0.0 ? 0.0 : c.impact) << c.impact;
    }
  }
}

// One step of gravity adds 0.25 here, taking 1.0 to 1.25. Only an upward knock-back holds gravity
// off; a downward one lets it act as usual.
TEST_F(MoveRules, GravityIsSkippedWhileFlyingRidingCancelledOrPushedUp) {
  Physics(1.0, 2);
  struct Case {
    const char* what;
    int fly, riding, cancelled;
    double impactY;
    bool falls;
  } cases[] = {
      {"walking", 0, 0, 0, 0.0, true},         {"flying", 1, 0, 0, 0.0, false},     {"riding", 0, 1, 0, 0.0, false},
      {"move cancelled", 0, 0, 1, 0.0, false}, {"pushed up", 0, 0, 0, -0.5, false}, {"pushed down", 0, 0, 0, 0.5, true},
  };
  for (const Case& c : cases) {
    chara->m_bFly = c.fly;
    chara->m_bRiding = c.riding;
    chara->m_bMoveCancelled = c.cancelled;
    chara->m_dImpactY = c.impactY;
    chara->m_dSpeedY = 1.0;
    chara->ApplyGravity();
    EXPECT_EQ(chara->m_dSpeedY, c.falls ? 1.25 : 1.0) << c.what;
  }
}

// The bottom is the last row the character covers, so it goes to one row above the 32-dot line and
// keeps its fraction: 750.75 lies in the cell starting at 736 and becomes 735.75.
TEST_F(MoveRules, LandingPutsTheBottomOnTheLastRowAboveTheLine) {
  struct Case {
    int operation;
    double bottom;
    double bottomAfter;
    int jumpLockAfter;
  } cases[] = {
      {1, 736.3, 735.3, 0},
      {1, 750.75, 735.75, 0},
      {1, 767.0, 735.0, 0},
      {0, 736.3, 735.3, 1},
  };
  for (const Case& c : cases) {
    chara->m_nOperation = c.operation;
    chara->m_dY = c.bottom - (chara->m_nHeight - 1);
    // Brings the bottom edge in line with the Y just written; LandOnBlock is then tested from a
    // consistent position.
    chara->FixPosY();
    // Speeds, counters and flags all start set, so each zero expected below has to come from the
    // landing itself. The jump lock is the exception: it is released for operation 1 and kept for
    // operation 0.
    chara->m_dSpeedY = chara->m_dMoveSpeedY = chara->m_dBlockSpeedBelow = 3.0;
    chara->m_nAirSteps = 12;
    chara->m_bAirborne = chara->m_bJumped = chara->m_bRiseEnded = chara->m_bImpacted = chara->m_bJumpLock = 1;
    chara->m_bBlockedBelow = 0;
    chara->LandOnBlock();
    EXPECT_NEAR(chara->m_dBottom, c.bottomAfter, 1e-9) << c.bottom;
    // Row 735 lies in cell 22, since 735 / 32 is just under 23.
    EXPECT_EQ(chara->m_nCellBottom, 22) << "the block rectangle follows";
    EXPECT_EQ(chara->m_dSpeedY, 0.0);
    EXPECT_EQ(chara->m_dMoveSpeedY, 0.0);
    EXPECT_EQ(chara->m_dBlockSpeedBelow, 0.0);
    EXPECT_EQ(chara->m_bBlockedBelow, 1);
    EXPECT_EQ(chara->m_nAirSteps, 0);
    EXPECT_EQ(chara->m_bAirborne + chara->m_bJumped + chara->m_bRiseEnded + chara->m_bImpacted, 0);
    EXPECT_EQ(chara->m_bJumpLock, c.jumpLockAfter) << "operation " << c.operation;
  }
}

// The top goes to the start of the next 32-dot cell plus its old fraction: 70.25 lies in the cell
// from 64 and becomes 96.25, and 95.9 becomes 96.9.
TEST_F(MoveRules, CeilingHitMovesDownToTheNextLineKeepingTheFraction) {
  struct Case {
    double y, yAfter;
    int keepImpact;
  } cases[] = {
      {64.5, 96.5, 0},
      {70.25, 96.25, 0},
      {95.9, 96.9, 0},
      {64.5, 96.5, 1},
  };
  for (const Case& c : cases) {
    g_SystemData.m_bLegacyCeilingImpact = c.keepImpact;
    // Only Y is written, so the bottom edge is out of date when HitCeiling runs. The rule has to
    // work it out again from the new Y; moving the old bottom by the same distance would fail the
    // check.
    chara->m_dY = c.y;
    chara->m_dSpeedY = chara->m_dMoveSpeedY = -3.0;
    chara->m_dImpactY = chara->m_dPrevImpactY = -1.5;
    chara->m_bRiseEnded = chara->m_bJumped = chara->m_bBlockedAbove = chara->m_bJumpLock = 0;
    chara->HitCeiling();
    EXPECT_NEAR(chara->m_dY, c.yAfter, 1e-9) << c.y;
    EXPECT_NEAR(chara->m_dBottom, c.yAfter + chara->m_nHeight - 1, 1e-9) << c.y;
    EXPECT_EQ(chara->m_bRiseEnded + chara->m_bJumped + chara->m_bBlockedAbove + chara->m_bJumpLock, 4);
    EXPECT_EQ(chara->m_dSpeedY, 0.0);
    EXPECT_EQ(chara->m_dMoveSpeedY, 0.0);
    EXPECT_EQ(chara->m_dImpactY, c.keepImpact ? -1.5 : 0.0) << c.keepImpact;
    EXPECT_EQ(chara->m_dPrevImpactY, c.keepImpact ? -1.5 : 0.0) << c.keepImpact;
  }
}

// The neighbour's two speeds differ so that a side reading the wrong axis shows up: left and right
// must take 3, top and bottom -4. In simple mode the side still counts as blocked but its speed is
// 0, which the crush rules treat like a map block.
TEST_F(MoveRules, ContactTakesTheNeighboursSpeedUnlessSimple) {
  cChara& other = Other();
  other.m_dSpeedX = 3.0;
  other.m_dSpeedY = -4.0;
  struct Side {
    const char* name;
    void (*set)(cCharaBase&, const cCharaBase&);
    int cCharaBase::*flag;
    double cCharaBase::*speed;
    double otherSpeed;
  } sides[] = {
      {"left", [](cCharaBase& c, const cCharaBase& o) { c.SetContactLeft(o); }, &cCharaBase::m_bBlockedLeft,
       &cCharaBase::m_dBlockSpeedLeft, 3.0},
      {"right", [](cCharaBase& c, const cCharaBase& o) { c.SetContactRight(o); }, &cCharaBase::m_bBlockedRight,
       &cCharaBase::m_dBlockSpeedRight, 3.0},
      {"top", [](cCharaBase& c, const cCharaBase& o) { c.SetContactTop(o); }, &cCharaBase::m_bBlockedAbove,
       &cCharaBase::m_dBlockSpeedAbove, -4.0},
      {"bottom", [](cCharaBase& c, const cCharaBase& o) { c.SetContactBottom(o); }, &cCharaBase::m_bBlockedBelow,
       &cCharaBase::m_dBlockSpeedBelow, -4.0},
  };
  for (const int simple : {0, 1}) {
    g_SystemData.m_bLegacyContact912 = simple;
    for (const Side& s : sides) {
      chara->ClearBlockCharaContact();
      s.set(*chara, other);
      EXPECT_EQ(chara->*s.flag, 1) << s.name;
      EXPECT_EQ(chara->*s.speed, simple ? 0.0 : s.otherSpeed) << s.name << " simple " << simple;
      EXPECT_EQ(chara->m_bBlockedLeft + chara->m_bBlockedRight + chara->m_bBlockedAbove + chara->m_bBlockedBelow, 1)
          << s.name;
    }
  }
  chara->ClearBlockCharaContact();
  EXPECT_EQ(chara->m_dBlockSpeedLeft, 0.0);
  EXPECT_EQ(chara->m_bBlockedLeft, 0);
}

// The fall is dropped only when the vertical knock-back is exactly 0. Even 1e-12 keeps it, unlike
// the rules that ignore tiny speeds. The pushed argument is stored and has no say in the speed.
TEST_F(MoveRules, StopRidingKeepsAFallUnderVerticalKnockBack) {
  struct Case {
    double impactY;
    int pushed;
    double speedAfter;
  } cases[] = {
      {0.0, 0, 0.0},
      {0.0, 1, 0.0},
      {1e-12, 0, 2.5},
      {-1.0, 1, 2.5},
  };
  for (const Case& c : cases) {
    chara->m_bRiding = 1;
    chara->m_bPushedByBlockChara = 0;
    chara->m_dImpactY = c.impactY;
    chara->m_dSpeedY = 2.5;
    chara->StopRiding(c.pushed);
    EXPECT_EQ(chara->m_bRiding, 0);
    EXPECT_EQ(chara->m_dSpeedY, c.speedAfter) << c.impactY;
    EXPECT_EQ(chara->m_bPushedByBlockChara, c.pushed);
  }
}

// Positive speeds point right or down. With both sides blocked and moving, a gap that shrinks or
// stays the same crushes: 2 against 1 and 2 against 2 do, 2 against 3 opens by one dot a step and
// does not. Two sides at rest never crush.
TEST_F(MoveRules, CrushedBetweenSidesThatCloseIn) {
  struct Case {
    const char* what;
    int blockedLow, blockedHigh;  // left and right, or above and below
    double lowSpeed, highSpeed;
    bool crushed;
  } cases[] = {
      {"pushed from the low side", 1, 1, 2.0, 0.0, true},
      {"pushed from the high side", 1, 1, 0.0, -2.0, true},
      {"both close in", 1, 1, 1.0, -1.0, true},
      {"both move along, the high side slower", 1, 1, 2.0, 1.0, true},
      {"both move along at the same speed", 1, 1, 2.0, 2.0, true},
      {"the high side moves away faster", 1, 1, 2.0, 3.0, false},
      {"both move apart", 1, 1, -1.0, 1.0, false},
      {"only the low side blocked", 1, 0, 2.0, 0.0, false},
      {"only the high side blocked", 0, 1, 0.0, -2.0, false},
      {"map blocks on both sides", 1, 1, 0.0, 0.0, false},
      {"a speed too small to count", 1, 1, 1e-9, 0.0, false},
  };
  for (const Case& c : cases) {
    chara->ClearBlockCharaContact();
    chara->m_bBlockedLeft = chara->m_bBlockedAbove = c.blockedLow;
    chara->m_bBlockedRight = chara->m_bBlockedBelow = c.blockedHigh;
    chara->m_dBlockSpeedLeft = chara->m_dBlockSpeedAbove = c.lowSpeed;
    chara->m_dBlockSpeedRight = chara->m_dBlockSpeedBelow = c.highSpeed;
    EXPECT_EQ(chara->IsCrushedX(), c.crushed ? 1 : 0) << c.what;
    EXPECT_EQ(chara->IsCrushedY(), c.crushed ? 1 : 0) << c.what;
    // Each axis reads only its own sides.
    chara->m_bBlockedAbove = chara->m_bBlockedBelow = 0;
    EXPECT_EQ(chara->IsCrushedX(), c.crushed ? 1 : 0) << c.what;
    // The speeds above and below are still set, so this 0 comes from the blocked flags alone.
    EXPECT_EQ(chara->IsCrushedY(), 0) << c.what;
  }
}

TEST_F(MoveRules, RestoreUndoesTheMoveSinceTheSave) {
  chara->m_dX = 200.5;
  chara->m_dY = 300.25;
  chara->FixPosX();
  chara->FixPosY();
  chara->SavePos();
  chara->m_dX = 250.0;
  chara->m_dY = 10.0;
  chara->FixPosX();
  chara->FixPosY();
  // No FixPosX or FixPosY follows, so the restore itself must bring back the right and bottom
  // edges along with the position.
  chara->RestorePos();
  EXPECT_EQ(chara->m_dX, 200.5);
  EXPECT_EQ(chara->m_dY, 300.25);
  EXPECT_EQ(chara->m_dRight, 200.5 + chara->m_nWidth - 1);
  EXPECT_EQ(chara->m_dBottom, 300.25 + chara->m_nHeight - 1);
}

// The result is 1 once HP reaches 0, and then no gauge starts. A change that alters nothing starts
// none either. Force lets a loss through invincibility, while a gain needs no force. 50 plus
// INT_MAX does not fit an int, so the sum has to be limited without overflowing.
TEST_F(MoveRules, HpChangesStayWithinRangeAndShowTheirGauge) {
  struct Case {
    const char* what;
    int hp, delta, invincible, force;
    int hpAfter, result;
    bool gauge;
  } cases[] = {
      {"gain at full HP", 100, 5, 0, 0, 100, 0, false},
      {"loss while invincible", 50, -10, 1, 0, 50, 0, false},
      {"nothing while invincible", 50, 0, 1, 0, 50, 0, false},
      {"forced loss while invincible", 50, -10, 1, 1, 40, 0, true},
      {"gain while invincible", 50, 10, 1, 0, 60, 0, true},
      {"loss", 50, -10, 0, 0, 40, 0, true},
      {"loss to exactly 0", 10, -10, 0, 0, 0, 1, false},
      {"loss past 0", 10, -50, 0, 0, 0, 1, false},
      {"smallest delta", 50, INT_MIN, 0, 1, 0, 1, false},
      {"largest delta", 50, INT_MAX, 0, 0, 100, 0, true},
  };
  for (const Case& c : cases) {
    chara->m_nHp = c.hp;
    chara->m_CharaData.m_cInvincible = static_cast<std::int8_t>(c.invincible);
    chara->m_HpGauge = StatusGauge();
    EXPECT_EQ(chara->AddHp(c.delta, c.force, 1), c.result) << c.what;
    EXPECT_EQ(chara->m_nHp, c.hpAfter) << c.what;
    EXPECT_EQ(chara->m_HpGauge.nTimer, c.gauge ? 120 : 0) << c.what;
    if (c.gauge) {
      // The bar shows the change that took place, a gain only up to the maximum.
      const int change = c.hpAfter - c.hp;
      EXPECT_EQ(chara->m_HpGauge.nValue, c.hpAfter / 2) << c.what;
      EXPECT_DOUBLE_EQ(chara->m_HpGauge.dChange, change * 0.5) << c.what;
      // The change bar loses a sixtieth of its length per frame, so it is gone halfway through the
      // gauge's 120 frames. A loss of 10 gives -5 dots.
      EXPECT_DOUBLE_EQ(chara->m_HpGauge.dDecrease, change * 0.5 / 60) << c.what;
    }
  }
}

TEST_F(MoveRules, HpGaugeBarsScaleToFiftyPixels) {
  chara->m_CharaData.m_nMaxHp = 80;
  chara->m_nHp = 40;
  EXPECT_EQ(chara->AddHp(-12, 0, 1), 0);
  EXPECT_EQ(chara->m_HpGauge.nTimer, 120);
  // The value is cut to whole dots, while the change keeps its fraction: -12 x 50 / 80 = -7.5, and
  // a sixtieth of that is -0.125.
  EXPECT_EQ(chara->m_HpGauge.nValue, 17);  // 28 x 50 / 80 = 17.5
  EXPECT_DOUBLE_EQ(chara->m_HpGauge.dChange, -7.5);
  EXPECT_DOUBLE_EQ(chara->m_HpGauge.dDecrease, -0.125);
  chara->m_HpGauge = StatusGauge();
  chara->AddHp(-3, 0, 0);
  EXPECT_EQ(chara->m_nHp, 25);
  EXPECT_EQ(chara->m_HpGauge.nTimer, 0) << "asked for no gauge";
}

// Unlike HP, SP that falls to 0 still shows its gauge, and the loss is shown as asked for: -50
// from 10 SP gives about -83 dots, more than the 50-dot frame, which the drawing has to cut. A
// maximum of 0 must start no gauge, as the scaling divides by it, and it also clears a value left
// over.
TEST_F(MoveRules, SpChangesStayWithinRangeAndShowTheirGauge) {
  struct Case {
    const char* what;
    int maxSp, sp, delta;
    int spAfter;
    bool gauge;
    // A double, so that INT_MIN x 50 in the expected values does not overflow.
    double shown;  // the change the gauge shows: a gain only up to the maximum, a loss whole
  } cases[] = {
      {"gain", 30, 10, 6, 16, true, 6},
      {"gain past the maximum", 30, 25, 10, 30, true, 5},
      {"gain at full SP", 30, 30, 5, 30, false, 0},
      {"loss past 0", 30, 10, -50, 0, true, -50},
      {"no maximum", 0, 0, 10, 0, false, 0},
      {"no maximum, a value left over", 0, 7, 10, 0, false, 0},
      {"largest delta", 30, 10, INT_MAX, 30, true, 20},
      {"smallest delta", 30, 10, INT_MIN, 0, true, INT_MIN},
  };
  for (const Case& c : cases) {
    chara->m_CharaData.m_nMaxSp = c.maxSp;
    chara->m_nSp = c.sp;
    chara->m_SpGauge = StatusGauge();
    chara->AddSp(c.delta, 1);
    EXPECT_EQ(chara->m_nSp, c.spAfter) << c.what;
    EXPECT_EQ(chara->m_SpGauge.nTimer, c.gauge ? 120 : 0) << c.what;
    if (c.gauge) {
      EXPECT_EQ(chara->m_SpGauge.nValue, c.spAfter * 50 / c.maxSp) << c.what;
      EXPECT_DOUBLE_EQ(chara->m_SpGauge.dChange, c.shown * 50 / c.maxSp) << c.what;
      EXPECT_DOUBLE_EQ(chara->m_SpGauge.dDecrease, c.shown * 50 / c.maxSp / 60) << c.what;
    }
  }
  chara->m_nSp = 10;
  chara->m_SpGauge = StatusGauge();
  chara->AddSp(-4, 0);
  EXPECT_EQ(chara->m_nSp, 6);
  EXPECT_EQ(chara->m_SpGauge.nTimer, 0) << "asked for no gauge";
}

// Block 0 lies 10 cells into the map's dots, so block 3 starts at 13 x 32 = 416; the cell offset
// of 4 and a further half dot give 420.5. The half dot is added to X only. Negative blocks are
// valid and fall within those 10 cells.
TEST_F(MoveRules, PlacedOnACellAtItsLeftTopPlusTheCellOffset) {
  chara->m_rcCellBase = RECT{4, 6, 32, 32};
  struct Case {
    int bx, by;
    double x, y;
  } cases[] = {
      {3, 5, 13 * 32 + 4.5, 15 * 32 + 6.0},
      {0, 0, 10 * 32 + 4.5, 10 * 32 + 6.0},
      {-2, -1, 8 * 32 + 4.5, 9 * 32 + 6.0},
  };
  for (const Case& c : cases) {
    chara->SetBlockPos(c.bx, c.by, 1);
    EXPECT_EQ(chara->m_dX, c.x) << c.bx;
    EXPECT_EQ(chara->m_dY, c.y) << c.by;
    EXPECT_EQ(chara->m_dRight, c.x + chara->m_nWidth - 1);
    EXPECT_EQ(chara->m_dBottom, c.y + chara->m_nHeight - 1);
  }
}

TEST_F(MoveRules, BottomAnchorForTheBottomCentreAndForWalkersOnTheWalkingAnchor) {
  struct Case {
    // Anchor 0 is never at the bottom and 1 always is; only for 2 does flying decide.
    int anchor, flying, bottom;
  } cases[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 1}, {1, 1, 1}, {2, 0, 1}, {2, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(IsBottomAnchor(c.anchor, c.flying), c.bottom) << c.anchor << c.flying;
}

}  // namespace
