// The jump command.
#include "flow/CmdJump.h"

#include "stage/CharaBase.h"

int CmdJump(cCharaBase& chara, cCmdRun& run) {
  chara.m_bFixScreenX = chara.m_bFixScreenY = 0;
  chara.Jump(run);
  ++run.m_nTick;
  return 0;
}
