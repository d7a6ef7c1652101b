// The status condition, the status and variable reads it shares with the status operations, and the coordinates by mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "data/flows/Cond.h"
#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "flow/code/StatusCoords.h"
#include "flow/code/StatusValue.h"
#include "shell/Random.h"
#include "stage/PlaceStage.h"
#include "stage/objects/StepSpeed.h"
#include "stage/objects/chara/Targets.h"
#include "support/PlaySessionReset.h"

namespace {

class StatusValueTest : public placetest::PlaceStage {
 protected:
  void SetUp() override {
    PlaceStage::SetUp();
    scene.StageVars().assign(cStage::kStageVars + 1, 0);
    def.m_nMaxHp = 200;
    self = &Add(1, 400, 400);
  }

  // A character of `def` at (x, y) with its screen rectangle.
  cChara& Add(int id, double x, double y) {
    cChara& chara = AddChara(id, x, y);
    chara.UpdateScreenRect();
    return chara;
  }

  // A status condition on a status of the character itself against a constant.
  static cCond StatusCond(int status, int compare, int constant) {
    cCond cond;
    cond.m_cKind = COND_STATUS;
    cond.m_cLeftStatus = static_cast<std::int8_t>(status);
    cond.m_cCompare = static_cast<std::int8_t>(compare);
    cond.m_nConst = constant;
    return cond;
  }
  static cCond SystemCond(int value, int compare, int constant) {
    cCond cond = StatusCond(value, compare, constant);
    cond.m_cLeftSubject = SUBJ_SYSTEM;
    return cond;
  }

  int Test(cCond cond) { return GetStatusValue(cond, *self); }

  cChara* self = nullptr;

 private:
};

TEST_F(StatusValueTest, PercentOptionComparesWithAShareOfTheMaximum) {
  struct Case {
    int status, hp, sp, option, expected;
  };
  def.m_nMaxSp = 40;
  // Constant 25, "以下": with the option HP is compared with 25 % of 200 = 50 and SP with 10;
  // other statuses compare with 0.
  const Case cases[] = {
      {STATUS_HP, 50, 0, 1, 1}, {STATUS_HP, 51, 0, 1, 0}, {STATUS_HP, 25, 0, 0, 1},    {STATUS_HP, 26, 0, 0, 0},
      {STATUS_SP, 0, 10, 1, 1}, {STATUS_SP, 0, 11, 1, 0}, {STATUS_MAX_HP, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    self->m_nHp = c.hp;
    self->m_nSp = c.sp;
    self->m_CharaData.m_nMaxSp = 40;
    cCond cond = StatusCond(c.status, CMP_LE, 25);
    cond.m_cCondOption = static_cast<std::int8_t>(c.option);
    EXPECT_EQ(Test(cond), c.expected) << c.status << " " << c.hp << " " << c.sp << " " << c.option;
  }
  // The maximum 200 is not at most 0, but at least 0.
  cCond cond = StatusCond(STATUS_MAX_HP, CMP_GE, 25);
  cond.m_cCondOption = 1;
  self->m_CharaData.m_nMaxHp = 0;
  EXPECT_EQ(Test(cond), 1);
}

TEST_F(StatusValueTest, NarrowStatusesCompareInTheirWidth) {
  self->m_CharaData.m_cBodyImpact = -20;
  self->m_CharaData.m_sMarkNumber = 7;
  EXPECT_EQ(Test(StatusCond(STATUS_BODY_IMPACT, CMP_EQ, 236)), 1);       // 236 is -20 in 8 bits
  EXPECT_EQ(Test(StatusCond(STATUS_MARK, CMP_EQ, 65536 + 7)), 1);        // 16 bits
  EXPECT_EQ(Test(StatusCond(STATUS_BODY_POWER, CMP_EQ, 65536 + 0)), 0);  // 32 bits
  self->m_CharaData.m_nBodyPower = 65536;
  EXPECT_EQ(Test(StatusCond(STATUS_BODY_POWER, CMP_EQ, 65536)), 1);
}

TEST_F(StatusValueTest, SystemValues) {
  scene.TimeLimit().m_nTimeLeft = 300;
  scene.TimeLimit().m_bTimeStopped = 1;
  EXPECT_EQ(Test(SystemCond(SYSVAL_TIME, CMP_EQ, 0)), 1);
  scene.TimeLimit().m_bTimeStopped = 0;
  EXPECT_EQ(Test(SystemCond(SYSVAL_TIME, CMP_EQ, 300)), 1);
  EXPECT_EQ(Test(SystemCond(SYSVAL_TIME, CMP_EQ, 0)), 0);

  GameSession().m_PlayData.m_nScore = 1234;
  EXPECT_EQ(Test(SystemCond(SYSVAL_SCORE, CMP_GT, 1233)), 1);
  Data().m_nAutoScrollSpeedY = -40;
  EXPECT_EQ(Test(SystemCond(SYSVAL_SCROLL_Y, CMP_EQ, -40)), 1);

  GameSession().m_PlayData.m_nLives = kUnlimitedLives;
  EXPECT_EQ(Test(SystemCond(SYSVAL_LIVES, CMP_EQ, 100)), 1);
  g_SystemData.m_bLegacyStatus819 = 1;
  EXPECT_EQ(Test(SystemCond(SYSVAL_LIVES, CMP_EQ, 100)), 0);
  EXPECT_EQ(Test(SystemCond(SYSVAL_LIVES, CMP_NE, 100)), 0);
  GameSession().m_PlayData.m_nLives = 3;
  EXPECT_EQ(Test(SystemCond(SYSVAL_LIVES, CMP_EQ, 3)), 1);

  // The percent option compares every system value with 0.
  cCond cond = SystemCond(SYSVAL_SCORE, CMP_EQ, 1234);
  cond.m_cCondOption = 1;
  EXPECT_EQ(Test(cond), 0);
  GameSession().m_PlayData.m_nScore = 0;
  EXPECT_EQ(Test(cond), 1);
}

TEST_F(StatusValueTest, UnlistedKindsOnTheLeftAreTrue) {
  EXPECT_EQ(Test(StatusCond(17, CMP_EQ, 12345)), 1);
  EXPECT_EQ(Test(SystemCond(9, CMP_EQ, 12345)), 1);
  cCond cond = StatusCond(STATUS_HP, CMP_EQ, 0);
  cond.m_cLeftSource = 2;
  EXPECT_EQ(Test(cond), 0);
}

TEST_F(StatusValueTest, OperandKinds) {
  cChara& other = Add(2, 600, 400);
  SetTarget(*self, 1, &other, 0);
  other.m_nHp = 77;
  GameSession().m_PlayData.m_CommonVar[5] = 12;
  scene.StageVars()[1000] = -8;
  self->m_nHp = 77;

  // The operand, read for HP 77 "である"; the value read is kept in the condition.
  auto test = [&](cCond cond, int expected, int kept) {
    cond.m_cLeftStatus = STATUS_HP;
    cond.m_cCompare = CMP_EQ;
    EXPECT_EQ(GetStatusValue(cond, *self), expected);
    EXPECT_EQ(cond.m_nConst, kept);
  };
  cCond cond;
  cond.m_nConst = 77;
  test(cond, 1, 77);

  cond.m_cOperandKind = OPERAND_STATUS;
  cond.m_cRightSubject = SUBJ_TARGET2;
  cond.m_cRightStatus = STATUS_HP;
  test(cond, 1, 77);

  cond.m_cOperandKind = OPERAND_VAR;
  cond.m_cRightScope = VARSCOPE_COMMON;
  cond.m_sRightVarIndex = 5;
  test(cond, 0, 12);
  cond.m_cRightScope = VARSCOPE_STAGE;
  cond.m_sRightVarIndex = 1000;
  test(cond, 0, -8);

  // Random bounds in either order draw the same value.
  cond.m_cOperandKind = OPERAND_RANDOM;
  for (const auto& [a, b] : {std::pair{3, 90}, std::pair{90, 3}}) {
    cRandom random;
    random.Seed(11);
    const int expected = random.Range(3, 90);
    scene.Random().Seed(11);
    cond.m_nRandMin = a;
    cond.m_nRandMax = b;
    test(cond, expected == 77, expected);
  }
}

TEST_F(StatusValueTest, VariableOnTheLeft) {
  GameSession().m_PlayData.m_CommonVar[1000] = 6;
  scene.StageVars()[1000] = 9;
  cCond cond = StatusCond(0, CMP_EQ, 6);
  cond.m_cLeftSource = 1;
  cond.m_sVarIndex = 1000;
  EXPECT_EQ(Test(cond), 1);
  cond.m_cLeftScope = VARSCOPE_STAGE;
  EXPECT_EQ(Test(cond), 0);
  cond.m_nConst = 9;
  EXPECT_EQ(Test(cond), 1);
  cond.m_cCondOption = 1;  // compared with 0
  EXPECT_EQ(Test(cond), 0);
  cond.m_cLeftScope = VARSCOPE_CHARA;
  cond.m_cCondOption = 0;
  EXPECT_EQ(Test(cond), 0);
}

TEST_F(StatusValueTest, MissingOrUnreadableSubjectsMakeTheConditionFalse) {
  cChara& computer = Add(2, 600, 400);
  computer.m_CharaData.m_cSightRange = 4;
  SetTarget(*self, 0, &computer, 0);
  // Every comparison would hold: only the subject decides.
  cCond left = StatusCond(STATUS_HP, CMP_GE, -1);
  left.m_cLeftSubject = SUBJ_TARGET2;
  EXPECT_EQ(Test(left), 0);
  left.m_cLeftSubject = SUBJ_TARGET1;
  EXPECT_EQ(Test(left), 1);

  cCond right = StatusCond(STATUS_HP, CMP_NE, 0);
  right.m_cOperandKind = OPERAND_STATUS;
  right.m_cRightSubject = SUBJ_TARGET3;
  right.m_cRightStatus = STATUS_HP;
  EXPECT_EQ(Test(right), 0);

  // The sight of a character the player does not operate cannot be an operand.
  right.m_cRightSubject = SUBJ_TARGET1;
  right.m_cRightStatus = STATUS_SIGHT;
  EXPECT_EQ(Test(right), 0);
  computer.m_nOperation = 0;
  EXPECT_EQ(Test(right), 1);
}

TEST_F(StatusValueTest, BrakingSpeedOperandRecomputesTheBrakingStep) {
  Data().SetHitLevel(2);
  self->m_CharaData.m_sStopEase = 50;
  self->m_dBrake = 0.0;
  cCond cond = StatusCond(STATUS_STOP, CMP_EQ, 0);
  cond.m_cOperandKind = OPERAND_STATUS;
  cond.m_cRightStatus = STATUS_STOP;
  EXPECT_EQ(Test(cond), 1);
  EXPECT_DOUBLE_EQ(self->m_dBrake, CalcStepSpeed(Data(), 50));
  EXPECT_GT(self->m_dBrake, 0.0);
}

class StatusCoordTest : public StatusValueTest {
 protected:
  // A walker and a flyer twice the cell size, so the foot and the centre differ; and the hero.
  void SetUp() override {
    StatusValueTest::SetUp();
    def.m_cEnlarge = 2;
    walker = &Add(3, 500, 480);
    def.m_cFlying = 1;
    flyer = &Add(4, 700, 416);
    def.m_cEnlarge = 1;
    def.m_cFlying = 0;
    def.m_cOperatedBy = 0;
    hero = scene.NewPlayer();
    cCharaData copy = def;
    hero->Setup(1, copy, 0, 0);
    MoveTo(*hero, 640, 640);
    // The hero took the camera along: back to the world's corner, where screen = world.
    scene.Camera().m_ScrollX.m_dPos = scene.Camera().m_ScrollY.m_dPos = 0;
    for (cCharaBase* chara : {static_cast<cCharaBase*>(self), static_cast<cCharaBase*>(walker),
                              static_cast<cCharaBase*>(flyer), static_cast<cCharaBase*>(hero)})
      RefreshScreenRect(*chara);
  }

  cChara* walker = nullptr;
  cChara* flyer = nullptr;
  cPlayer* hero = nullptr;
};

TEST_F(StatusCoordTest, ReadByMode) {
  ASSERT_EQ(walker->m_rcCell.bottom, 64);
  int out = 0;
  // The stage begins at 320.
  EXPECT_EQ(GetCoordX(out, walker, COORD_SCREEN, nullptr), 1);
  EXPECT_EQ(out, walker->m_rcScreen.left + 32);
  EXPECT_EQ(GetCoordX(out, walker, COORD_ABS, nullptr), 1);
  EXPECT_EQ(out, walker->m_rcScreen.left + 32 - 320);
  EXPECT_EQ(GetCoordX(out, walker, COORD_REL, self), 1);
  EXPECT_EQ(out, walker->CellCentreX() - self->CellCentreX());

  // Y: a walker's bottom anchors are 15 above its screen bottom; a flyer's anchor 2 is its centre.
  const int foot = walker->m_rcScreen.bottom - 15;
  ASSERT_NE(foot, walker->CellCentreY());
  struct Case {
    const cChara* chara;
    int anchor, expected;
  };
  const Case cases[] = {{walker, 0, walker->CellCentreY()},
                        {walker, 1, foot},
                        {walker, 2, foot},
                        {flyer, 1, flyer->m_rcScreen.bottom - 15},
                        {flyer, 2, flyer->CellCentreY()}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetCoordY(out, c.chara, COORD_SCREEN, c.anchor, nullptr), 1);
    EXPECT_EQ(out, c.expected) << c.chara->m_nId << " " << c.anchor;
    EXPECT_EQ(GetCoordY(out, c.chara, COORD_ABS, c.anchor, nullptr), 1);
    EXPECT_EQ(out, c.expected - 320) << c.chara->m_nId << " " << c.anchor;
  }
  // Relative Y compares the centres whatever the anchor.
  EXPECT_EQ(GetCoordY(out, walker, COORD_REL, 1, flyer), 1);
  EXPECT_EQ(out, walker->CellCentreY() - flyer->CellCentreY());
}

TEST_F(StatusCoordTest, MissingCharactersAndUnknownModes) {
  int out = 5;
  EXPECT_EQ(GetCoordX(out, nullptr, COORD_SCREEN, self), 0);
  EXPECT_EQ(GetCoordX(out, self, COORD_REL, nullptr), 0);
  EXPECT_EQ(GetCoordY(out, nullptr, COORD_ABS, 0, self), 0);
  EXPECT_EQ(GetCoordY(out, self, COORD_REL, 0, nullptr), 0);
  EXPECT_EQ(out, 5);
  EXPECT_EQ(GetCoordX(out, self, 3, nullptr), 1);
  EXPECT_EQ(GetCoordY(out, self, 3, 0, nullptr), 1);
  EXPECT_EQ(out, 5);
  const double x = self->m_dX, y = self->m_dY;
  SetCoordX(100, *self, 3);
  SetCoordY(100, *self, 3, 0);
  EXPECT_EQ(self->m_dX, x);
  EXPECT_EQ(self->m_dY, y);
}

// A value read and set again is read back, the character within half a dot of where it was (the
// warp puts it on the half dot); a value set is read back, also under a camera at a fractional
// position.
void RoundTrip(cCharaBase& chara, int mode, int anchor, std::initializer_list<int> targets) {
  const double x = chara.m_dX, y = chara.m_dY;
  int vx = 0, vy = 0;
  ASSERT_EQ(GetCoordX(vx, &chara, mode, nullptr), 1);
  ASSERT_EQ(GetCoordY(vy, &chara, mode, anchor, nullptr), 1);
  SetCoordX(vx, chara, mode);
  SetCoordY(vy, chara, mode, anchor);
  EXPECT_NEAR(chara.m_dX, x, 0.5);
  EXPECT_NEAR(chara.m_dY, y, 0.5);
  int again = 0;
  ASSERT_EQ(GetCoordX(again, &chara, mode, nullptr), 1);
  EXPECT_EQ(again, vx);
  ASSERT_EQ(GetCoordY(again, &chara, mode, anchor, nullptr), 1);
  EXPECT_EQ(again, vy);
  for (const int target : targets) {
    SetCoordX(target, chara, mode);
    SetCoordY(target, chara, mode, anchor);
    ASSERT_EQ(GetCoordX(vx, &chara, mode, nullptr), 1);
    ASSERT_EQ(GetCoordY(vy, &chara, mode, anchor, nullptr), 1);
    EXPECT_EQ(vx, target);
    EXPECT_EQ(vy, target);
  }
}

TEST_F(StatusCoordTest, SetAndGetRoundTrip) {
  for (const double camera : {300.0, 310.5}) {
    for (cChara* chara : {walker, flyer}) {
      for (const int mode : {COORD_ABS, COORD_SCREEN}) {
        for (const int anchor : {0, 1, 2}) {
          SCOPED_TRACE(::testing::Message()
                       << chara->m_nId << " mode " << mode << " anchor " << anchor << " camera " << camera);
          scene.Camera().m_ScrollX.m_dPos = scene.Camera().m_ScrollY.m_dPos = camera;
          RefreshScreenRect(*chara);
          ASSERT_NO_FATAL_FAILURE(RoundTrip(*chara, mode, anchor, {100, 300}));
        }
      }
    }
  }
}

// The camera follows the hero: its stage coordinates still come back, and a screen coordinate set
// again does not move it. The centre anchor is left out: it places the centre of the hero's body,
// which sits low in its cell, and reads the cell's centre.
TEST_F(StatusCoordTest, HeroRoundTrip) {
  for (const int anchor : {1, 2}) {
    SCOPED_TRACE(anchor);
    ASSERT_NO_FATAL_FAILURE(RoundTrip(*hero, COORD_ABS, anchor, {37, 300}));
    ASSERT_NO_FATAL_FAILURE(RoundTrip(*hero, COORD_SCREEN, anchor, {}));
  }
}

TEST_F(StatusCoordTest, RelativeSetMovesByTheValue) {
  int before = 0, after = 0;
  ASSERT_EQ(GetCoordX(before, walker, COORD_REL, flyer), 1);
  int self0 = 0;
  ASSERT_EQ(GetCoordX(self0, walker, COORD_REL, walker), 1);
  EXPECT_EQ(self0, 0);
  SetCoordX(0, *walker, COORD_REL);
  ASSERT_EQ(GetCoordX(after, walker, COORD_REL, flyer), 1);
  EXPECT_EQ(after, before);

  SetCoordX(-40, *walker, COORD_REL);
  SetCoordY(25, *walker, COORD_REL, 1);
  ASSERT_EQ(GetCoordX(after, walker, COORD_REL, flyer), 1);
  EXPECT_EQ(after, before - 40);
  ASSERT_EQ(GetCoordY(before, walker, COORD_SCREEN, 0, nullptr), 1);
  EXPECT_EQ(before, 480 + 32 + 25);
}

TEST_F(StatusCoordTest, SetValuesAreLimited) {
  // A world wide enough for the limit to show.
  scene.Camera().m_ScrollX.Setup(0, 1000);
  scene.Camera().m_ScrollX.m_dPos = 0;
  for (const int mode : {COORD_ABS, COORD_SCREEN}) {
    SCOPED_TRACE(mode);
    MoveTo(*walker, 500, 480);
    RefreshScreenRect(*walker);
    int out = 0;
    SetCoordX(1 << 20, *walker, mode);
    ASSERT_EQ(GetCoordX(out, walker, mode, nullptr), 1);
    EXPECT_EQ(out, kStatusCoordLimit);
  }
}

}  // namespace
