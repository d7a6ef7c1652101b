// The jump command.
#pragma once

#include "flow/FlowContext.h"

// A warp's screen fix ends; the character's own jump runs with the command's prepared speed and time.
void CmdJump(const cFlowContext& ctx);
