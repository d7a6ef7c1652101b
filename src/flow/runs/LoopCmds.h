// Unrolling of the loop commands of a command list, so the list runs straight through.
#pragma once

#include <vector>

#include "data/flows/FlowCmd.h"

void ExpandLoopCmds(std::vector<cFlowCmd>& cmds);
