// The stage-clear command: ends the stage as cleared and says where the play goes next.
#pragma once

#include "flow/FlowContext.h"

// Next stage by number or path (or the world's end), the world-map position after the clear and
// the next stage's start position; the stage then ends as cleared.
void CmdStageClear(const cFlowContext& ctx);
