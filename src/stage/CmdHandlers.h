// The command handlers a running command calls, one per command type; the flow subsystem installs them.
#pragma once

#include <array>

#include "data/CmdType.h"

class cCharaBase;
class cCmdRun;

// Takes the character that runs the command and the command's run record; the result is not
// used by the command run.
using CmdHandler = int (*)(cCharaBase& chara, cCmdRun& run);

// Does nothing: "ウエイト" and every type whose handler is not installed.
int CmdNone(cCharaBase& chara, cCmdRun& run);

// Indexed by CmdType.
extern std::array<CmdHandler, CMD_TYPE_COUNT> g_CmdHandlers;
