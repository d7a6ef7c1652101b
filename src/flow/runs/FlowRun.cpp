// Starting, stepping and ending a character's flows, and running their commands.
#include "flow/runs/FlowRun.h"

#include <atomic>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "data/flows/CmdType.h"
#include "data/flows/EdMove.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "flow/CmdHandlers.h"
#include "flow/FlowInterpreter.h"
#include "flow/runs/FlowArrange.h"
#include "platform/SjisLiteral.h"
#include "shell/Checked.h"
#include "shell/Report.h"
#include "shell/ui/MesBox.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// Types from here on act on the stage rather than move or arm the character: only they run
// before the stage starts.
constexpr int kFirstStageStartType = CMD_FLOW_CONTROL;

// The message parameters that, both 0, make a message that waits for its key and removes nothing.

std::int32_t ParamOrZero(const cFlowCmd& cmd, std::size_t index) {
  return index < cmd.m_vecParam.size() ? cmd.m_vecParam[index] : 0;
}

// Such a message hands its end to the flow's next message, which then shows without a lead-in.
bool IsKeyMessage(const cFlowCmd& cmd) {
  return cmd.m_cType == CMD_MESSAGE && ParamOrZero(cmd, MSGP_REMOVE) == 0 && ParamOrZero(cmd, MSGP_DISP_MODE) == 0;
}

void FlagGroupEnded(const cFlow& flow, cCharaBase& chara) {
  if (flow.m_cGroup == 0) return;
  CheckedAt(chara.m_vecGroupEnded, flow.m_cGroup) = 1;
  chara.m_bGroupEnded = 1;
}

// A stage command may start flows of the stage start again (a flow-control start on its own flow,
// or two characters' flows starting each other), and each such start runs their stage commands
// again at once: past this many nested passes a pass is cut short, so that no game data can run
// the stack out.
constexpr int kStageStartNesting = 32;
thread_local int t_nStageStartDepth = 0;

// The character's own copy of the run's command, which an arrangement changes for the
// command's later runs as well.
cFlowCmd* OwnCommand(cFlowRun& flow, const cCmdRun& run) {
  if (!flow.m_pFlow) return nullptr;
  for (cFlowCmd& cmd : flow.m_pFlow->m_vecCmd)
    if (&cmd == run.m_pCmd) return &cmd;
  return nullptr;
}

void ClearRemain(std::vector<cCmdRun>& runs) {
  for (cCmdRun& run : runs) run.m_nRemain = 0;
}

}  // namespace

void ResetCmdRun(cCmdRun& run, cCharaBase& chara, cFlowRun& flow) {
  run.m_nRemain = run.m_nDuration;
  run.m_bFinished = run.m_nTick = run.m_bStarted = 0;
  run.m_dWorkA = run.m_dWorkB = 0.0;
  // An arrangement is aimed at a later command: the one that queues it must not take it.
  if (run.m_pCmd->m_cType == CMD_ARRANGE || flow.m_lstArrange.empty()) return;
  if (cFlowCmd* cmd = OwnCommand(flow, run)) ApplyFlowArranges(*cmd, chara, &flow);
  flow.m_lstArrange.clear();
}

int RunCmd(cCmdRun& run, const cFlowInterpreter& flows, cCharaBase& chara, cFlowRun* flow) {
  // A character no stage made (a tool's, a test's) has nothing to act in: a debug build stops
  // here, the player runs the command as one that does nothing.
  assert(chara.m_lpStage);
  if (chara.m_lpStage) ExecCmd(cFlowContext{*chara.m_lpStage, chara, flow, run, flows});
  // Compared before the count-down: a saturated negative duration must not wrap around.
  if (run.m_nRemain > 1) {
    --run.m_nRemain;
    return 0;
  }
  run.m_nRemain = 0;
  return 1;
}

void CalcMoveSpeedOrTime(cCmdRun& run, const cStageData& stage, const cFlowCmd& cmd, int clone) {
  if (!cmd.m_pEdMove) return;
  const cEdMove& move = *cmd.m_pEdMove;
  // In double: many clones of a long distance in half-blocks overflow an int.
  double distance = move.m_sDistance + static_cast<double>(move.m_sDistanceStep) * clone;
  if (move.m_cMoveOption8 != 1) distance *= 16;

  if (move.m_cPrepareMode == 1) {
    if (run.m_nDuration != 0) {
      run.m_dSpeed = distance / run.m_nDuration;
    } else {
      // No time to spread it over: the whole distance in the one step, no faster than any move.
      run.m_dSpeed = std::copysign(std::fmin(std::fabs(distance), stage.m_dMaxSpeed), distance);
    }
  } else if (move.m_cPrepareMode == 2) {
    if (run.m_dSpeed == 0.0) {
      // A move that never gets anywhere ends at once rather than lasting forever.
      run.m_nDuration = 0;
      return;
    }
    const double steps = distance / run.m_dSpeed;
    run.m_nDuration = Trunc(steps);
    if (run.m_nDuration < 0 && !g_SystemData.KeepNegativeMoveTime()) run.m_nDuration = Trunc(-steps);
  }
}

void StartFlowRun(cFlowRun& flowRun, const cFlowInterpreter& flows, cCharaBase& owner) {
  flowRun.m_bRunning = 1;
  flowRun.m_nCurCmd = flowRun.m_nStepCount = flowRun.m_bWaiting = 0;
  for (cCmdRun& run : flowRun.m_vecCmdRun) run.m_bFinished = 0;
  flowRun.m_bStartedThisFrame = 1;

  if (flowRun.m_pFlow->m_cTrigger == TRIGGER_ALWAYS && flowRun.m_pFlow->m_cGroup != 0) {
    CheckedAt(owner.m_vecGroupBusy, flowRun.m_pFlow->m_cGroup) = 1;
    CheckedAt(owner.m_vecGroupStarted, flowRun.m_pFlow->m_cGroup) = 1;
  }
  if (flowRun.m_pFlow->m_cTrigger != TRIGGER_STAGE_START || flowRun.m_vecCmdRun.empty()) return;

  // Before the stage starts there are no steps: the flow's stage commands run here, once each.
  flowRun.m_bAbortStep = 0;
  if (t_nStageStartDepth >= kStageStartNesting) {
    // Once: data that does it does it at every step.
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true))
      ReportPrintf("flow %d: its stage commands start flows of the stage start over and over; cut short",
                   static_cast<int>(flowRun.m_pFlow->m_cFlowId));
    EndFlowRun(flowRun, owner);
    return;
  }
  ++t_nStageStartDepth;
  for (std::size_t i = 0; i < flowRun.m_vecCmdRun.size(); ++i) {
    const cFlowCmd& cmd = *flowRun.m_vecCmdRun[i].m_pCmd;
    if (cmd.m_cType < kFirstStageStartType || !cmd.m_bInstant) continue;
    ResetCmdRun(flowRun.m_vecCmdRun[i], owner, flowRun);
    if (!RunCmd(CheckedAt(flowRun.m_vecCmdRun, static_cast<long long>(i)), flows, owner, &flowRun))
      DebugBoxF("%s", "使用時間0なので、ここにくることはあり得ないはず！"_sj);
    CheckedAt(flowRun.m_vecCmdRun, static_cast<long long>(i)).m_bFinished = 1;
    if (flowRun.m_bAbortStep) break;
  }
  --t_nStageStartDepth;
  EndFlowRun(flowRun, owner);
}

int StepFlowRun(cFlowRun& flowRun, const cFlowInterpreter& flows, cCharaBase& owner) {
  flowRun.m_bAbortStep = 0;
  // By index and re-read after every command: a command may move the flow on or end it.
  for (int i = 0; i <= flowRun.m_nCurCmd && i < static_cast<int>(flowRun.m_vecCmdRun.size()); ++i) {
    if (CheckedAt(flowRun.m_vecCmdRun, i).m_bFinished) continue;
    if (CheckedAt(flowRun.m_vecCmdRun, i).m_nRemain == 0) {
      cCmdRun& starting = CheckedAt(flowRun.m_vecCmdRun, i);
      ResetCmdRun(starting, owner, flowRun);
      if (!starting.m_pCmd->m_bInstant && !IsKeyMessage(*starting.m_pCmd)) flowRun.m_bWaiting = 0;
    }
    const bool instant = CheckedAt(flowRun.m_vecCmdRun, i).m_pCmd->m_bInstant;
    const int finished = RunCmd(CheckedAt(flowRun.m_vecCmdRun, i), flows, owner, &flowRun);
    cCmdRun& run = CheckedAt(flowRun.m_vecCmdRun, i);
    const bool last = i == static_cast<int>(flowRun.m_vecCmdRun.size()) - 1;

    if (instant) {
      if (finished) {
        run.m_bFinished = 1;
        if (last) return 1;
      }
      // The next command starts in this same step, beside this one if it goes on running.
      if (i == flowRun.m_nCurCmd) ++flowRun.m_nCurCmd;
      if (flowRun.m_bAbortStep) return 0;
      continue;
    }
    if (!finished) {
      // A running timed command holds the flow; earlier instant ones still run beside it.
      if (flowRun.m_bAbortStep) return 0;
      continue;
    }
    run.m_bFinished = 1;
    if (IsKeyMessage(*run.m_pCmd)) flowRun.m_bWaiting = 1;
    if (last) return 1;
    ++flowRun.m_nCurCmd;
    break;  // the next command starts in the next step
  }
  if (!flowRun.m_vecCmdRun.empty() && flowRun.m_vecCmdRun.back().m_bFinished) return 1;
  ++flowRun.m_nStepCount;
  return 0;
}

void EndFlowRun(cFlowRun& flowRun, cCharaBase& chara) {
  if (!flowRun.m_bRunning) return;
  flowRun.m_bRunning = 0;
  flowRun.m_lstArrange.clear();
  ClearRemain(flowRun.m_vecCmdRun);
  FlagGroupEnded(*flowRun.m_pFlow, chara);
  if (!g_SystemData.KeepKeyLatchOnEnd() && flowRun.m_pFlow->m_cTrigger != TRIGGER_ALWAYS) flowRun.m_bKeyLatch = 0;
}

void StopFlowRunForever(cFlowRun& flowRun, cCharaBase& chara) {
  flowRun.m_bStopped = 1;
  if (!flowRun.m_bRunning) return;
  ClearRemain(flowRun.m_vecCmdRun);
  FlagGroupEnded(*flowRun.m_pFlow, chara);
}
