// Starting, stepping and ending a character's flows, and running their commands.
#include "stage/FlowRun.h"

#include <cassert>
#include <cmath>
#include <cstddef>

#include "data/CmdType.h"
#include "data/EdMove.h"
#include "data/Flow.h"
#include "data/FlowCmd.h"
#include "data/FlowEnums.h"
#include "data/StageData.h"
#include "data/SystemData.h"
#include "platform/SjisLiteral.h"
#include "shell/Checked.h"
#include "shell/ui/MesBox.h"
#include "stage/objects/CharaBase.h"
#include "stage/CmdHandlers.h"
#include "stage/FlowArrange.h"
#include "stage/objects/MoverMath.h"
#include "stage/PlayScene.h"

namespace {

// Types from here on act on the stage rather than move or arm the character: only they run
// before the stage starts.
constexpr int kFirstStageStartType = CMD_FLOW_CONTROL;

// The message parameters that, both 0, make a message that waits for its key and removes nothing.
constexpr std::size_t kMessageRemoveParam = 15;
constexpr std::size_t kMessageCloseParam = 6;

std::int32_t ParamOrZero(const cFlowCmd& cmd, std::size_t index) {
  return index < cmd.m_vecParam.size() ? cmd.m_vecParam[index] : 0;
}

// Such a message hands its end to the flow's next message, which then shows without a lead-in.
bool IsKeyMessage(const cFlowCmd& cmd) {
  return cmd.m_cType == CMD_MESSAGE && ParamOrZero(cmd, kMessageRemoveParam) == 0 &&
         ParamOrZero(cmd, kMessageCloseParam) == 0;
}

void FlagGroupEnded(const cFlow& flow, cCharaBase& chara) {
  if (flow.m_cGroup == 0) return;
  CheckedAt(chara.m_vecGroupEnded, flow.m_cGroup) = 1;
  chara.m_bGroupEnded = 1;
}

void ClearRemain(std::vector<cCmdRun>& runs) {
  for (cCmdRun& run : runs) run.m_nRemain = 0;
}

}  // namespace

void cCmdRun::Reset(cCharaBase& chara, cFlowRun& flow) {
  m_nRemain = m_nDuration;
  m_bFinished = m_nTick = m_bStarted = 0;
  m_dWorkA = m_dWorkB = 0.0;
  // An arrangement is aimed at a later command: the one that queues it must not take it.
  if (m_pCmd->m_cType == CMD_ARRANGE) return;
  ApplyFlowArranges(chara, flow, *this);
  flow.m_lstArrange.clear();
}

int cCmdRun::Run(cCharaBase& chara, cFlowRun* flow) {
  // A character no stage made (a tool's, a test's) has nothing to act in: a debug build stops
  // here, the player runs the command as one that does nothing.
  assert(chara.m_lpStage);
  if (chara.m_lpStage) ExecCmd(cFlowContext{*chara.m_lpStage, chara, flow, *this});
  // Compared before the count-down: a saturated negative duration must not wrap around.
  if (m_nRemain > 1) {
    --m_nRemain;
    return 0;
  }
  m_nRemain = 0;
  return 1;
}

void cCmdRun::CalcMoveSpeedOrTime(const cStageData& stage, const cFlowCmd& cmd, int clone) {
  if (!cmd.m_pEdMove) return;
  const cEdMove& move = *cmd.m_pEdMove;
  // In double: many clones of a long distance in half-blocks overflow an int.
  double distance = move.m_sDistance + static_cast<double>(move.m_sDistanceStep) * clone;
  if (move.m_cMoveOption8 != 1) distance *= 16;

  if (move.m_cPrepareMode == 1) {
    if (m_nDuration != 0) {
      m_dSpeed = distance / m_nDuration;
    } else {
      // No time to spread it over: the whole distance in the one step, no faster than any move.
      m_dSpeed = std::copysign(std::fmin(std::fabs(distance), stage.m_dMaxSpeed), distance);
    }
  } else if (move.m_cPrepareMode == 2) {
    if (m_dSpeed == 0.0) {
      // A move that never gets anywhere ends at once rather than lasting forever.
      m_nDuration = 0;
      return;
    }
    const double steps = distance / m_dSpeed;
    m_nDuration = Trunc(steps);
    if (m_nDuration < 0 && !g_SystemData.KeepNegativeMoveTime()) m_nDuration = Trunc(-steps);
  }
}

void cFlowRun::Start(cCharaBase& owner) {
  m_bRunning = 1;
  m_nCurCmd = m_nStepCount = m_bWaiting = 0;
  for (cCmdRun& run : m_vecCmdRun) run.m_bFinished = 0;
  m_bStartedThisFrame = 1;

  if (m_pFlow->m_cTrigger == TRIGGER_ALWAYS && m_pFlow->m_cGroup != 0) {
    CheckedAt(owner.m_vecGroupBusy, m_pFlow->m_cGroup) = 1;
    CheckedAt(owner.m_vecGroupStarted, m_pFlow->m_cGroup) = 1;
  }
  if (m_pFlow->m_cTrigger != TRIGGER_STAGE_START || m_vecCmdRun.empty()) return;

  // Before the stage starts there are no steps: the flow's stage commands run here, once each.
  m_bAbortStep = 0;
  for (std::size_t i = 0; i < m_vecCmdRun.size(); ++i) {
    const cFlowCmd& cmd = *m_vecCmdRun[i].m_pCmd;
    if (cmd.m_cType < kFirstStageStartType || !cmd.m_bInstant) continue;
    m_vecCmdRun[i].Reset(owner, *this);
    if (!CheckedAt(m_vecCmdRun, static_cast<long long>(i)).Run(owner, this))
      DebugBoxF("%s", "使用時間0なので、ここにくることはあり得ないはず！"_sj);
    CheckedAt(m_vecCmdRun, static_cast<long long>(i)).m_bFinished = 1;
    if (m_bAbortStep) break;
  }
  End(owner);
}

int cFlowRun::Step(cCharaBase& owner) {
  m_bAbortStep = 0;
  // By index and re-read after every command: a command may move the flow on or end it.
  for (int i = 0; i <= m_nCurCmd && i < static_cast<int>(m_vecCmdRun.size()); ++i) {
    if (CheckedAt(m_vecCmdRun, i).m_bFinished) continue;
    if (CheckedAt(m_vecCmdRun, i).m_nRemain == 0) {
      cCmdRun& starting = CheckedAt(m_vecCmdRun, i);
      starting.Reset(owner, *this);
      if (!starting.m_pCmd->m_bInstant && !IsKeyMessage(*starting.m_pCmd)) m_bWaiting = 0;
    }
    const bool instant = CheckedAt(m_vecCmdRun, i).m_pCmd->m_bInstant;
    const int finished = CheckedAt(m_vecCmdRun, i).Run(owner, this);
    cCmdRun& run = CheckedAt(m_vecCmdRun, i);
    const bool last = i == static_cast<int>(m_vecCmdRun.size()) - 1;

    if (instant) {
      if (finished) {
        run.m_bFinished = 1;
        if (last) return 1;
      }
      // The next command starts in this same step, beside this one if it goes on running.
      if (i == m_nCurCmd) ++m_nCurCmd;
      if (m_bAbortStep) return 0;
      continue;
    }
    if (!finished) {
      // A running timed command holds the flow; earlier instant ones still run beside it.
      if (m_bAbortStep) return 0;
      continue;
    }
    run.m_bFinished = 1;
    if (IsKeyMessage(*run.m_pCmd)) m_bWaiting = 1;
    if (last) return 1;
    ++m_nCurCmd;
    break;  // the next command starts in the next step
  }
  if (!m_vecCmdRun.empty() && m_vecCmdRun.back().m_bFinished) return 1;
  ++m_nStepCount;
  return 0;
}

void cFlowRun::End(cCharaBase& chara) {
  if (!m_bRunning) return;
  m_bRunning = 0;
  m_lstArrange.clear();
  ClearRemain(m_vecCmdRun);
  FlagGroupEnded(*m_pFlow, chara);
  if (!g_SystemData.KeepKeyLatchOnEnd() && m_pFlow->m_cTrigger != TRIGGER_ALWAYS) m_bKeyLatch = 0;
}

void cFlowRun::StopForever(cCharaBase& chara) {
  m_bStopped = 1;
  if (!m_bRunning) return;
  ClearRemain(m_vecCmdRun);
  FlagGroupEnded(*m_pFlow, chara);
}
