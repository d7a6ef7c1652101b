// The flow-control command: its operations on the selected flows of the character or a target, its condition gate, deferred deletion and a flow restarting itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/Cond.h"
#include "data/flows/CondList.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "flow/CmdHandlers.h"
#include "flow/CmdTable.h"
#include "flow/FlowInterpreter.h"
#include "flow/runs/FlowRun.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Targets.h"
#include "support/TestStage.h"

namespace flowcontroltest {
namespace {

constexpr int kController = 9;  // the ID of the flow that runs the command
constexpr int kLong = 100;      // a wait that outlasts every test

cFlowCmd Cmd(int type, int useTime, int instant) {
  cFlowCmd cmd;
  cmd.m_cNumbering = CMDNUM_FLOW;
  cmd.m_cType = static_cast<std::int8_t>(type);
  cmd.m_sUseTime = static_cast<std::int16_t>(useTime);
  cmd.m_bInstant = static_cast<std::int8_t>(instant);
  cmd.m_vecParam.assign(static_cast<std::size_t>(g_CmdTypeTable[static_cast<std::size_t>(type)].m_nParamCount), 0);
  return cmd;
}

cFlowCmd Wait() { return Cmd(CMD_WAIT, kLong, 0); }

cFlowCmd Control(int op, int sel, int id = 0, int subject = 0) {
  cFlowCmd cmd = Cmd(CMD_FLOW_CONTROL, 0, 1);
  cmd.m_vecParam = {op, sel, id, subject};
  return cmd;
}

cFlow Flow(int id, std::vector<cFlowCmd> cmds, int group = 0) {
  cFlow flow;
  flow.m_cFlowId = static_cast<std::int8_t>(id);
  flow.m_cTrigger = TRIGGER_ALWAYS;
  flow.m_cGroup = static_cast<std::int8_t>(group);
  flow.m_vecCmd = std::move(cmds);
  return flow;
}

// Each run as a letter: d to be deleted, s stopped, p paused, r running, - not running.
std::string States(const cCharaBase& chara) {
  std::string out;
  for (const cFlowRun& run : chara.m_vecFlowRun)
    out += run.m_bToDelete ? 'd' : run.m_bStopped ? 's' : run.m_bPaused ? 'p' : run.m_bRunning ? 'r' : '-';
  return out;
}

std::vector<int> Ids(const cCharaBase& chara) {
  std::vector<int> ids;
  for (const cFlow& flow : chara.m_CharaData.m_vecFlow) ids.push_back(flow.m_cFlowId);
  return ids;
}

// A character with flows of IDs 5, 5 and 6 after its controller, and a target (slot 1) with
// flows of IDs 5, 5 and 6; every flow started.
class FlowControl : public ::testing::Test, public TestStage {
 protected:
  FlowControl() : TestStage({.flows = &PlayerFlows()}) {}
  void SetUp() override {
    self = &Add();
    other = &Add();
    SetTarget(*self, 0, other, 1);
  }
  void TearDown() override { self->ClearRefs(); }

  cChara& Add() {
    cChara& chara = scene.NewChara();
    chara.ResetFromData(nullptr, 0, 0, 0);
    chara.m_nOperation = 1;
    chara.m_nHp = 10;
    return chara;
  }
  // The controller runs `control` first, then waits.
  void Install(const cFlowCmd& control) {
    self->SetFlowList({Flow(kController, {control, Wait()}), Flow(5, {Wait()}), Flow(5, {Wait()}), Flow(6, {Wait()})},
                      0, -1);
    other->SetFlowList({Flow(5, {Wait()}), Flow(5, {Wait()}), Flow(6, {Wait()})}, 0, -1);
    self->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
    other->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  }
  // The flow part of the character's update.
  void Step(cCharaBase& chara) {
    EXPECT_EQ(scene.Flows().StepFlows(chara, 0, false), 0);
    scene.Flows().FinishFlows(chara, {});
  }

  cChara* self = nullptr;
  cChara* other = nullptr;
};

TEST_F(FlowControl, OperationsOnTheSelectedFlows) {
  const struct {
    const char* name;
    cFlowCmd control;
    const char* selfAfter;
    const char* otherAfter;
    std::vector<int> otherIds;
  } cases[] = {
      {"end this flow", Control(FLOWOP_END, FLOWSEL_THIS), "-rrr", "rrr", {5, 5, 6}},
      {"end the others", Control(FLOWOP_END, FLOWSEL_OTHERS), "r---", "rrr", {5, 5, 6}},
      {"pause by ID", Control(FLOWOP_PAUSE, FLOWSEL_ID, 5), "rppr", "rrr", {5, 5, 6}},
      {"pause by ID on target 1", Control(FLOWOP_PAUSE, FLOWSEL_ID, 5, 1), "rrrr", "ppr", {5, 5, 6}},
      {"stop for good by ID", Control(FLOWOP_STOP_FOREVER, FLOWSEL_ID, 6), "rrrs", "rrr", {5, 5, 6}},
      {"delete by ID on a target: at once, neighbours too", Control(FLOWOP_DELETE, FLOWSEL_ID, 5, 1), "rrrr", "r", {6}},
      {"an empty target slot", Control(FLOWOP_PAUSE, FLOWSEL_ID, 5, 2), "rrrr", "rrr", {5, 5, 6}},
      {"a subject past the slots is the character", Control(FLOWOP_PAUSE, FLOWSEL_ID, 6, 7), "rrrp", "rrr", {5, 5, 6}},
      {"ID 0 matches nothing", Control(FLOWOP_END, FLOWSEL_ID, 0), "rrrr", "rrr", {5, 5, 6}},
      {"an unknown operation", Control(6, FLOWSEL_OTHERS), "rrrr", "rrr", {5, 5, 6}},
      {"an unknown selection", Control(FLOWOP_END, 3), "rrrr", "rrr", {5, 5, 6}},
  };
  for (const auto& c : cases) {
    Install(c.control);
    Step(*self);
    EXPECT_EQ(States(*self), c.selfAfter) << c.name;
    EXPECT_EQ(States(*other), c.otherAfter) << c.name;
    EXPECT_EQ(Ids(*other), c.otherIds) << c.name;
  }
}

TEST_F(FlowControl, EndingTheOthersEndsPausedOnesToo) {
  Install(Control(FLOWOP_END, FLOWSEL_OTHERS));
  self->m_vecFlowRun[1].Pause();
  Step(*self);
  EXPECT_EQ(self->m_vecFlowRun[1].m_bRunning, 0);
  EXPECT_EQ(States(*self), "rp--") << "ended, still marked paused";
}

TEST_F(FlowControl, ResumingLetsAPausedFlowStepAgain) {
  Install(Control(FLOWOP_RESUME, FLOWSEL_ID, 6));
  self->m_vecFlowRun[3].Pause();
  const int steps = self->m_vecFlowRun[3].m_nStepCount;
  Step(*self);
  EXPECT_EQ(States(*self), "rrrr");
  EXPECT_EQ(self->m_vecFlowRun[3].m_nStepCount, steps + 1) << "resumed before its turn in the same step";
}

TEST_F(FlowControl, TheCharactersOwnFlowsAreDeletedAfterItsFlowLoop) {
  Install(Control(FLOWOP_DELETE, FLOWSEL_ID, 5));
  EXPECT_EQ(scene.Flows().StepFlows(*self, 0, false), 0);
  EXPECT_EQ(States(*self), "rddr") << "marked while the loop runs";
  EXPECT_EQ(Ids(*self), (std::vector<int>{kController, 5, 5, 6}));
  scene.Flows().FinishFlows(*self, {});
  EXPECT_EQ(Ids(*self), (std::vector<int>{kController, 6}));
  EXPECT_EQ(States(*self), "rr");

  Install(Control(FLOWOP_DELETE, FLOWSEL_THIS));
  Step(*self);
  EXPECT_EQ(Ids(*self), (std::vector<int>{5, 5, 6})) << "a flow deleting itself";
}

TEST_F(FlowControl, AFalseGateDoesNothingAndTheCommandStillLastsItsTime) {
  cFlowCmd control = Control(FLOWOP_END, FLOWSEL_OTHERS);
  control.m_bInstant = 0;
  control.m_sUseTime = kLong;
  control.m_pCondList = std::make_shared<cCondList>();
  control.m_pCondList->m_bEnabled = 1;
  control.m_pCondList->m_cMatchMode = CONDJOIN_ALL;
  cCond cond;
  cond.m_cKind = COND_CHARA_VAR;
  cond.m_sVarIndex = 1;
  cond.m_cCompare = CMP_EQ;
  cond.m_nConst = 1;
  control.m_pCondList->m_vecCond = {cond};
  Install(control);
  Step(*self);
  EXPECT_EQ(States(*self), "rrrr");
  EXPECT_EQ(self->m_vecFlowRun[0].m_nCurCmd, 0) << "the command goes on";
  self->m_vecVar[1] = 1;  // now the gate holds, in a later step of the same command
  Step(*self);
  EXPECT_EQ(States(*self), "r---");
}

TEST_F(FlowControl, StartingRestartsFromTheFirstCommandWhateverTheState) {
  Install(Control(FLOWOP_START, FLOWSEL_OTHERS));
  self->m_vecFlowRun[1].m_nStepCount = 7;
  EndFlowRun(self->m_vecFlowRun[2], *self);
  StopFlowRunForever(self->m_vecFlowRun[3], *self);
  Step(*self);
  EXPECT_EQ(self->m_vecFlowRun[1].m_nStepCount, 1) << "started over, then stepped in its turn";
  EXPECT_EQ(self->m_vecFlowRun[2].m_bRunning, 1) << "an ended flow runs again";
  EXPECT_EQ(self->m_vecFlowRun[3].m_bRunning, 1) << "a stopped one is set running";
  EXPECT_EQ(self->m_vecFlowRun[3].m_nStepCount, 0);
  Step(*self);
  EXPECT_EQ(self->m_vecFlowRun[3].m_nStepCount, 0) << "but is never stepped";
}

// A flow restarting itself with its last command is started over, and the step, which goes on
// with the new run, reports it finished: the update ends it at once.
TEST_F(FlowControl, AFlowRestartingItselfWithItsLastCommandEnds) {
  self->SetFlowList({Flow(kController, {Control(FLOWOP_START, FLOWSEL_THIS)})}, 0, -1);
  self->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  Step(*self);
  EXPECT_EQ(States(*self), "-");

  // Not the last: the new run skips the command, flagged finished, and waits.
  self->SetFlowList({Flow(kController, {Control(FLOWOP_START, FLOWSEL_THIS), Wait()})}, 0, -1);
  self->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  Step(*self);
  EXPECT_EQ(States(*self), "r");
  EXPECT_EQ(self->m_vecFlowRun[0].m_vecCmdRun[0].m_bFinished, 1);
  EXPECT_EQ(self->m_vecFlowRun[0].m_nCurCmd, 1);
}

// A started flow with a group takes that group on its owner, whose own flow end releases it.
TEST_F(FlowControl, StartingATargetsFlowTakesTheGroupOfItsOwner) {
  constexpr int kGroup = 3;
  self->SetFlowList({Flow(kController, {Control(FLOWOP_START, FLOWSEL_ID, 7, 1), Wait()})}, 0, -1);
  other->SetFlowList({Flow(7, {Cmd(CMD_WAIT, 1, 0)}, kGroup)}, 0, -1);
  self->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  Step(*self);
  EXPECT_EQ(States(*other), "r");
  EXPECT_EQ(other->m_vecGroupBusy[kGroup], 1);
  EXPECT_EQ(self->m_vecGroupBusy[kGroup], 0) << "the running character's groups stay free";
  for (int i = 0; i < kLong && other->m_vecFlowRun[0].m_bRunning; ++i) Step(*other);
  EXPECT_EQ(States(*other), "-");
  EXPECT_EQ(other->m_vecGroupBusy[kGroup], 0) << "released by the owner's end";
}

// A deletion of another character's flows while that character's own step is under way frees
// none of the records the step goes on with (the sanitizer build would see a read of one).
TEST_F(FlowControl, DeletingAFlowWhoseStepIsUnderWayFreesNothingInUse) {
  static cCharaBase* deleter = nullptr;
  cCmdTable table = PlayerCmdTable();
  // Every wait of the target starts the deleter's flows of the stage start, whose command deletes
  // the target's flows of ID 5: the waiting one among them.
  table.m_Handlers[CMD_WAIT] = [](const cFlowContext& ctx) {
    if (&ctx.chara != deleter) deleter->RunFlowByTrigger(TRIGGER_STAGE_START, nullptr, 0);
  };
  const cFlowInterpreter flows(table);
  scene.UseFlows(flows);
  deleter = self;
  cFlow start = Flow(1, {Control(FLOWOP_DELETE, FLOWSEL_ID, 5, 1)});
  start.m_cTrigger = TRIGGER_STAGE_START;
  self->SetFlowList({start}, 0, -1);
  other->SetFlowList({Flow(5, {Wait()}), Flow(6, {Wait()}), Flow(5, {Wait()})}, 0, -1);
  other->RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  Step(*other);
  EXPECT_EQ(Ids(*other), (std::vector<int>{6}));
  EXPECT_EQ(States(*other), "r");
  deleter = nullptr;
}

// Flows of the stage start that start each other run their stage commands at once, nested; the
// nesting is cut short instead of running the stack out.
TEST_F(FlowControl, StageFlowsStartingThemselvesOverAndOverAreCutShort) {
  cFlow flow = Flow(kController, {Control(FLOWOP_START, FLOWSEL_THIS)});
  flow.m_cTrigger = TRIGGER_STAGE_START;
  self->SetFlowList({flow}, 0, -1);
  self->RunFlowByTriggerDefault(TRIGGER_STAGE_START);
  EXPECT_EQ(States(*self), "-");
}

}  // namespace
}  // namespace flowcontroltest
