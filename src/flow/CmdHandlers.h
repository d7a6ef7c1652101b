// The command handlers a running command calls, one per command type, and the table a stage dispatches through.
#pragma once

#include <array>

#include "data/flows/CmdType.h"
#include "flow/FlowContext.h"

// Acts for the running command in its context; what it leaves for the command run is in the run.
using CmdHandler = void (*)(const cFlowContext& ctx);

// Does nothing: "ウエイト" and every type without a handler of its own.
void CmdNone(const cFlowContext& ctx);

// The handlers by CmdType. The player's table is a constant of this subsystem (PlayerCmdTable);
// a test may run flows by its own.
class cCmdTable {
 public:
  // Every type does nothing.
  constexpr cCmdTable() { m_Handlers.fill(CmdNone); }

  // Runs the command of ctx by its type; a type outside the table does nothing rather than
  // reading past it.
  void Exec(const cFlowContext& ctx) const;

  std::array<CmdHandler, CMD_TYPE_COUNT> m_Handlers{};
};

// Runs the command of ctx through the table of the interpreter running it.
void ExecCmd(const cFlowContext& ctx);
