// What a running command acts in: the stage, the character whose flow runs, the flow run and the command's own run.
#pragma once

class cCharaBase;
class cCmdRun;
class cFlowRun;
class cPlayScene;

// Built on the stack where a command runs and handed to its handler; a command started from
// inside another (an event that starts a flow) gets a context of its own.
struct cFlowContext {
  cPlayScene& stage;
  cCharaBase& chara;
  cFlowRun* flow;  // null for a command run outside any flow
  cCmdRun& cmd;
};
