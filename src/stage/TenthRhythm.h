// The rhythm of command handlers that act once per tenth of a second while their command runs.
#pragma once

#include "data/StageData.h"
#include "stage/FlowRun.h"

// True on the command's first step and then every tenth of a second; m_nTick counts the steps
// within the current tenth (Reset clears it when the command starts).
inline bool ActsThisTenth(cCmdRun& run) {
  const bool acts = run.m_nTick == 0;
  if (++run.m_nTick >= g_StageData.m_nTenthSteps) run.m_nTick = 0;
  return acts;
}
