// The player's flow interpreter and the stage's ways into installation and loop unrolling.
#include "flow/FlowInterpreter.h"

#include "flow/CmdTable.h"
#include "flow/runs/FlowList.h"
#include "flow/runs/LoopCmds.h"

const cFlowInterpreter& PlayerFlows() {
  static const cFlowInterpreter flows(PlayerCmdTable());
  return flows;
}

int cFlowInterpreter::InstallFlows(cCharaBase& chara, const std::vector<cFlow>& flows, int insert, int pos) const {
  return SetFlowList(chara, flows, insert, pos);
}

void cFlowInterpreter::ExpandLoops(std::vector<cFlowCmd>& cmds) const { ExpandLoopCmds(cmds); }
