// The jump command.
#include "flow/CmdJump.h"

#include "stage/objects/CharaBase.h"

int CmdJump(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  // Both screen fixes are cleared before Jump runs, and the tick rises only afterwards.
  chara.m_bFixScreenX = chara.m_bFixScreenY = 0;
  chara.Jump(run, ctx.flow);
  ++run.m_nTick;
  return 0;
}
