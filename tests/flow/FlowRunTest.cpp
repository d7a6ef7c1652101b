// Flows stepped on a character whose commands log the step they run in.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/EdMove.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "flow/CmdHandlers.h"
#include "flow/FlowInterpreter.h"
#include "flow/commands/TenthRhythm.h"
#include "flow/runs/FlowRun.h"
#include "shell/Report.h"
#include "stage/objects/StepSpeed.h"
#include "stage/objects/chara/CharaBase.h"
#include "support/ShownBoxes.h"
#include "support/TestStage.h"

namespace {

using Log = std::vector<std::string>;

// "step:name" per handler call; the name is the command's text.
Log g_log;
// Handlers receive only their context, so the step number reaches the log through this global.
// RunFlow advances it; tests that step a flow by hand set it themselves.
int g_step = 0;

// The context holds the character's stage and, for a command of a flow, that flow's run of it.
void Record(const cFlowContext& ctx) {
  EXPECT_EQ(ctx.chara.m_lpStage, &ctx.stage);
  if (ctx.flow) {
    const std::vector<cCmdRun>& runs = ctx.flow->m_vecCmdRun;
    // Addresses are compared, not values: a handler must get the flow's own run of the command,
    // because what it writes there, such as m_nRemain, has to last into the next step.
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [&](const cCmdRun& run) { return &run == &ctx.cmd; }));
  }
  g_log.push_back(std::to_string(g_step) + ":" + ctx.cmd.m_pCmd->m_strText);
}

// Logs m_bWaiting as it stands while the handler runs, so a change made when this command ends
// first shows in the entry of a later command. It needs a context with a flow.
void RecordWaiting(const cFlowContext& ctx) {
  Record(ctx);
  g_log.back() += " w" + std::to_string(ctx.flow->m_bWaiting);
}

void AbortFlow(const cFlowContext& ctx) {
  Record(ctx);
  // The flag ends only the current step. The command itself still counts as done, so the next step
  // goes on with the command after it.
  ctx.flow->m_bAbortStep = 1;
}

// Asks for two more steps when it starts.
void Lengthen(const cFlowContext& ctx) {
  Record(ctx);
  // Without the m_bStarted guard the command would gain two steps on every call and never run out.
  // ResetCmdRun clears the flag, so each new start lengthens the command once.
  if (!ctx.cmd.m_bStarted) ctx.cmd.m_nRemain += 2;
  ctx.cmd.m_bStarted = 1;
}

void FireOnTenth(const cFlowContext& ctx) {
  if (ActsThisTenth(ctx)) Record(ctx);
}

// Being instant and taking no time are separate things: an instant command lets the next one start
// in the same step, yet with a duration above 0 it keeps running beside it.
struct CmdSpec {
  const char* name;
  int duration;  // logic steps
  bool instant;
  int type = CMD_WAIT;
};

// Searched for as a substring of the reported box, so it has to match the interpreter's message
// exactly.
constexpr const char* kUnexpectedUnfinished = "使用時間0なので、ここにくることはあり得ないはず！";

// Install builds flow_ and a matching run_, and RunFlow then starts, steps and ends that run. run_
// points into flow_, so the command list must not be resized between installing and running. The
// character's group flags are not touched by Install, so tests that install twice clear them by
// hand.
class FlowRunTest : public ::testing::Test, public TestStage {
 protected:
  void SetUp() override {
    // Every command notes itself, through the stage's own table.
    table_.m_Handlers.fill(Record);
    scene.UseFlows(flows_);
    // The three group lists are indexed by the flow's group, so they need all kFlowGroups entries
    // before any flow starts or ends.
    chara_.m_vecGroupBusy.assign(cCharaBase::kFlowGroups, 0);
    chara_.m_vecGroupEnded.assign(cCharaBase::kFlowGroups, 0);
    chara_.m_vecGroupStarted.assign(cCharaBase::kFlowGroups, 0);
    chara_.m_lpStage = &scene;
    g_log.clear();
    g_step = 0;
  }

  // The character's copy of a flow and its run record.
  void Install(const std::vector<CmdSpec>& cmds, int trigger = TRIGGER_NONE, int group = 0) {
    flow_.m_cTrigger = static_cast<std::int8_t>(trigger);
    flow_.m_cGroup = static_cast<std::int8_t>(group);
    flow_.m_vecCmd.clear();
    for (const CmdSpec& spec : cmds) {
      cFlowCmd cmd;
      cmd.m_cType = static_cast<std::int8_t>(spec.type);
      cmd.m_bInstant = spec.instant;
      cmd.m_strText = spec.name;
      // The parameters are sized from the type table and zeroed, so a test can set a single one by
      // index after installing.
      cmd.m_vecParam.assign(static_cast<std::size_t>(g_CmdTypeTable[spec.type].m_nParamCount), 0);
      flow_.m_vecCmd.push_back(cmd);
    }
    // A fresh record drops flags left by an earlier Install, such as m_bStopped or m_bKeyLatch.
    run_ = cFlowRun();
    run_.m_pFlow = &flow_;
    // The run records are made in a second loop because they hold pointers to the commands: adding
    // to m_vecCmd can move its elements and would leave earlier pointers dangling.
    for (std::size_t i = 0; i < cmds.size(); ++i) {
      cCmdRun cmdRun;
      cmdRun.m_pCmd = &flow_.m_vecCmd[i];
      cmdRun.m_nDuration = cmds[i].duration;
      run_.m_vecCmdRun.push_back(cmdRun);
    }
  }

  // Starts the flow and steps it as the character update does; the step it finished in, or -1.
  int RunFlow(int maxSteps = 50) {
    // Reset before the start, so the returned step and the logged ones both count from 0; a flow
    // that finishes in its first step gives 0.
    g_step = 0;
    StartFlowRun(run_, flows_, chara_);
    for (; g_step < maxSteps; ++g_step) {
      // The flow is ended only when a step reports 1. If maxSteps runs out first, the result is -1
      // and the run is left as it was.
      if (StepFlowRun(run_, flows_, chara_) == 1) {
        EndFlowRun(run_, chara_);
        return g_step;
      }
    }
    return -1;
  }

  std::vector<int> Remains() const {
    std::vector<int> remains;
    for (const cCmdRun& cmdRun : run_.m_vecCmdRun) remains.push_back(cmdRun.m_nRemain);
    return remains;
  }

  // Must be declared before flows_, which is constructed from it. Tests swap handlers in this
  // table after that, and the interpreter picks the changes up.
  cCmdTable table_;
  cFlowInterpreter flows_{table_};
  cCharaBase chara_;
  cFlow flow_;
  cFlowRun run_;
};

TEST_F(FlowRunTest, InstantCommandsAllRunInTheStepTheyStart) {
  Install({{"A", 0, true}, {"B", 0, true}, {"C", 0, true}});
  EXPECT_EQ(RunFlow(), 0);
  EXPECT_EQ(g_log, (Log{"0:A", "0:B", "0:C"}));
  EXPECT_EQ(run_.m_nStepCount, 0);
  EXPECT_EQ(run_.m_bRunning, 0);
}

// P uses steps 0 to 2 and its last step still holds Q back, so Q starts in step 3. Q is instant,
// so R starts beside it and ends in step 4. m_nStepCount is 4 because the finishing step is not
// counted.
TEST_F(FlowRunTest, TimedCommandHoldsTheFollowingOnesUntilTheNextStep) {
  Install({{"P", 3, false}, {"Q", 0, true}, {"R", 2, false}});
  EXPECT_EQ(RunFlow(), 4);
  EXPECT_EQ(g_log, (Log{"0:P", "1:P", "2:P", "3:Q", "3:R", "4:R"}));
  EXPECT_EQ(run_.m_nStepCount, 4);
}

// In the first case A has run three of its four steps when C, the last command, ends and takes the
// flow with it. In the second the last command is instant, yet the flow waits for its three steps.
// In the third B ends at once, so A gets one step of ten.
TEST_F(FlowRunTest, UnfinishedInstantCommandRunsBesideLaterOnesAndOnlyTheLastEndsTheFlow) {
  const struct {
    std::vector<CmdSpec> cmds;
    int finishStep;
    Log log;
  } cases[] = {
      {{{"A", 4, true}, {"B", 2, false}, {"C", 1, false}}, 2, {"0:A", "0:B", "1:A", "1:B", "2:A", "2:C"}},
      {{{"A", 1, false}, {"B", 3, true}}, 3, {"0:A", "1:B", "2:B", "3:B"}},
      {{{"A", 10, true}, {"B", 0, true}}, 0, {"0:A", "0:B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log.back());
    g_log.clear();
    Install(c.cmds);
    EXPECT_EQ(RunFlow(), c.finishStep);
    EXPECT_EQ(g_log, c.log);
  }
}

// A timed command of duration 0 runs its handler once and still closes the step, unlike an instant
// one: B has to wait for step 1.
TEST_F(FlowRunTest, TimedCommandOfNoTimeHoldsTheFlowForOneStep) {
  Install({{"A", 0, false}, {"B", 0, true}, {"C", 0, false}});
  EXPECT_EQ(RunFlow(), 1);
  EXPECT_EQ(g_log, (Log{"0:A", "1:B", "1:C"}));
}

// A is instant, so B would normally share step 0; the abort pushes it to step 1. A is not run
// again. Step 1 finishes the flow and so adds nothing to the count either.
TEST_F(FlowRunTest, AbortEndsTheStepAtOnceAndTheFlowGoesOnNextStep) {
  table_.m_Handlers[CMD_FLOW_CONTROL] = AbortFlow;
  Install({{"A", 0, true, CMD_FLOW_CONTROL}, {"B", 0, true}, {"C", 0, false}});
  EXPECT_EQ(RunFlow(), 1);
  EXPECT_EQ(g_log, (Log{"0:A", "1:B", "1:C"}));
  EXPECT_EQ(run_.m_nStepCount, 0);  // an aborted step is not counted
}

// The warp is left out for not being instant and the summon although it is. Both stay unfinished,
// and still the flow is not left running and its group is reported as ended without staying busy.
TEST_F(FlowRunTest, BeforeStageFlowRunsOnlyItsInstantStageCommandsInsideStart) {
  Install({{"summon", 0, true, CMD_SUMMON_ITEM},
           {"clear", 0, true, CMD_STAGE_CLEAR},
           {"warp", 0, false, CMD_WARP},
           {"flow", 0, true, CMD_FLOW_CONTROL},
           {"code", 0, true, CMD_EXEC_CODE}},
          TRIGGER_STAGE_START, 4);
  // StartFlowRun does the whole pass here without any StepFlowRun, and -1 marks entries logged
  // before step 0.
  g_step = -1;
  StartFlowRun(run_, flows_, chara_);
  EXPECT_EQ(g_log, (Log{"-1:clear", "-1:flow", "-1:code"}));
  EXPECT_EQ(run_.m_bRunning, 0);
  std::vector<int> finished;
  for (const cCmdRun& cmdRun : run_.m_vecCmdRun) finished.push_back(cmdRun.m_bFinished);
  EXPECT_EQ(finished, (std::vector<int>{0, 1, 0, 1, 1}));
  EXPECT_EQ(chara_.m_vecGroupEnded[4], 1);
  EXPECT_EQ(chara_.m_vecGroupBusy[4], 0);
}

// The pass gives each command a single call, so the three-step one is logged once, reported, and
// marked finished all the same. The abort in the second command keeps the third from running.
TEST_F(FlowRunTest, BeforeStagePassReportsALongCommandAndStopsAtAnAbort) {
  const int savedDebug = g_bDebugLog;
  g_bDebugLog = 1;
  std::vector<std::string> boxes;
  ShownBoxes answered(boxes);
  table_.m_Handlers[CMD_FLOW_CONTROL] = AbortFlow;
  Install({{"long", 3, true, CMD_EXEC_CODE}, {"stop", 0, true, CMD_FLOW_CONTROL}, {"after", 0, true, CMD_PLAY_SOUND}},
          TRIGGER_STAGE_START);
  g_step = -1;
  StartFlowRun(run_, flows_, chara_);
  // Restored before the checks, because a failing ASSERT_EQ returns from the test at once and
  // would leave the global switched on for later tests.
  g_bDebugLog = savedDebug;
  EXPECT_EQ(g_log, (Log{"-1:long", "-1:stop"}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(kUnexpectedUnfinished), std::string::npos);
  EXPECT_EQ(run_.m_vecCmdRun[0].m_bFinished, 1);
  EXPECT_EQ(run_.m_vecCmdRun[2].m_bFinished, 0);
  EXPECT_EQ(run_.m_bRunning, 0);
}

TEST_F(FlowRunTest, StartClearsTheRunAndTakesTheGroupOfAnAlwaysFlowOnly) {
  // Group 0 means no group, so an always flow in it takes nothing, and a flow with another trigger
  // takes nothing even in group 3.
  const struct {
    int trigger, group, takes;
  } cases[] = {{TRIGGER_ALWAYS, 3, 1}, {TRIGGER_ALWAYS, 0, 0}, {TRIGGER_DAMAGED, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.trigger << "/" << c.group);
    chara_.m_vecGroupBusy.assign(cCharaBase::kFlowGroups, 0);
    chara_.m_vecGroupStarted.assign(cCharaBase::kFlowGroups, 0);
    Install({{"A", 2, false}, {"B", 2, false}}, c.trigger, c.group);
    // Leftovers of an earlier run are planted by hand, so the zeros checked below must come from
    // StartFlowRun.
    run_.m_nCurCmd = 1;
    run_.m_nStepCount = 7;
    run_.m_bWaiting = 1;
    run_.m_vecCmdRun[0].m_bFinished = 1;
    StartFlowRun(run_, flows_, chara_);
    EXPECT_EQ(run_.m_bRunning, 1);
    EXPECT_EQ(run_.m_bStartedThisFrame, 1);
    EXPECT_EQ(run_.m_nCurCmd, 0);
    EXPECT_EQ(run_.m_nStepCount, 0);
    EXPECT_EQ(run_.m_bWaiting, 0);
    EXPECT_EQ(run_.m_vecCmdRun[0].m_bFinished, 0);
    int busy = 0, started = 0;
    // Summing over all groups shows that no other group was taken; the check on group 3 then shows
    // that the right one was.
    for (int g = 0; g < cCharaBase::kFlowGroups; ++g) {
      busy += chara_.m_vecGroupBusy[g];
      started += chara_.m_vecGroupStarted[g];
    }
    EXPECT_EQ(busy, c.takes);
    EXPECT_EQ(started, c.takes);
    EXPECT_EQ(chara_.m_vecGroupBusy[3], c.takes);
  }
}

// The second run is cut off with one step of P left and Q not yet started. Ending it clears what
// remains, so the third run logs exactly what the first did.
TEST_F(FlowRunTest, FlowStartsAfreshAfterEndingEvenMidway) {
  Install({{"P", 3, false}, {"Q", 0, true}});
  ASSERT_EQ(RunFlow(), 3);
  const Log whole = g_log;
  EXPECT_EQ(Remains(), (std::vector<int>{0, 0}));

  StartFlowRun(run_, flows_, chara_);
  StepFlowRun(run_, flows_, chara_);
  StepFlowRun(run_, flows_, chara_);
  EndFlowRun(run_, chara_);
  EXPECT_EQ(Remains(), (std::vector<int>{0, 0}));

  g_log.clear();
  EXPECT_EQ(RunFlow(), 3);
  EXPECT_EQ(g_log, whole);
}

// The latch is released only when the trigger is not TRIGGER_ALWAYS and m_bLegacyFlowEnd is off.
// The end of the group is reported for any non-zero group in these rows, including those of flows
// that did not take it when starting.
TEST_F(FlowRunTest, EndReleasesTheGroupAndTheKeyLatchAsTheOptionSays) {
  const struct {
    int trigger, keepLatch, group, latchAfter;
  } cases[] = {
      {TRIGGER_DAMAGED, 0, 2, 0},
      {TRIGGER_DAMAGED, 1, 2, 1},
      {TRIGGER_ALWAYS, 0, 2, 1},
      {TRIGGER_HIT_CHARA, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.trigger << "/" << c.keepLatch << "/" << c.group);
    chara_.m_vecGroupEnded.assign(cCharaBase::kFlowGroups, 0);
    chara_.m_bGroupEnded = 0;
    g_SystemData.m_bLegacyFlowEnd = c.keepLatch;
    Install({{"A", 5, false}, {"B", 5, false}}, c.trigger, c.group);
    StartFlowRun(run_, flows_, chara_);
    StepFlowRun(run_, flows_, chara_);
    // Added after the flow has started, since starting a command can empty this list by itself and
    // would hide whether EndFlowRun does.
    run_.m_lstArrange.emplace_back();
    run_.m_bKeyLatch = 1;
    EndFlowRun(run_, chara_);
    EXPECT_EQ(run_.m_bRunning, 0);
    EXPECT_TRUE(run_.m_lstArrange.empty());
    EXPECT_EQ(Remains(), (std::vector<int>{0, 0}));
    EXPECT_EQ(run_.m_bKeyLatch, c.latchAfter);
    EXPECT_EQ(chara_.m_bGroupEnded, c.group != 0);
    EXPECT_EQ(chara_.m_vecGroupEnded[2], c.group != 0);
  }
}

// The same trigger and group would lose the latch and report the group if the flow were running.
// Ending a flow that never started must leave all of it alone.
TEST_F(FlowRunTest, EndOfAnIdleFlowChangesNothing) {
  Install({{"A", 5, false}}, TRIGGER_DAMAGED, 2);
  run_.m_bKeyLatch = 1;
  run_.m_lstArrange.emplace_back();
  EndFlowRun(run_, chara_);
  EXPECT_EQ(run_.m_bKeyLatch, 1);
  EXPECT_EQ(run_.m_lstArrange.size(), 1u);
  EXPECT_EQ(chara_.m_bGroupEnded, 0);
}

// Unlike EndFlowRun, stopping leaves m_bRunning set, though it also clears the remaining steps and
// reports the group as ended. On an idle flow it sets only m_bStopped.
TEST_F(FlowRunTest, StopForeverReleasesTheGroupOnlyOfARunningFlow) {
  Install({{"A", 5, false}}, TRIGGER_ALWAYS, 6);
  StartFlowRun(run_, flows_, chara_);
  StepFlowRun(run_, flows_, chara_);
  StopFlowRunForever(run_, chara_);
  EXPECT_EQ(run_.m_bStopped, 1);
  EXPECT_EQ(run_.m_bRunning, 1);
  EXPECT_EQ(Remains(), (std::vector<int>{0}));
  EXPECT_EQ(chara_.m_vecGroupEnded[6], 1);
  EXPECT_EQ(chara_.m_bGroupEnded, 1);

  // Install rebuilds the flow and its run but not the character, so the flags raised by the first
  // half are cleared here.
  chara_.m_vecGroupEnded[6] = 0;
  chara_.m_bGroupEnded = 0;
  Install({{"A", 5, false}}, TRIGGER_ALWAYS, 6);
  StopFlowRunForever(run_, chara_);
  EXPECT_EQ(run_.m_bStopped, 1);
  EXPECT_EQ(run_.m_bRunning, 0);
  EXPECT_EQ(chara_.m_vecGroupEnded[6], 0);
  EXPECT_EQ(chara_.m_bGroupEnded, 0);
}

// The flag is 1 after M1 ends, back to 0 after M2, left alone by N, which closes by itself, and 1
// again after M3.
TEST_F(FlowRunTest, KeyMessageHandsItsEndToTheFlowsNextMessage) {
  table_.m_Handlers.fill(RecordWaiting);
  Install({{"M1", 1, false, CMD_MESSAGE},
           {"I", 0, true},
           {"M2", 1, false, CMD_MESSAGE},
           {"W", 1, false},
           {"N", 1, false, CMD_MESSAGE},
           {"M3", 1, false, CMD_MESSAGE}});
  flow_.m_vecCmd[4].m_vecParam[6] = 1;  // closes by itself: not a key message
  EXPECT_EQ(RunFlow(), 4);
  EXPECT_EQ(g_log, (Log{"0:M1 w0", "1:I w1", "1:M2 w1", "2:W w0", "3:N w0", "4:M3 w0"}));
  // The flag outlives the end of the flow; it is StartFlowRun that clears it.
  EXPECT_EQ(run_.m_bWaiting, 1);
}

// The reset copies the duration as it is, negative values included. The handler still runs at
// least once, and the remaining count ends at 0 even from INT_MIN, where a plain decrement would
// overflow.
TEST_F(FlowRunTest, CommandRunsOutItsDurationOnTheCurrentCharacter) {
  const struct { int duration, steps; } cases[] = {{0, 1}, {1, 1}, {3, 3}, {-5, 1}, {INT_MIN, 1}};
  Install({{"A", 0, false}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duration);
    g_log.clear();
    cCmdRun& cmdRun = run_.m_vecCmdRun[0];
    cmdRun.m_nDuration = c.duration;
    cmdRun.m_bFinished = cmdRun.m_nTick = cmdRun.m_bStarted = 1;
    cmdRun.m_dWorkA = cmdRun.m_dWorkB = 2.0;
    ResetCmdRun(cmdRun, chara_, run_);
    EXPECT_EQ(cmdRun.m_nRemain, c.duration);
    EXPECT_EQ(cmdRun.m_bFinished + cmdRun.m_nTick + cmdRun.m_bStarted, 0);
    EXPECT_EQ(cmdRun.m_dWorkA + cmdRun.m_dWorkB, 0.0);
    // Starts at 1 because the RunCmd call that returns finished is not counted by the loop body.
    // The limit of 10 keeps a command that never finishes from hanging the test.
    int steps = 1;
    while (!RunCmd(cmdRun, flows_, chara_, &run_) && steps < 10) ++steps;
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(g_log.size(), static_cast<std::size_t>(c.steps));
    EXPECT_EQ(cmdRun.m_nRemain, 0);
  }
}

// One step of its own plus the two added by the handler makes steps 0 to 2, so the next command
// starts in step 3.
TEST_F(FlowRunTest, HandlerLengthensItsCommandThroughTheRemainingSteps) {
  table_.m_Handlers[CMD_MOVE_STRAIGHT] = Lengthen;
  Install({{"move", 1, false, CMD_MOVE_STRAIGHT}, {"after", 0, true}});
  EXPECT_EQ(RunFlow(), 3);
  EXPECT_EQ(g_log, (Log{"0:move", "1:move", "2:move", "3:after"}));
}

// The arrange command leaves the pending list in place when it starts; the first command of
// another type empties it.
TEST_F(FlowRunTest, StartingCommandTakesThePendingArrangementsUnlessItIsOne) {
  Install({{"arrange", 0, true, CMD_ARRANGE}, {"wait", 0, true}});
  run_.m_lstArrange.emplace_back();
  ResetCmdRun(run_.m_vecCmdRun[0], chara_, run_);
  EXPECT_EQ(run_.m_lstArrange.size(), 1u);
  ResetCmdRun(run_.m_vecCmdRun[1], chara_, run_);
  EXPECT_TRUE(run_.m_lstArrange.empty());
}

// The distance is m_sDistance plus m_sDistanceStep times the clone number, times 16 when counted
// in half-blocks: 1 + 1 * 2 = 3 half-blocks is 48, and over 12 steps gives speed 4. Mode 1 derives
// the speed from the time; mode 2 derives the time from the speed, so 30 at speed 4 is 7.5, cut to
// 7.
TEST_F(FlowRunTest, MoveSpeedOrTimeFollowsFromTheDistance) {
  // The rows without time expect a speed cut to 6 or -6, so they hold only under this limit.
  ASSERT_EQ(Data().m_dMaxSpeed, 6.0);
  const struct {
    int mode, unit, distance, distanceStep, clone, duration;
    double speed;
    int keepNegative, wantDuration;
    double wantSpeed;
  } cases[] = {
      {0, 1, 30, 0, 0, 10, 2.5, 0, 10, 2.5},  // time and speed: unchanged
      {3, 1, 30, 0, 0, 10, 2.5, 0, 10, 2.5},  // unknown mode: unchanged
      {1, 1, 30, 0, 0, 10, 0.0, 0, 10, 3.0},
      {1, 0, 2, 0, 0, 8, 0.0, 0, 8, 4.0},    // half-blocks
      {1, 1, 10, 5, 2, 4, 0.0, 0, 4, 5.0},   // clone distance
      {1, 0, 1, 1, 2, 12, 0.0, 0, 12, 4.0},  // clone distance in half-blocks
      {1, 1, 30, 0, 0, -10, 0.0, 0, -10, -3.0},
      {1, 1, 4, 0, 0, 0, 0.0, 0, 0, 4.0},    // no time: the whole distance at once
      {1, 1, 100, 0, 0, 0, 0.0, 0, 0, 6.0},  // ... no faster than the speed limit
      {1, 1, -100, 0, 0, 0, 0.0, 0, 0, -6.0},
      {2, 1, 30, 0, 0, 99, 4.0, 0, 7, 4.0},  // truncated
      {2, 0, 2, 0, 0, 99, 5.0, 0, 6, 5.0},
      {2, 1, -30, 0, 0, 99, 4.0, 0, 7, 4.0},  // negative made positive
      {2, 1, 30, 0, 0, 99, -4.0, 0, 7, -4.0},
      {2, 1, -30, 0, 0, 99, 4.0, 1, -7, 4.0},  // ... unless the option keeps it
      {2, 1, 30, 0, 0, 99, 0.0, 0, 0, 0.0},    // no speed: ends at once
      {2, 0, 32767, 32767, 32767, 99, 0.1, 0, INT_MAX, 0.1},
      {2, 0, -32767, -32767, 32767, 99, 0.1, 1, INT_MIN, 0.1},
      {2, 0, -32767, -32767, 32767, 99, 0.1, 0, INT_MAX, 0.1},
  };
  // The 32767 rows reach 17179344896 before the division by 0.1, already beyond 32 bits, so the
  // time must be clamped. The last one must come out as INT_MAX, which negating a clamped INT_MIN
  // could not give.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " distance " << c.distance << " duration " << c.duration
                                    << " speed " << c.speed);
    g_SystemData.m_bLegacyMoveSpeed = c.keepNegative;
    cFlowCmd cmd;
    CreateEdMove(cmd.m_pEdMove);
    cmd.m_pEdMove->m_cPrepareMode = static_cast<std::int8_t>(c.mode);
    cmd.m_pEdMove->m_cMoveOption8 = static_cast<std::int8_t>(c.unit);
    cmd.m_pEdMove->m_sDistance = static_cast<std::int16_t>(c.distance);
    cmd.m_pEdMove->m_sDistanceStep = static_cast<std::int16_t>(c.distanceStep);
    cCmdRun cmdRun;
    cmdRun.m_nDuration = c.duration;
    cmdRun.m_dSpeed = c.speed;
    CalcMoveSpeedOrTime(cmdRun, Data(), cmd, c.clone);
    EXPECT_EQ(cmdRun.m_nDuration, c.wantDuration);
    EXPECT_DOUBLE_EQ(cmdRun.m_dSpeed, c.wantSpeed);
  }
}

TEST_F(FlowRunTest, OncePerTenthHandlerActsOnTheFirstStepAndEveryTenthAfter) {
  // Set before Install, because TenthsToSteps uses the steps per frame: at 4 per frame, 5 tenths
  // become 120 steps, or 24 per tenth.
  Data().SetHitLevel(4);
  ASSERT_EQ(Data().m_nStepsPerFrame, 4);
  table_.m_Handlers[CMD_SHOT] = FireOnTenth;
  Install({{"shot", TenthsToSteps(Data(), 5), false, CMD_SHOT}});
  ASSERT_EQ(run_.m_vecCmdRun[0].m_nDuration, 120);
  // Counted from 0, the last of 120 steps is 119. The default limit of 50 would stop the flow too
  // early.
  EXPECT_EQ(RunFlow(200), 119);
  const Log fires{"0:shot", "24:shot", "48:shot", "72:shot", "96:shot"};
  EXPECT_EQ(g_log, fires);

  // Ended within a tenth, the command keeps no part of it into its next run.
  StartFlowRun(run_, flows_, chara_);
  // Thirty steps end the run 6 steps into its second tenth. If that part were kept, the firing
  // steps of the next run would shift away from 0, 24, 48, 72 and 96.
  for (g_step = 0; g_step < 30; ++g_step) StepFlowRun(run_, flows_, chara_);
  EndFlowRun(run_, chara_);
  g_log.clear();
  EXPECT_EQ(RunFlow(200), 119);
  EXPECT_EQ(g_log, fires);
}

}  // namespace
