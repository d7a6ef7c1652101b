// The conditions a character tests on itself: status flags against a constant, facing, footing, screen and existence, and the seven distance shapes.
#include <gtest/gtest.h>

#include <cstdint>

#include "data/flows/Cond.h"
#include "data/flows/FlowEnums.h"
#include "data/flows/InputDirection.h"
#include "data/system/SystemData.h"
#include "flow/FlowInterpreter.h"
#include "flow/conditions/CharaConds.h"
#include "stage/draw/DistanceBand.h"
#include "stage/objects/chara/Targets.h"
#include "support/PlaySessionReset.h"
#include "support/TestStage.h"

namespace condtest {
namespace {

// Screen and world coincide: the camera stands at 0, 0.
class CharaConds : public PlaySessionTest, public TestStage {
 protected:
  CharaConds() : TestStage({.flows = &PlayerFlows()}) {}
  void SetUp() override {
    scene.Camera().m_ScrollX.m_dPos = scene.Camera().m_ScrollY.m_dPos = 0.0;
    self.m_vecTarget.assign(4, nullptr);
    other.m_vecTarget.assign(4, nullptr);
    self.m_lpStage = other.m_lpStage = &scene;
  }

  // A computer-operated walker facing `dir` whose body of w x h has its top-left corner at world
  // (x, y); its graphic cell lies offX, offY left of and above the body and is cellW x cellH.
  static void Place(cCharaBase& c, double x, double y, int dir, int w = 32, int h = 32, int offX = 0, int offY = 0,
                    int cellW = 32, int cellH = 32) {
    c.cMover::Setup(0, 1, 0, 0, 0, {}, 0, offX, offY, w, h, cellW, cellH, dir, MOVEMODE_WALK, 0);
    c.m_dX = x;
    c.m_dY = y;
    c.m_dRight = x + w - 1;
    c.m_dBottom = y + h - 1;
    c.UpdateScreenRect();
  }

  static cCond Status2(int subject, int flag, int compare, int constant) {
    cCond cond;
    cond.m_cKind = COND_STATUS2;
    cond.m_cLeftSubject = static_cast<std::int8_t>(subject);
    cond.m_cLeftStatus = static_cast<std::int8_t>(flag);
    cond.m_cCompare = static_cast<std::int8_t>(compare);
    cond.m_sVarIndex = static_cast<std::int16_t>(constant);
    return cond;
  }
  static cCond State(int subject, int kind, int invert) {
    cCond cond;
    cond.m_cKind = COND_STATUS3;
    cond.m_cLeftSubject = static_cast<std::int8_t>(subject);
    cond.m_cLeftStatus = static_cast<std::int8_t>(kind);
    cond.m_cCompare = static_cast<std::int8_t>(invert);
    return cond;
  }
  // A range of hbl half blocks plus dots.
  static cCond Distance(int subject, int mode, int hbl, int dots, int outside) {
    cCond cond;
    cond.m_cKind = COND_DISTANCE;
    cond.m_cLeftSubject = static_cast<std::int8_t>(subject);
    cond.m_cCondOption2 = static_cast<std::int8_t>(mode);
    cond.m_nConst = hbl;
    cond.m_sRightVarIndex = static_cast<std::int16_t>(dots);
    cond.m_cCompare = static_cast<std::int8_t>(outside);
    return cond;
  }

  cChara self, other;
};

// The character flags of "ステータス条件2" by number.
struct FlagMember {
  int nFlag;
  std::int8_t cCharaData::*pMember;
};
constexpr FlagMember kFlags[] = {
    {CHARAFLAG_TRANSPARENT, &cCharaData::m_bTransparent}, {CHARAFLAG_FIXED_FACING, &cCharaData::m_bFixedFacing},
    {CHARAFLAG_FLYING, &cCharaData::m_cFlying},           {CHARAFLAG_INVINCIBLE, &cCharaData::m_cInvincible},
    {CHARAFLAG_ENLARGE, &cCharaData::m_cEnlarge},         {CHARAFLAG_SCROLL_SYNC, &cCharaData::m_bAutoScrollSync},
};

TEST_F(CharaConds, StatusFlagsCompareWithTheConstant) {
  const struct {
    int flag, value, compare, constant, expected;
  } cases[] = {
      {CHARAFLAG_TRANSPARENT, 1, CMP_EQ, 1, 1},
      {CHARAFLAG_TRANSPARENT, 1, CMP_NE, 1, 0},
      {CHARAFLAG_TRANSPARENT, -128, CMP_EQ, 128, 1},    // the byte reads unsigned
      {CHARAFLAG_FIXED_FACING, -128, CMP_EQ, -128, 1},  // signed
      {CHARAFLAG_FIXED_FACING, -128, CMP_GE, 0, 0},
      {CHARAFLAG_FLYING, 2, CMP_GE, 2, 1},
      {CHARAFLAG_FLYING, 2, CMP_GT, 2, 0},
      {CHARAFLAG_INVINCIBLE, 1, CMP_LE, 0, 0},
      {CHARAFLAG_INVINCIBLE, 2, CMP_LT, 3, 1},
      {CHARAFLAG_ENLARGE, 4, CMP_MULTIPLE, 2, 1},
      {CHARAFLAG_ENLARGE, 5, CMP_MULTIPLE, 2, 0},
      {CHARAFLAG_ENLARGE, -4, CMP_MULTIPLE, 2, 1},  // the absolute value
      {CHARAFLAG_SCROLL_SYNC, 1, CMP_NOT_MULTIPLE, 2, 1},
      {CHARAFLAG_SCROLL_SYNC, 2, CMP_NOT_MULTIPLE, 2, 0},
      {CHARAFLAG_SCROLL_SYNC, 0, 8, 0, 0},  // an unknown compare kind
  };
  for (const auto& c : cases) {
    for (const FlagMember& f : kFlags) self.m_CharaData.*f.pMember = 0;
    for (const FlagMember& f : kFlags)
      if (f.nFlag == c.flag) self.m_CharaData.*f.pMember = static_cast<std::int8_t>(c.value);
    EXPECT_EQ(CheckStatusCond2(self, Status2(SUBJ_SELF, c.flag, c.compare, c.constant)), c.expected)
        << "flag " << c.flag << " value " << c.value << " compare " << c.compare;
  }
}

TEST_F(CharaConds, MultipleOfZeroHoldsAndNotMultipleOfZeroFailsForEveryFlagAndValue) {
  for (const FlagMember& f : kFlags) {
    for (const int value : {0, 1, -3, 7}) {
      self.m_CharaData.*f.pMember = static_cast<std::int8_t>(value);
      EXPECT_EQ(CheckStatusCond2(self, Status2(SUBJ_SELF, f.nFlag, CMP_MULTIPLE, 0)), 1) << f.nFlag << " " << value;
      EXPECT_EQ(CheckStatusCond2(self, Status2(SUBJ_SELF, f.nFlag, CMP_NOT_MULTIPLE, 0)), 0) << f.nFlag << " " << value;
    }
  }
}

TEST_F(CharaConds, StatusFlagSubjectsAndUnknownFlags) {
  // The target's record, not the character's own.
  SetTarget(self, 1, &other, 1);
  other.m_CharaData.m_cFlying = 2;
  EXPECT_EQ(CheckStatusCond2(self, Status2(SUBJ_TARGET2, CHARAFLAG_FLYING, CMP_EQ, 2)), 1);
  EXPECT_EQ(CheckStatusCond2(self, Status2(SUBJ_SELF, CHARAFLAG_FLYING, CMP_EQ, 0)), 1);
  // An empty slot, an unknown subject and unknown flags fail even where a value 0 would pass.
  EXPECT_EQ(CheckStatusCond2(self, Status2(SUBJ_TARGET3, CHARAFLAG_FLYING, CMP_EQ, 0)), 0);
  EXPECT_EQ(CheckStatusCond2(self, Status2(6, CHARAFLAG_FLYING, CMP_EQ, 0)), 0);
  EXPECT_EQ(CheckStatusCond2(self, Status2(-1, CHARAFLAG_FLYING, CMP_EQ, 0)), 0);
  EXPECT_EQ(CheckStatusCond2(self, Status2(SUBJ_SELF, 0, CMP_EQ, 0)), 0);
  EXPECT_EQ(CheckStatusCond2(self, Status2(SUBJ_SELF, 7, CMP_EQ, 0)), 0);
  // The system: the stage's auto-scroll flags.
  Data().m_bAutoScrollX = 1;
  Data().m_bAutoScrollY = 0;
  EXPECT_EQ(CheckStatusCond2(self, Status2(SUBJ_SYSTEM, SYSFLAG_AUTOSCROLL_X, CMP_EQ, 1)), 1);
  EXPECT_EQ(CheckStatusCond2(self, Status2(SUBJ_SYSTEM, SYSFLAG_AUTOSCROLL_Y, CMP_EQ, 1)), 0);
  EXPECT_EQ(CheckStatusCond2(self, Status2(SUBJ_SYSTEM, SYSFLAG_AUTOSCROLL_Y, CMP_EQ, 0)), 1);
  EXPECT_EQ(CheckStatusCond2(self, Status2(SUBJ_SYSTEM, 2, CMP_EQ, 0)), 0);
}

TEST_F(CharaConds, FacingOfSelfAndTargetWithInvert) {
  SetTarget(self, 0, &other, 1);
  for (const int dir : {0, 1}) {
    self.m_nDir = dir;
    other.m_nDir = 1 - dir;
    for (const int invert : {0, 1}) {
      EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_SELF, STATE_FACING_LEFT, invert)), (dir == 0) != invert);
      EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_SELF, STATE_FACING_RIGHT, invert)), (dir == 1) != invert);
      EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_TARGET1, STATE_FACING_RIGHT, invert)), (dir == 0) != invert);
    }
  }
}

TEST_F(CharaConds, StandingNeedsNoFlightAndRidingOrGround) {
  const struct {
    int flying, riding, airborne, jumped, standing;
  } cases[] = {
      {0, 0, 0, 0, 1}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 1, 1, 1, 1}, {1, 1, 0, 0, 0}, {1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    self.m_CharaData.m_cFlying = static_cast<std::int8_t>(c.flying);
    self.m_bRiding = c.riding;
    self.m_bAirborne = c.airborne;
    self.m_bJumped = c.jumped;
    EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_SELF, STATE_STANDING, 0)), c.standing)
        << c.flying << c.riding << c.airborne << c.jumped;
    EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_SELF, STATE_STANDING, 1)), !c.standing);
  }
}

TEST_F(CharaConds, OnScreenByPositionForAPlayerAndByTheFramesFlagForTheComputer) {
  const struct {
    int operation, x, flag, onScreen;
  } cases[] = {
      {0, 608, 0, 1},  // right edge 639, the screen's last column
      {0, 640, 1, 0}, {0, -31, 0, 1}, {0, -32, 1, 0}, {1, 640, 1, 1}, {1, 100, 0, 0},
  };
  for (const auto& c : cases) {
    Place(self, c.x, 100, 0);
    self.m_nOperation = c.operation;
    self.m_bOnScreen = c.flag;
    EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_SELF, STATE_ON_SCREEN, 0)), c.onScreen) << c.operation << " " << c.x;
    EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_SELF, STATE_ON_SCREEN, 1)), !c.onScreen);
  }
}

TEST_F(CharaConds, ExistenceAndEmptySlots) {
  SetTarget(self, 0, &other, 1);
  EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_TARGET1, STATE_EXISTS, 0)), 1);
  EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_TARGET1, STATE_EXISTS, 1)), 0);
  other.m_bDead = 1;
  EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_TARGET1, STATE_EXISTS, 0)), 0);
  // The character itself always exists.
  self.m_bDead = 1;
  EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_SELF, STATE_EXISTS, 0)), 1);
  // An empty slot does not exist; inverted, that holds.
  EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_TARGET2, STATE_EXISTS, 0)), 0);
  EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_TARGET2, STATE_EXISTS, 1)), 1);
  // The other kinds fail on an empty slot, inverted or not; so do unknown kinds.
  self.m_nDir = 1;
  for (const int kind : {STATE_FACING_LEFT, STATE_FACING_RIGHT, STATE_STANDING, STATE_ON_SCREEN})
    for (const int invert : {0, 1}) EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_TARGET2, kind, invert)), 0) << kind;
  EXPECT_EQ(CheckStatusCond3(self, State(SUBJ_SELF, 5, 1)), 0);
}

// The character's body is 32 x 32 at (300, 200), the range 40 dots; the other is 32 x 32 too.
constexpr int kLeft = 300, kTop = 200, kSize = 32, kRange = 40;
constexpr int kRight = kLeft + kSize - 1, kBottom = kTop + kSize - 1;
constexpr int kMidX = kLeft + kSize / 2, kMidY = kTop + kSize / 2;
// The other's left (top) edge when its far side touches the band's low end, and the band's high
// end: the band spans the centre +- half the size, widened by the range.
constexpr int kLowTouchX = kMidX - kSize / 2 - kRange - (kSize - 1), kHighX = kMidX + kSize / 2 + kRange;
constexpr int kLowTouchY = kMidY - kSize / 2 - kRange - (kSize - 1), kHighY = kMidY + kSize / 2 + kRange;

TEST_F(CharaConds, BandShapesByFacing) {
  const struct {
    int mode, dir, x, y, inside;
  } cases[] = {
      // "横": both sides; the other's Y does not matter.
      {DISTANCE_X, 1, kHighX, 400, 1},
      {DISTANCE_X, 1, kHighX + 1, 400, 0},
      {DISTANCE_X, 0, kLowTouchX, 400, 1},
      {DISTANCE_X, 0, kLowTouchX - 1, 400, 0},
      // "前" facing right: from the centre to the right; facing left: to the left.
      {DISTANCE_FRONT, 1, kHighX, 400, 1},
      {DISTANCE_FRONT, 1, kMidX - (kSize - 1), 400, 1},
      {DISTANCE_FRONT, 1, kMidX - kSize, 400, 0},
      {DISTANCE_FRONT, 0, kLowTouchX, 400, 1},
      {DISTANCE_FRONT, 0, kMidX, 400, 1},
      {DISTANCE_FRONT, 0, kMidX + 1, 400, 0},
      // "後": the other side.
      {DISTANCE_BACK, 1, kLowTouchX, 400, 1},
      {DISTANCE_BACK, 1, kLowTouchX - 1, 400, 0},
      {DISTANCE_BACK, 1, kMidX, 400, 1},
      {DISTANCE_BACK, 1, kMidX + 1, 400, 0},
      {DISTANCE_BACK, 0, kHighX, 400, 1},
      {DISTANCE_BACK, 0, kHighX + 1, 400, 0},
      {DISTANCE_BACK, 0, kMidX - kSize, 400, 0},
      // "縦": both sides; the other's X does not matter.
      {DISTANCE_Y, 0, 600, kHighY, 1},
      {DISTANCE_Y, 0, 600, kHighY + 1, 0},
      {DISTANCE_Y, 1, 600, kLowTouchY, 1},
      {DISTANCE_Y, 1, 600, kLowTouchY - 1, 0},
      // "前Y": below when facing right, above when facing left.
      {DISTANCE_FRONT_Y, 1, 600, kHighY, 1},
      {DISTANCE_FRONT_Y, 1, 600, kMidY - (kSize - 1), 1},
      {DISTANCE_FRONT_Y, 1, 600, kMidY - kSize, 0},
      {DISTANCE_FRONT_Y, 0, 600, kLowTouchY, 1},
      {DISTANCE_FRONT_Y, 0, 600, kMidY, 1},
      {DISTANCE_FRONT_Y, 0, 600, kMidY + 1, 0},
      // "後Y": the other way round.
      {DISTANCE_BACK_Y, 1, 600, kLowTouchY, 1},
      {DISTANCE_BACK_Y, 1, 600, kMidY + 1, 0},
      {DISTANCE_BACK_Y, 0, 600, kHighY, 1},
      {DISTANCE_BACK_Y, 0, 600, kMidY - kSize, 0},
  };
  SetTarget(self, 2, &other, 1);
  for (const auto& c : cases) {
    Place(self, kLeft, kTop, c.dir);
    Place(other, c.x, c.y, 0);
    EXPECT_EQ(CheckDistanceCond(self, Distance(SUBJ_TARGET3, c.mode, 2, 8, 0)), c.inside)
        << "mode " << c.mode << " dir " << c.dir << " at " << c.x << "," << c.y;
    EXPECT_EQ(CheckDistanceCond(self, Distance(SUBJ_TARGET3, c.mode, 2, 8, 1)), !c.inside);
  }
}

TEST_F(CharaConds, CircleMeasuresBetweenBodyCentres) {
  SetTarget(self, 0, &other, 1);
  // The character's cell reaches 32 above its body, so the cell's centre lies 16 above the
  // body's; the other's cell surrounds its body.
  const auto at = [&](int dir, int centreX, int centreY) {
    Place(self, kLeft, kTop, dir, kSize, kSize, 0, 32, 32, 64);
    Place(other, centreX - kSize / 2, centreY - kSize / 2, 0, kSize, kSize, 16, 16, 64, 64);
    return CheckDistanceCond(self, Distance(SUBJ_TARGET1, DISTANCE_CIRCLE, 3, -8, 0));
  };
  for (const int dir : {0, 1}) {
    EXPECT_EQ(at(dir, kMidX + 24, kMidY + 32), 1);  // 24-32-40
    EXPECT_EQ(at(dir, kMidX + 24, kMidY + 33), 0);
    EXPECT_EQ(at(dir, kMidX - 24, kMidY - 32), 1);
    EXPECT_EQ(at(dir, kMidX, kMidY + kRange), 1);
    EXPECT_EQ(at(dir, kMidX, kMidY + kRange + 1), 0);
    // 41 from the body's centre, 25 from the cell's.
    EXPECT_EQ(at(dir, kMidX, kMidY - kRange - 1), 0);
  }
}

TEST_F(CharaConds, BandsMeetTheOthersBodyAndTheFootOfItsCell) {
  SetTarget(self, 0, &other, 1);
  // The other's body is centred across a 48-wide cell and stands at the cell's foot.
  const auto test = [&](int mode, int x, int y) {
    Place(self, kLeft, kTop, 1);
    Place(other, x, y, 0, kSize, kSize, 8, 16, 48, 48);
    return CheckDistanceCond(self, Distance(SUBJ_TARGET1, mode, 2, 8, 0));
  };
  EXPECT_EQ(test(DISTANCE_X, kHighX, 400), 1);
  EXPECT_EQ(test(DISTANCE_X, kHighX + 1, 400), 0);  // its cell would still reach the band
  EXPECT_EQ(test(DISTANCE_X, kLowTouchX, 400), 1);
  EXPECT_EQ(test(DISTANCE_X, kLowTouchX - 1, 400), 0);
  EXPECT_EQ(test(DISTANCE_FRONT_Y, 600, kHighY), 1);
  EXPECT_EQ(test(DISTANCE_FRONT_Y, 600, kHighY + 1), 0);
  EXPECT_EQ(test(DISTANCE_FRONT_Y, 600, kMidY - (kSize - 1)), 1);
  EXPECT_EQ(test(DISTANCE_FRONT_Y, 600, kMidY - kSize), 0);
  // Without the foot rule the cell's bottom also gives up its offset: the body must reach 16
  // further into the band.
  g_SystemData.m_bLegacyDistance = 1;
  EXPECT_EQ(test(DISTANCE_FRONT_Y, 600, kMidY - (kSize - 1)), 0);
  EXPECT_EQ(test(DISTANCE_FRONT_Y, 600, kMidY - (kSize - 1) + 16), 1);
}

TEST_F(CharaConds, RectanglesAreRefreshedUnlessTheOptionKeepsTheOthers) {
  SetTarget(self, 0, &other, 1);
  const cCond cond = Distance(SUBJ_TARGET1, DISTANCE_X, 2, 8, 0);
  Place(self, kLeft, kTop, 1);
  Place(other, kHighX, kTop, 0);
  // Stale rectangles: the character's far away, the other's inside while it has moved out.
  self.m_rcScreen = RECT{-5000, 0, -4969, 31};
  other.m_dX = kHighX + 100;
  EXPECT_EQ(CheckDistanceCond(self, cond), 0);
  Place(other, kHighX, kTop, 0);
  other.m_dX = kHighX + 100;
  self.m_rcScreen = RECT{-5000, 0, -4969, 31};
  g_SystemData.m_bLegacyDistance = 1;
  EXPECT_EQ(CheckDistanceCond(self, cond), 1);
  EXPECT_EQ(self.m_rcScreen.left, kLeft);

  // The play-back of a replay recorded with data up to version 781 keeps the other's too.
  g_SystemData.m_bLegacyDistance = 0;
  for (const int version : {781, 782}) {
    GameSession().m_nReplayPlayVer = version;
    Place(other, kHighX, kTop, 0);
    other.m_dX = kHighX + 100;
    EXPECT_EQ(CheckDistanceCond(self, cond), version <= 781 ? 1 : 0) << version;
  }
}

TEST_F(CharaConds, DistanceSubjects) {
  cPlayer& hero = *scene.NewPlayer();
  Place(hero, kHighX, kTop, 0);
  Place(self, kLeft, kTop, 1);
  EXPECT_EQ(CheckDistanceCond(self, Distance(SUBJ_SELF, DISTANCE_X, 2, 8, 0)), 1);
  EXPECT_EQ(CheckDistanceCond(self, Distance(SUBJ_SELF, DISTANCE_X, 2, 7, 0)), 0);
  // An empty slot, a subject that is neither the hero nor a target and an unknown shape are
  // false whichever way the range is read.
  for (const int outside : {0, 1}) {
    EXPECT_EQ(CheckDistanceCond(self, Distance(SUBJ_TARGET4, DISTANCE_X, 2, 8, outside)), 0);
    EXPECT_EQ(CheckDistanceCond(self, Distance(SUBJ_SYSTEM, DISTANCE_X, 2, 8, outside)), 0);
    EXPECT_EQ(CheckDistanceCond(self, Distance(-1, DISTANCE_X, 2, 8, outside)), 0);
    EXPECT_EQ(CheckDistanceCond(self, Distance(SUBJ_SELF, 7, 2, 8, outside)), 0);
  }
}

TEST_F(CharaConds, RangesPastAnyWorldCoverOrExcludeEverything) {
  SetTarget(self, 0, &other, 1);
  Place(self, kLeft, kTop, 1);
  Place(other, 30000, -20000, 0);
  // The other lies far to the right and far above; facing right, "後" looks left and "前Y" down.
  const struct {
    int mode, inside;
  } cases[] = {{DISTANCE_X, 1}, {DISTANCE_BACK, 0}, {DISTANCE_Y, 1}, {DISTANCE_FRONT_Y, 0}, {DISTANCE_CIRCLE, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(CheckDistanceCond(self, Distance(SUBJ_TARGET1, c.mode, INT32_MAX, 32767, 0)), c.inside) << c.mode;
    EXPECT_EQ(CheckDistanceCond(self, Distance(SUBJ_TARGET1, c.mode, INT32_MIN, -32768, 0)), 0) << c.mode;
  }
}

TEST_F(CharaConds, WithoutAHeroTheHeroSubjectIsFalse) {
  Place(self, kLeft, kTop, 1);
  EXPECT_EQ(CheckDistanceCond(self, Distance(SUBJ_SELF, DISTANCE_X, 2, 8, 0)), 0);
  EXPECT_EQ(CheckDistanceCond(self, Distance(SUBJ_SELF, DISTANCE_X, 2, 8, 1)), 0);
}

}  // namespace
}  // namespace condtest
