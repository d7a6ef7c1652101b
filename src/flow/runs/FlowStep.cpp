// The logic step of a character's running flows and the work after it: queued flow changes, deletions and released groups.
#include <cstddef>

#include "data/flows/Flow.h"
#include "data/flows/FlowEnums.h"
#include "flow/FlowInterpreter.h"
#include "flow/items/ItemCmd.h"
#include "flow/runs/FlowList.h"
#include "flow/runs/FlowRun.h"
#include "stage/objects/chara/CharaBase.h"

int cFlowInterpreter::StepFlows(cCharaBase& chara, int dying, bool vanishEnds) const {
  std::vector<cFlowRun>& runs = chara.m_vecFlowRun;
  // By index, never by reference across a step: a command may change the flow runs.
  for (std::size_t i = 0; i < runs.size();) {
    std::size_t next = i + 1;
    cFlowRun& run = runs[i];
    if (run.m_bRunning && run.m_vecCmdRun.empty()) {
      EndFlowRun(run, chara);
      i = next;
      continue;
    }
    const int trigger = run.m_pFlow ? run.m_pFlow->m_cTrigger : 0;
    if (run.m_bRunning && !run.m_bPaused && !run.m_bStopped && (!dying || trigger == TRIGGER_DEAD)) {
      int live = -1;
      const int finished = CallFlowRun(chara, i, *this, StepFlowRun, &live);
      if (finished == 1 && live >= 0) EndFlowRun(runs[static_cast<std::size_t>(live)], chara);
      // The step's commands may have moved the run, or removed it and let the next one take its place.
      next = live >= 0 ? static_cast<std::size_t>(live) + 1 : i;
    }
    if (vanishEnds && chara.m_bVanish) return 1;
    if (!dying && trigger != TRIGGER_DEAD && chara.m_nHp <= 0) return 1;
    i = next;
  }
  return 0;
}

void cFlowInterpreter::FinishFlows(cCharaBase& chara, const std::vector<cFlowCmd>& queuedChanges) const {
  for (const cFlowCmd& cmd : queuedChanges) CmdChangeFlow(chara, cmd, 1);
  DropRetiredFlows(chara);
  if (chara.m_bFlowDeletePending) {
    for (std::size_t i = 0; i < chara.m_vecFlowRun.size();) {
      const std::size_t count = chara.m_vecFlowRun.size();
      if (chara.m_vecFlowRun[i].m_bToDelete) RemoveFlow(chara, static_cast<int>(i));
      // The next run moves into a removed one's place; a run left in place must not hold the update.
      if (chara.m_vecFlowRun.size() == count) ++i;
    }
    chara.m_bFlowDeletePending = 0;
  }
  if (chara.m_bGroupEnded) {
    for (std::size_t g = 0; g < chara.m_vecGroupEnded.size() && g < chara.m_vecGroupBusy.size(); ++g) {
      if (!chara.m_vecGroupEnded[g]) continue;
      chara.m_vecGroupBusy[g] = 0;
      chara.m_vecGroupEnded[g] = 0;
    }
    chara.m_bGroupEnded = 0;
  }
}
