// "アイテムの取得": the hero obtains an item of the common or the stage palette, whichever character runs the command.
#pragma once

#include "flow/FlowContext.h"

// The item's command list runs on the hero at once; a list that clears the stage or kills the
// hero asks the stage to end so.
void CmdGetItem(const cFlowContext& ctx);
