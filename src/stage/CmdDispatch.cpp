// The call of a command's handler through its stage's table.
#include <cassert>

#include "data/FlowCmd.h"
#include "stage/CmdHandlers.h"
#include "stage/PlayScene.h"

int CmdNone(const cFlowContext&) { return 0; }

int cCmdTable::Exec(const cFlowContext& ctx) const {
  const int type = ctx.cmd.m_pCmd ? ctx.cmd.m_pCmd->m_cType : int{CMD_NONE};
  // The type is used as an index, so negative values and those from CMD_TYPE_COUNT up run CmdNone
  // instead.
  if (type < 0 || type >= CMD_TYPE_COUNT) return CmdNone(ctx);
  return m_Handlers[static_cast<std::size_t>(type)](ctx);
}

int ExecCmd(const cFlowContext& ctx) {
  const cCmdTable* table = ctx.stage.m_lpCmdTable;
  assert(table && "a stage runs flows only with a command table");
  // With asserts compiled out, a stage without a table gets CmdNone's 0 rather than a null
  // dereference.
  return table ? table->Exec(ctx) : CmdNone(ctx);
}
