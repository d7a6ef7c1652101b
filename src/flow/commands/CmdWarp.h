// "ワープ": the character moved at once by a direction and distance, beside one of its targets, or to coordinates; a warp into a block or out of the active area is undone.
#pragma once

#include "flow/FlowContext.h"

class cCharaBase;
class cFlowCmd;
class cFlowRun;

// Warp distances and coordinates are limited to this many dots either side of 0: far beyond any
// stage, so a warp that far is only undone, and the arithmetic never leaves an int.
inline constexpr int kWarpLimit = 1 << 20;

// The warp of the command's movement part on the character. forced: the coordinate statuses ask
// for it (their own choice of the old coordinate rule applies). Direction codes that follow the
// input read the live input; flow (null outside a flow) serves the codes read at its start.
// Returns 1, also for a warp undone; 0 when there is nothing to do (no movement part, or the
// target it measures from is missing).
int CmdWarp(cCharaBase& chara, const cFlowCmd& cmd, int forced, const cFlowRun* flow = nullptr);
// The handler of the command type.
void CmdWarp(const cFlowContext& ctx);
