// The rhythm of command handlers that act once per tenth of a second while their command runs.
#pragma once

#include "data/stage/StageData.h"
#include "flow/FlowContext.h"
#include "stage/Stage.h"
#include "stage/objects/chara/FlowRun.h"

// True on the command's first step and then every tenth of a second of its stage; m_nTick counts
// the steps within the current tenth (ResetCmdRun clears it when the command starts).
inline bool ActsThisTenth(const cFlowContext& ctx) {
  cCmdRun& run = ctx.cmd;
  const bool acts = run.m_nTick == 0;
  if (++run.m_nTick >= ctx.stage.Data().m_nTenthSteps) run.m_nTick = 0;
  return acts;
}
