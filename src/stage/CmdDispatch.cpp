// The command handler table and the call of a command's handler.
#include "data/FlowCmd.h"
#include "stage/CharaBase.h"
#include "stage/CmdHandlers.h"

int CmdNone(cCharaBase&, cCmdRun&) { return 0; }

namespace {

std::array<CmdHandler, CMD_TYPE_COUNT> EmptyTable() {
  std::array<CmdHandler, CMD_TYPE_COUNT> table;
  table.fill(CmdNone);
  return table;
}

}  // namespace

std::array<CmdHandler, CMD_TYPE_COUNT> g_CmdHandlers = EmptyTable();

int cCharaBase::ExecCmd(cCmdRun& run) {
  // A type no table holds runs as a command that does nothing rather than reading past the table.
  const int type = run.m_pCmd ? run.m_pCmd->m_cType : int{CMD_NONE};
  if (type < 0 || type >= CMD_TYPE_COUNT) return CmdNone(*this, run);
  return g_CmdHandlers[static_cast<std::size_t>(type)](*this, run);
}
