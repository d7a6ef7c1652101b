// The call of a command's handler through the table of the interpreter running it.
#include "data/flows/FlowCmd.h"
#include "flow/CmdHandlers.h"
#include "stage/objects/chara/FlowRun.h"

void CmdNone(const cFlowContext&) {}

void cCmdTable::Exec(const cFlowContext& ctx) const {
  const int type = ctx.cmd.m_pCmd ? ctx.cmd.m_pCmd->m_cType : int{CMD_NONE};
  if (type < 0 || type >= CMD_TYPE_COUNT) return CmdNone(ctx);
  m_Handlers[static_cast<std::size_t>(type)](ctx);
}

void ExecCmd(const cFlowContext& ctx) { ctx.flows.Commands().Exec(ctx); }
