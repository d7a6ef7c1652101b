// The command handlers a running command calls, one per command type; the flow subsystem installs them.
#pragma once

#include <array>

#include "data/CmdType.h"

#include "stage/FlowContext.h"

// Takes the context of the running command; the result is not used by the command run.
using CmdHandler = int (*)(const cFlowContext& ctx);

// Does nothing: "ウエイト" and every type whose handler is not installed.
int CmdNone(const cFlowContext& ctx);

// Indexed by CmdType.
extern std::array<CmdHandler, CMD_TYPE_COUNT> g_CmdHandlers;

// Runs the command of ctx by its type.
int ExecCmd(const cFlowContext& ctx);
