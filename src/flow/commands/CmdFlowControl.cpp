// The flow-control command.
#include "flow/commands/CmdFlowControl.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/flows/CondList.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "flow/FlowInterpreter.h"
#include "flow/conditions/Conditions.h"
#include "flow/runs/FlowList.h"
#include "flow/runs/FlowRun.h"
#include "shell/Checked.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

enum FlowControlParam : std::size_t { PARAM_OP = 0, PARAM_SEL = 1, PARAM_ID = 2, PARAM_SUBJECT = 3 };

int Param(const cFlowCmd& cmd, std::size_t index) { return index < cmd.m_vecParam.size() ? cmd.m_vecParam[index] : 0; }

bool GateHolds(const cFlowContext& ctx, const cFlowCmd& cmd) {
  cCondList* gate = cmd.m_pCondList.get();
  if (!gate || !gate->m_bEnabled) return true;
  return CheckCondList(ctx.stage, gate->m_vecCond, gate->m_cMatchMode, &ctx.chara);
}

bool InList(const std::vector<cFlowRun>& runs, const cFlowRun& run) {
  for (const cFlowRun& r : runs)
    if (&r == &run) return true;
  return false;
}

// Parameter 3: 1..4 a target (null when its slot is empty), anything else the character itself.
cCharaBase* Subject(cCharaBase& chara, int subject) {
  if (subject < 1 || subject > cCharaBase::kTargetSlots) return &chara;
  return CheckedAt(chara.m_vecTarget, subject - 1);
}

// Starts the run again from its first command, ending it first whatever its state; the owner's
// groups are taken, so that the owner's own End releases them.
int Restart(cFlowRun& run, const cFlowInterpreter& flows, cCharaBase& owner) {
  EndFlowRun(run, owner);
  owner.RemoveFlowAnime(run.m_nSerial);
  StartFlowRun(run, flows, owner);
  run.m_bAbortStep = 1;
  return 0;
}

// One operation on `run` of `owner`, other than a start or a deletion.
void Operate(int op, cCharaBase& owner, cFlowRun& run) {
  const int serial = run.m_nSerial;
  switch (op) {
    case FLOWOP_END:
      EndFlowRun(run, owner);
      owner.RemoveFlowAnime(serial);
      run.m_bAbortStep = 1;
      break;
    case FLOWOP_PAUSE:
      run.Pause();
      owner.PauseFlowAnime(serial);
      run.m_bAbortStep = 1;
      break;
    case FLOWOP_RESUME:
      run.Resume();
      owner.ResumeFlowAnime(serial);
      break;
    case FLOWOP_STOP_FOREVER:
      StopFlowRunForever(run, owner);
      owner.RemoveFlowAnime(serial);
      run.m_bAbortStep = 1;
      break;
    default: break;
  }
}

// The character's own flows are deleted once its update has left the flow loop: the run may be
// the one stepping now.
void MarkForDeletion(cCharaBase& chara, cFlowRun& run) {
  chara.m_bFlowDeletePending = 1;
  run.m_bToDelete = 1;
  run.m_bAbortStep = 1;
}

// The operation on the run the command belongs to. It is the record the step goes on with, which
// a flow change during this step may have set apart from the list: the step settles it back.
void OperateOnThis(const cFlowContext& ctx, int op) {
  cFlowRun& run = *ctx.flow;
  if (op == FLOWOP_START)
    Restart(run, ctx.flows, ctx.chara);
  else if (op == FLOWOP_DELETE)
    MarkForDeletion(ctx.chara, run);
  else
    Operate(op, ctx.chara, run);
}

// The operation on every run of `owner` that `selected` picks, walked by index: a start may run
// stage commands that change the list, and a deletion moves the next run into the deleted one's
// place.
template <class Selected>
void OperateOnList(const cFlowContext& ctx, int op, cCharaBase& owner, Selected selected) {
  for (std::size_t i = 0; i < owner.m_vecFlowRun.size();) {
    cFlowRun& run = owner.m_vecFlowRun[i];
    if (!selected(run)) {
      ++i;
    } else if (op == FLOWOP_START) {
      int live = -1;
      CallFlowRun(owner, i, ctx.flows, Restart, &live);
      i = live >= 0 ? static_cast<std::size_t>(live) + 1 : i;
    } else if (op != FLOWOP_DELETE) {
      Operate(op, owner, run);
      ++i;
    } else if (&owner == &ctx.chara) {
      MarkForDeletion(owner, run);
      ++i;
    } else {
      RemoveFlow(owner, static_cast<int>(i));
    }
  }
}

}  // namespace

void CmdFlowControl(const cFlowContext& ctx) {
  const cFlowCmd* cmd = ctx.cmd.m_pCmd;
  if (!cmd) return;
  const int op = Param(*cmd, PARAM_OP);
  const int sel = Param(*cmd, PARAM_SEL);
  const int id = Param(*cmd, PARAM_ID);
  if (op < FLOWOP_START || op > FLOWOP_STOP_FOREVER || !GateHolds(ctx, *cmd)) return;
  // The current flow is told by its serial: after a flow change during this step its record and
  // the list's copy of it are two, and the step replaces the copy with the record.
  const int current = ctx.flow ? ctx.flow->m_nSerial : -1;
  switch (sel) {
    case FLOWSEL_THIS:
      if (ctx.flow) OperateOnThis(ctx, op);
      break;
    case FLOWSEL_OTHERS:
      OperateOnList(ctx, op, ctx.chara, [current](const cFlowRun& run) { return run.m_nSerial != current; });
      break;
    case FLOWSEL_ID: {
      cCharaBase* subject = Subject(ctx.chara, Param(*cmd, PARAM_SUBJECT));
      if (!subject || id == 0) break;
      const auto ofId = [id](const cFlowRun& run) { return run.m_pFlow && run.m_pFlow->m_cFlowId == id; };
      const bool apart = subject == &ctx.chara && ctx.flow && !InList(ctx.chara.m_vecFlowRun, *ctx.flow);
      OperateOnList(ctx, op, *subject,
                    [&](const cFlowRun& run) { return ofId(run) && !(apart && run.m_nSerial == current); });
      if (apart && ofId(*ctx.flow)) OperateOnThis(ctx, op);
      break;
    }
    default: break;
  }
}
