// What a running command acts in: the stage, the character whose flow runs, the flow run, the command's own run and the interpreter running it.
#pragma once

#include "flow/FlowInterpreter.h"

class cCharaBase;
class cCmdRun;
class cFlowRun;
class cStage;

// Built on the stack where a command runs and handed to its handler; a command started from
// inside another (an event that starts a flow) gets a context of its own. A context built
// outside any interpreter runs the player's commands.
struct cFlowContext {
  cStage& stage;
  cCharaBase& chara;
  cFlowRun* flow;  // null for a command run outside any flow
  cCmdRun& cmd;
  const cFlowInterpreter& flows = PlayerFlows();
};
