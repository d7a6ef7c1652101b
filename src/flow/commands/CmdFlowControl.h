// The flow-control command: starts, ends, pauses, resumes, deletes or stops for good flows of the running character or of one of its targets.
#pragma once

#include "flow/FlowContext.h"

// Acts in every step of its use time on the flows its parameters select (this flow, all the
// others, or the flows of an ID on the character or a target), when its condition part lets it.
void CmdFlowControl(const cFlowContext& ctx);
