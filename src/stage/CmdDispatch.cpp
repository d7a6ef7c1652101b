// The command handler table and the call of a command's handler.
#include "data/FlowCmd.h"
#include "stage/CmdHandlers.h"

int CmdNone(const cFlowContext&) { return 0; }

namespace {

std::array<CmdHandler, CMD_TYPE_COUNT> EmptyTable() {
  std::array<CmdHandler, CMD_TYPE_COUNT> table;
  table.fill(CmdNone);
  return table;
}

}  // namespace

std::array<CmdHandler, CMD_TYPE_COUNT> g_CmdHandlers = EmptyTable();

int ExecCmd(const cFlowContext& ctx) {
  // A type no table holds runs as a command that does nothing rather than reading past the table.
  const int type = ctx.cmd.m_pCmd ? ctx.cmd.m_pCmd->m_cType : int{CMD_NONE};
  if (type < 0 || type >= CMD_TYPE_COUNT) return CmdNone(ctx);
  return g_CmdHandlers[static_cast<std::size_t>(type)](ctx);
}
