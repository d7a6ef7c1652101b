// The command table as far as its handlers exist.
#include "flow/CmdTable.h"

#include "flow/CmdJump.h"
#include "stage/CmdHandlers.h"

void InstallCmdHandlers() {
  g_CmdHandlers[CMD_JUMP] = CmdJump;
}
