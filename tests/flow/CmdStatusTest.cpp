// The status commands run through the command table on characters of a small stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "flow/CmdHandlers.h"
#include "flow/CmdTable.h"
#include "flow/FlowInterpreter.h"
#include "flow/PairStage.h"
#include "flow/code/StatusCoords.h"
#include "flow/code/StatusValue.h"
#include "flow/commands/CmdStatus.h"
#include "gfx/GfxMode.h"
#include "stage/objects/StepSpeed.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Targets.h"
#include "support/PlaySessionReset.h"

namespace {

// Runs the two status commands on a small stage and checks the character, stage, session and
// camera values they change. Operate builds an arithmetic command and Switch a state command; both
// go through Run, which takes the parameter count from the command type table and leaves unnamed
// parameters at 0. One test instead lets a triggered flow run the command from the character's own
// update. Commands in a test act on the same characters and session, so starting values are set
// again wherever an earlier result would disturb the next check.
class CmdStatusTest : public pairtest::PairStage {
 protected:
  void SetUp() override {
    // Raised before the base SetUp, so that whatever is built there from def can hold HP up to
    // 999999, where the range test expects it to end.
    def.m_nMaxHp = 999999;
    PairStage::SetUp();
  }

  // Runs a command of the type on `chara` through the table, as a flow runs it.
  void Run(cCharaBase& chara, int type, const std::vector<std::pair<int, int>>& params) {
    cFlowCmd cmd;
    cmd.m_cType = static_cast<std::int8_t>(type);
    cmd.m_vecParam.assign(static_cast<std::size_t>(g_CmdTypeTable[static_cast<std::size_t>(type)].m_nParamCount), 0);
    // at() throws on an index past the command's parameter count, so a wrong index fails the test
    // instead of writing outside the vector.
    for (const auto& [index, value] : params) cmd.m_vecParam.at(static_cast<std::size_t>(index)) = value;
    cCmdRun run;
    run.m_pCmd = &cmd;
    ExecCmd(cFlowContext{scene, chara, nullptr, run});
  }
  // "ステータスの操作" on a status of the running character or a target by a constant.
  void Operate(int status, int op, int operand, std::vector<std::pair<int, int>> more = {}, int subject = SUBJ_SELF) {
    // The four basic parameters go in front and Run writes the pairs in order, so an entry in
    // `more` with the same index overrides them.
    more.insert(more.begin(),
                {{SOP_LEFT_SUBJECT, subject}, {SOP_LEFT_STATUS, status}, {SOP_OP, op}, {SOP_CONST, operand}});
    Run(*self, CMD_STATUS_OPERATION, more);
  }
  // "ステータスの操作2" switching state `which` of the subject to value.
  void Switch(cCharaBase& runner, int subject, int which, int value, int arg3 = 0, int arg4 = 0) {
    // With SUBJ_SYSTEM as the subject, `which` picks a scroll axis instead of a character state; 1
    // is the vertical one.
    Run(runner, CMD_STATUS_OPERATION2, {{0, subject}, {1, which}, {2, value}, {3, arg3}, {4, arg4}});
  }
};

// A flow on a stage this test built, with no start-up call, runs the player's own commands once
// its trigger starts it.
TEST_F(CmdStatusTest, AFlowStartedOnATestStageRunsThePlayersCommands) {
  cFlowCmd cmd;
  cmd.m_cNumbering = CMDNUM_FLOW;
  cmd.m_cType = CMD_STATUS_OPERATION;
  cmd.m_bInstant = 1;
  cmd.m_vecParam.assign(static_cast<std::size_t>(g_CmdTypeTable[CMD_STATUS_OPERATION].m_nParamCount), 0);
  cmd.m_vecParam[SOP_LEFT_SUBJECT] = SUBJ_SELF;
  cmd.m_vecParam[SOP_LEFT_STATUS] = STATUS_HP;
  cmd.m_vecParam[SOP_OP] = CALCOP_SET;
  cmd.m_vecParam[SOP_CONST] = 77;
  cFlow flow;
  flow.m_cTrigger = TRIGGER_ALWAYS;
  flow.m_vecCmd = {cmd};
  self->SetFlowList({flow}, 0, -1);
  self->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  // Checked before Update so that a flow that never started can be told from one that ran without
  // effect.
  ASSERT_TRUE(self->m_vecFlowRun.at(0).m_bRunning);
  self->Update(0);
  EXPECT_EQ(self->m_nHp, 77);
}

TEST_F(CmdStatusTest, TableHoldsTheStatusHandlers) {
  // Commands are dispatched by their type number, so a wrong table entry would send them to
  // another handler, or to none.
  EXPECT_EQ(PlayerCmdTable().m_Handlers[CMD_STATUS_OPERATION], CmdStatusOperation);
  EXPECT_EQ(PlayerCmdTable().m_Handlers[CMD_STATUS_OPERATION2], CmdStatusOperation2);
}

TEST_F(CmdStatusTest, ResultsEndAtTheStatusRange) {
  cCharaData& d = self->m_CharaData;
  // 100000 * 100000 is 10,000,000,000, more than 32 bits hold. The product has to be limited
  // before it is stored, or it would wrap to an unrelated number.
  self->m_nHp = 100000;
  Operate(STATUS_HP, CALCOP_MUL, 100000);
  EXPECT_EQ(self->m_nHp, 999999);

  d.m_nScore = 100000;
  // The kill score has a signed range, so the same product with a minus sign ends at -999999 and
  // not at 0.
  Operate(STATUS_KILL_SCORE, CALCOP_MUL, -100000);
  EXPECT_EQ(d.m_nScore, -999999);

  struct Case {
    int status, start, op, operand, expected;
  };
  // A zero divisor leaves 37 as it was. Results past a limit end on it: 37 - 50 gives 0, 5 + 200
  // gives 99 and 100 + 30000 gives 119. Fifty percent of 7 is 3.5, which is expected as 4.
  const Case cases[] = {
      {STATUS_DEFENSE, 37, CALCOP_DIV, 0, 37},
      {STATUS_DEFENSE, 37, CALCOP_MOD, 0, 37},
      {STATUS_DEFENSE, 37, CALCOP_SUB, 50, 0},
      {STATUS_Z, 3, CALCOP_SET, 9, 7},
      {STATUS_BODY_IMPACT, 10, CALCOP_ADD, 100, 20},
      // Worked past 8 bits, then clamped: no wrap to -20.
      {STATUS_BODY_IMPACT, 10, CALCOP_ADD, 120, 20},
      {STATUS_BODY_IMPACT, -10, CALCOP_MUL, 3, -20},
      {STATUS_CHARA_ID, 5, CALCOP_ADD, 200, 99},
      {STATUS_IMPACT_RESIST, 5, CALCOP_SUB, 6, 0},
      {STATUS_MARK, 100, CALCOP_ADD, 30000, 119},
      {STATUS_BODY_POWER, 7, CALCOP_PERCENT, 50, 4},
      {STATUS_CHARA_VAR, -999999, CALCOP_SUB, 5, -999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.status << " " << c.op << " " << c.operand);
    // The lookup sets the pointer that fits the status's width, so one loop serves 8, 16 and 32
    // bit fields. The 3 is the variable number and must agree with SOP_LEFT_VAR below, or the
    // check would read another variable than the command wrote.
    StatusField f = FindStatusField(*self, c.status, 3);
    if (f.p32) *f.p32 = c.start;
    if (f.p16) *f.p16 = static_cast<std::int16_t>(c.start);
    if (f.p8) *f.p8 = static_cast<std::int8_t>(c.start);
    Operate(c.status, c.op, c.operand, {{SOP_LEFT_VAR, 3}});
    EXPECT_EQ(FindStatusField(*self, c.status, 3).Get(), c.expected);
  }
  // The last case worked on variable 3. Reading the array directly shows that lookup and command
  // did not merely agree on a wrong slot.
  EXPECT_EQ(self->m_vecVar[3], -999999);
}

TEST_F(CmdStatusTest, FollowUpsOfStatusChanges) {
  // Set before the command, because the brake and the speed it is compared with are both worked
  // out from this stage data.
  Data().SetHitLevel(2);
  // 300 ends at 200, and the brake has to come from the limited 200, not from the operand.
  Operate(STATUS_STOP, CALCOP_SET, 300);
  EXPECT_EQ(self->m_CharaData.m_sStopEase, 200);
  EXPECT_DOUBLE_EQ(self->m_dBrake, CalcStepSpeed(Data(), 200));

  // A lowered maximum pulls the current value down with it: HP 800 falls to the new 500, and the
  // SP maximum 40 - 15 = 25 takes SP from 30 to 25.
  self->m_nHp = 800;
  self->m_nSp = 30;
  self->m_CharaData.m_nMaxSp = 40;
  Operate(STATUS_MAX_HP, CALCOP_SET, 500);
  Operate(STATUS_MAX_SP, CALCOP_SUB, 15);
  EXPECT_EQ(self->m_nHp, 500);
  EXPECT_EQ(self->m_nSp, 25);
  EXPECT_EQ(self->m_CharaData.m_nMaxSp, 25);
}

TEST_F(CmdStatusTest, SightOnlyForPlayerOperatedCharacters) {
  // The character is computer-operated here, so the command must leave both the range and the
  // sight in dots alone.
  self->m_CharaData.m_cSightRange = 3;
  self->m_nSight = 48;
  Operate(STATUS_SIGHT, CALCOP_ADD, 2);
  EXPECT_EQ(self->m_CharaData.m_cSightRange, 3);
  EXPECT_EQ(self->m_nSight, 48);
  // Operation 0 makes the character player-operated, which opens the sight status to the command.
  self->m_nOperation = 0;
  self->m_CharaData.m_cSightShape = SIGHT_CIRCLE;
  // The sight change builds a mask, which needs a graphics mode; the scope keeps one up until the
  // test ends.
  const GfxModeScope mode(GfxMode{"DD32Window", 0, 32, 1});
  ASSERT_TRUE(mode.Ok());
  Operate(STATUS_SIGHT, CALCOP_ADD, 50);
  // 3 + 50 = 53 ends at 40. One unit of range is 16 dots, so the sight becomes 40 * 16 = 640, and
  // the mask gets that margin on both sides of the 1280 wide view.
  EXPECT_EQ(self->m_CharaData.m_cSightRange, 40);
  EXPECT_EQ(self->m_nSight, 640);
  // The mask is built again for the new range.
  EXPECT_EQ(scene.Screen().m_Sight.mask.nWidth, 1280 + 2 * 640);
  // Released by hand while the graphics mode is still up; the scope object goes away only when the
  // test returns.
  scene.Screen().m_Sight.Release();
}

TEST_F(CmdStatusTest, PercentOptionTakesAShareOfTheCurrentValue) {
  self->m_CharaData.m_nDefence = 200;
  // The operand becomes 25 percent of the current 200, which is 50, and only then is it added: 200
  // + 50 = 250.
  Operate(STATUS_DEFENSE, CALCOP_ADD, 25, {{SOP_PERCENT, 1}});
  EXPECT_EQ(self->m_CharaData.m_nDefence, 250);
  // Fifty percent of -25 is -12.5, expected as -13: halves round away from zero on the negative
  // side too.
  GameSession().m_PlayData.m_CommonVar[9] = -25;
  Run(*self, CMD_STATUS_OPERATION,
      {{SOP_LEFT_SOURCE, 1}, {SOP_LEFT_VAR, 9}, {SOP_OP, CALCOP_SET}, {SOP_CONST, 50}, {SOP_PERCENT, 1}});
  EXPECT_EQ(GameSession().m_PlayData.m_CommonVar[9], -13);
}

TEST_F(CmdStatusTest, HpAndSpModes) {
  struct Case {
    int mode, op, operand, expected;
  };
  // Maximum 200, current 50.
  const Case cases[] = {
      {0, CALCOP_ADD, 10, 60},  {1, CALCOP_ADD, 10, 70}, {2, CALCOP_ADD, 10, 55}, {2, CALCOP_SET, 50, 25},
      {1, CALCOP_SET, 75, 150}, {3, CALCOP_SET, 0, 50},  {0, CALCOP_SUB, 80, 0},  {0, CALCOP_ADD, 500, 200},
  };
  // Mode 0 takes the operand as it is: 50 + 10 = 60. Mode 1 takes a percentage of the maximum: 10
  // percent of 200 is 20, giving 70. Mode 2 takes a percentage of the current value: 10 percent of
  // 50 is 5, giving 55. Mode 0 also shows the limits, with 50 - 80 ending at 0 and 50 + 500 at the
  // maximum 200.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.op << " " << c.operand);
    // Put back for each case, since the operations change HP and SP in place and the expected
    // values count from 50.
    self->m_CharaData.m_nMaxHp = self->m_CharaData.m_nMaxSp = 200;
    self->m_nHp = self->m_nSp = 50;
    Operate(STATUS_HP, c.op, c.operand, {{SOP_HPSP_MODE, c.mode}});
    Operate(STATUS_SP, c.op, c.operand, {{SOP_HPSP_MODE, c.mode}});
    EXPECT_EQ(self->m_nHp, c.expected);
    EXPECT_EQ(self->m_nSp, c.expected);
  }
  // Parameter 16 shows the gauge of the change.
  self->m_nHp = 50;
  // A fresh gauge, so that a timer of 0 after the first change means the parameter held it back
  // and the second change alone started it.
  self->m_HpGauge = StatusGauge();
  Operate(STATUS_HP, CALCOP_ADD, 10, {{SOP_GAUGE, 0}});
  EXPECT_EQ(self->m_HpGauge.nTimer, 0);
  Operate(STATUS_HP, CALCOP_ADD, 10, {{SOP_GAUGE, 1}});
  EXPECT_GT(self->m_HpGauge.nTimer, 0);
}

TEST_F(CmdStatusTest, InvincibleSkip) {
  self->m_CharaData.m_cInvincible = 1;
  self->m_nHp = 100;
  // The skip covers the whole command, whatever the status: the HP loss and the plain defence
  // change are both dropped.
  Operate(STATUS_HP, CALCOP_SUB, 30, {{SOP_SKIP_INVINCIBLE, 1}});
  Operate(STATUS_DEFENSE, CALCOP_SET, 30, {{SOP_SKIP_INVINCIBLE, 1}});
  EXPECT_EQ(self->m_nHp, 100);
  EXPECT_EQ(self->m_CharaData.m_nDefence, 0);
  // Without the skip the loss is forced through the invincibility.
  Operate(STATUS_HP, CALCOP_SUB, 30);
  EXPECT_EQ(self->m_nHp, 70);
}

TEST_F(CmdStatusTest, HpLossOfAnotherCharacterAsksForTheDeathCheck) {
  self->m_nHp = other->m_nHp = 10;
  // 10 - 5 leaves the target alive with 5, so no death check is asked for.
  Operate(STATUS_HP, CALCOP_SUB, 5, {}, SUBJ_TARGET1);
  EXPECT_EQ(scene.StepFlags().m_bHpChanged, 0);
  // The runner reaching 0 by its own command does not raise the flag; the next loss, which takes
  // the target from 5 to 0, does.
  Operate(STATUS_HP, CALCOP_SET, 0);
  EXPECT_EQ(self->m_nHp, 0);
  EXPECT_EQ(scene.StepFlags().m_bHpChanged, 0);
  Operate(STATUS_HP, CALCOP_SUB, 5, {}, SUBJ_TARGET1);
  EXPECT_EQ(other->m_nHp, 0);
  EXPECT_EQ(scene.StepFlags().m_bHpChanged, 1);

  // The flag is lowered by hand so that the next check sees only the maximum HP command. A maximum
  // of 0 drags HP from 10 to 0, and that counts as a loss too.
  scene.StepFlags().m_bHpChanged = 0;
  other->m_nHp = 10;
  Operate(STATUS_MAX_HP, CALCOP_SET, 0, {}, SUBJ_TARGET1);
  EXPECT_EQ(other->m_nHp, 0);
  EXPECT_EQ(scene.StepFlags().m_bHpChanged, 1);
}

TEST_F(CmdStatusTest, MissingTargetChangesNothing) {
  // Starting values differ from the 0 that each command would write, so even one wrong write
  // shows.
  self->m_nHp = other->m_nHp = 10;
  self->m_CharaData.m_nDefence = 4;
  // The stage gives the runner only its first target, so targets 2, 3 and 4 stand for missing
  // ones.
  Operate(STATUS_HP, CALCOP_SET, 0, {}, SUBJ_TARGET2);
  // The operand names a missing target: the running character's status stays.
  Operate(STATUS_DEFENSE, CALCOP_SET, 0, {{SOP_OPERAND, OPERAND_STATUS}, {SOP_RIGHT_SUBJECT, SUBJ_TARGET4}});
  // A missing target's HP operand does not count as 0 either.
  Operate(STATUS_HP, CALCOP_SET, 0,
          {{SOP_OPERAND, OPERAND_STATUS}, {SOP_RIGHT_SUBJECT, SUBJ_TARGET3}, {SOP_RIGHT_STATUS, STATUS_HP}},
          SUBJ_TARGET1);
  EXPECT_EQ(self->m_nHp, 10);
  EXPECT_EQ(other->m_nHp, 10);
  EXPECT_EQ(self->m_CharaData.m_nDefence, 4);
  EXPECT_EQ(scene.StepFlags().m_bHpChanged, 0);

  // With the target there, its status is the operand.
  other->m_CharaData.m_nDefence = 9;
  // The constant 0 is ignored once the operand is a status; the 9 comes from the target's defence.
  Operate(STATUS_DEFENSE, CALCOP_SET, 0,
          {{SOP_OPERAND, OPERAND_STATUS}, {SOP_RIGHT_SUBJECT, SUBJ_TARGET1}, {SOP_RIGHT_STATUS, STATUS_DEFENSE}});
  EXPECT_EQ(self->m_CharaData.m_nDefence, 9);
}

TEST_F(CmdStatusTest, Variables) {
  // 5 * 1000000 = 5000000 ends at 999999, the same limit the character variables have.
  scene.StageVars()[1000] = 5;
  Run(*self, CMD_STATUS_OPERATION,
      {{SOP_LEFT_SOURCE, 1},
       {SOP_LEFT_SCOPE, VARSCOPE_STAGE},
       {SOP_LEFT_VAR, 1000},
       {SOP_OP, CALCOP_MUL},
       {SOP_CONST, 1000000}});
  EXPECT_EQ(scene.StageVars()[1000], 999999);
  // No third bank: the character's variables are a status.
  self->m_vecVar[2] = 4;
  // A variable source with the character scope names no variable, so the 4 must stay even though
  // variable 2 exists on the character.
  Run(*self, CMD_STATUS_OPERATION,
      {{SOP_LEFT_SOURCE, 1},
       {SOP_LEFT_SCOPE, VARSCOPE_CHARA},
       {SOP_LEFT_VAR, 2},
       {SOP_OP, CALCOP_SET},
       {SOP_CONST, 1}});
  EXPECT_EQ(self->m_vecVar[2], 4);
}

TEST_F(CmdStatusTest, SystemValues) {
  // With the system as the subject, the status parameter is read as a system value number and the
  // character merely runs the command.
  auto system = [this](int value, int op, int operand) {
    Run(*self, CMD_STATUS_OPERATION,
        {{SOP_LEFT_SUBJECT, SUBJ_SYSTEM}, {SOP_LEFT_STATUS, value}, {SOP_OP, op}, {SOP_CONST, operand}});
  };
  scene.TimeLimit().m_nTimeLeft = 500;
  // 500 + 800 = 1300 ends at 999.
  system(SYSVAL_TIME, CALCOP_ADD, 800);
  EXPECT_EQ(scene.TimeLimit().m_nTimeLeft, 999);

  GameSession().m_PlayData.m_nScore = 10;
  system(SYSVAL_SCORE, CALCOP_SUB, 11);
  EXPECT_EQ(GameSession().m_PlayData.m_nScore, 0);

  GameSession().m_PlayData.m_nLives = kUnlimitedLives;
  // Unlimited lives is a marker and not a count, so even a plain set leaves it standing. An
  // ordinary count is worked normally: 5 + 200 ends at 99.
  system(SYSVAL_LIVES, CALCOP_SET, 3);
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, kUnlimitedLives);
  GameSession().m_PlayData.m_nLives = 5;
  system(SYSVAL_LIVES, CALCOP_ADD, 200);
  EXPECT_EQ(GameSession().m_PlayData.m_nLives, 99);

  // The new speed takes effect on an axis whose auto-scroll is on.
  Data().m_bAutoScrollX = 1;
  // 600 ends at 480. The setting counts tenths of a dot, so the camera gets 48.0, divided among
  // the logic steps by the step divisor.
  system(SYSVAL_SCROLL_X, CALCOP_SET, 600);
  EXPECT_EQ(Data().m_nAutoScrollSpeedX, 480);
  EXPECT_DOUBLE_EQ(scene.Camera().m_ScrollX.m_dAutoSpeed, 48.0 / Data().m_dStepDivisor);
  // With the axis switched off the speed is still stored, but the camera must not start to scroll.
  Data().m_bAutoScrollY = 0;
  system(SYSVAL_SCROLL_Y, CALCOP_SET, -30);
  EXPECT_EQ(Data().m_nAutoScrollSpeedY, -30);
  EXPECT_EQ(scene.Camera().m_ScrollY.m_bAuto, 0);

  // Unlimited lives as an operand: 100, or 0 under the option.
  GameSession().m_PlayData.m_nLives = kUnlimitedLives;
  for (const auto& [option, expected] : {std::pair{0, 100}, std::pair{1, 0}}) {
    g_SystemData.m_bLegacyStatus819 = option;
    // 7 is neither expected result, so both options have to write the defence.
    self->m_CharaData.m_nDefence = 7;
    Operate(STATUS_DEFENSE, CALCOP_SET, 0,
            {{SOP_OPERAND, OPERAND_STATUS}, {SOP_RIGHT_SUBJECT, SUBJ_SYSTEM}, {SOP_RIGHT_STATUS, SYSVAL_LIVES}});
    EXPECT_EQ(self->m_CharaData.m_nDefence, expected) << option;
  }
}

TEST_F(CmdStatusTest, CoordinatesStartFromTheScreenCentre) {
  int x = 0, y = 0;
  // "＝" by coordinate kind: absolute and screen places, relative moves.
  Operate(STATUS_X, CALCOP_SET, 100, {{SOP_LEFT_COORD, COORD_ABS}});
  // The place is read back through the coordinate getter; the assertion stops the test before x is
  // compared if the getter did not deliver one.
  ASSERT_EQ(GetCoordX(x, self, COORD_ABS, nullptr), 1);
  EXPECT_EQ(x, 100);
  // A relative set moves from the present place: 100 - 12 = 88.
  Operate(STATUS_X, CALCOP_SET, -12, {{SOP_LEFT_COORD, COORD_REL}});
  ASSERT_EQ(GetCoordX(x, self, COORD_ABS, nullptr), 1);
  EXPECT_EQ(x, 88);
  Operate(STATUS_Y, CALCOP_SET, 400, {{SOP_LEFT_COORD, COORD_SCREEN}});
  ASSERT_EQ(GetCoordY(y, self, COORD_SCREEN, 0, nullptr), 1);
  EXPECT_EQ(y, 400);
  // "＋" adds to the screen centre, whatever the kind.
  Operate(STATUS_Y, CALCOP_ADD, 5, {{SOP_LEFT_COORD, COORD_SCREEN}});
  ASSERT_EQ(GetCoordY(y, self, COORD_SCREEN, 0, nullptr), 1);
  EXPECT_EQ(y, 405);
}

TEST_F(CmdStatusTest, VanishKillsByOperation) {
  self->m_nHp = other->m_nHp = 10;
  // Operation 0 marks the target as player-operated. Such a character loses its HP and asks for
  // the death check, while the computer-operated runner below is flagged and keeps its HP.
  other->m_nOperation = 0;
  Switch(*self, SUBJ_TARGET1, 0, 1);
  EXPECT_EQ(other->m_nHp, 0);
  EXPECT_EQ(other->m_bVanish, 0);
  EXPECT_EQ(scene.StepFlags().m_bHpChanged, 1);

  scene.StepFlags().m_bHpChanged = 0;
  Switch(*self, SUBJ_SELF, 0, 1);
  EXPECT_EQ(self->m_bVanish, 1);
  EXPECT_EQ(self->m_nHp, 10);
  EXPECT_EQ(scene.StepFlags().m_bHpChanged, 0);

  // A missing target: nothing, not the running character either.
  self->m_bVanish = 0;
  Switch(*self, SUBJ_TARGET2, 0, 1);
  EXPECT_EQ(self->m_bVanish, 0);
  EXPECT_EQ(scene.StepFlags().m_bHpChanged, 0);
}

TEST_F(CmdStatusTest, StateFlags) {
  struct Case {
    int which;
    // The accessor returns a reference to the field, so one loop can check several members. The
    // lambdas capture nothing, which is what lets them convert to this plain function pointer.
    std::int8_t& (*field)(cCharaData&);
  };
  const Case cases[] = {{1, [](cCharaData& d) -> std::int8_t& { return d.m_bTransparent; }},
                        {2, [](cCharaData& d) -> std::int8_t& { return d.m_bFixedFacing; }},
                        {4, [](cCharaData& d) -> std::int8_t& { return d.m_cInvincible; }},
                        {6, [](cCharaData& d) -> std::int8_t& { return d.m_bAutoScrollSync; }}};
  for (const Case& c : cases) {
    // On, then off: a command that could only set the flag would pass the first round and fail the
    // second.
    for (const int value : {1, 0}) {
      // Subject values other than targets and the system name the running character.
      Switch(*self, 9, c.which, value);
      EXPECT_EQ(c.field(self->m_CharaData), value) << c.which;
    }
  }
  // State 6 lives in two places, the character data checked above and this flag on the character
  // itself; both have to follow.
  Switch(*self, SUBJ_SELF, 6, 1);
  EXPECT_EQ(self->m_bScrollSync, 1);
}

TEST_F(CmdStatusTest, EnlargeStaysWithinOneToTen) {
  struct Case {
    int value, scale;
  };
  // 200 does not fit a signed 8 bit field and would turn negative if stored first, so the limit
  // must act on the full parameter. 0 and -5 both end at 1.
  const Case cases[] = {{3, 3}, {0, 1}, {200, 10}, {-5, 1}};
  for (const Case& c : cases) {
    Switch(*self, SUBJ_SELF, 5, c.value);
    EXPECT_EQ(self->m_CharaData.m_cEnlarge, c.scale) << c.value;
    EXPECT_EQ(self->m_nWidth, 32 * c.scale) << c.value;
  }
  // A change starts the crush grace unless the option keeps the counter.
  self->m_nStepCounter = 0;
  // The last case left the scale at 1, so asking for 1 again is no change and must not touch the
  // counter.
  Switch(*self, SUBJ_SELF, 5, 1);
  EXPECT_EQ(self->m_nStepCounter, 0);
  Switch(*self, SUBJ_SELF, 5, 2);
  EXPECT_EQ(self->m_nStepCounter, 2);
  self->m_nStepCounter = 0;
  // With the option on, the scale still goes to 4, but the counter stays at the 0 set just before.
  g_SystemData.m_bLegacyScale831 = 1;
  Switch(*self, SUBJ_SELF, 5, 4);
  EXPECT_EQ(self->m_nStepCounter, 0);
  EXPECT_EQ(self->m_CharaData.m_cEnlarge, 4);
}

TEST_F(CmdStatusTest, FlyAndEnlargeOnTheHero) {
  // Changed before the copy is taken, so the hero is set up as player-operated.
  def.m_cOperatedBy = 0;
  cPlayer& hero = *scene.NewPlayer();
  cCharaData copy = def;
  hero.Setup(1, copy, 0, 0);
  MoveTo(hero, 640, 640);
  ASSERT_EQ(hero.m_bFly, 0);
  Switch(hero, SUBJ_SELF, 3, MOVEMODE_FLY_STOP);
  EXPECT_EQ(hero.m_bFly, 1);
  EXPECT_EQ(hero.m_CharaData.m_cFlying, MOVEMODE_FLY_STOP);

  // The hit-box display follows the new size.
  Switch(hero, SUBJ_SELF, 5, 3);
  // The hero's width is scaled from its own base width, not from the 32 dots of the other
  // characters.
  EXPECT_EQ(hero.m_nWidth, 3 * hero.m_nBaseWidth);
  // The body frame is searched for by its kind, so its position in the list does not matter; the
  // assertion below guards the dereference after it.
  const auto body = std::find_if(hero.m_vecHitFrame.begin(), hero.m_vecHitFrame.end(),
                                 [](const HitFrame& f) { return f.nKind == 0; });
  ASSERT_NE(body, hero.m_vecHitFrame.end());
  EXPECT_EQ(body->nWidth, hero.m_nWidth);

  // A computer-operated character does not fly by it.
  Switch(*self, SUBJ_SELF, 3, MOVEMODE_FLY_STOP);
  EXPECT_EQ(self->m_bFly, 0);
}

TEST_F(CmdStatusTest, AutoScrollSwitch) {
  // 20 tenths of a dot make the 2.0 expected below, again divided by the step divisor.
  Data().m_nAutoScrollSpeedY = 20;
  Switch(*self, SUBJ_SYSTEM, 1, 1);
  EXPECT_EQ(Data().m_bAutoScrollY, 1);
  EXPECT_EQ(scene.Camera().m_ScrollY.m_bAuto, 1);
  EXPECT_DOUBLE_EQ(scene.Camera().m_ScrollY.m_dAutoSpeed, 2.0 / Data().m_dStepDivisor);
  // Switching off must also zero the camera's speed, not just its flag, and the horizontal axis
  // stays out of it throughout.
  Switch(*self, SUBJ_SYSTEM, 1, 0);
  EXPECT_EQ(scene.Camera().m_ScrollY.m_bAuto, 0);
  EXPECT_EQ(scene.Camera().m_ScrollY.m_dAutoSpeed, 0.0);
  EXPECT_EQ(scene.Camera().m_ScrollX.m_bAuto, 0);
}

}  // namespace
