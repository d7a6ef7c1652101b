// The jump command.
#include "flow/commands/CmdJump.h"

#include "data/flows/Flow.h"
#include "flow/conditions/KeyCondCheck.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// The flow's last key condition is the jump key: a key jump rises while it holds.
JumpKeys KeysOf(const cFlowContext& ctx) {
  JumpKeys keys;
  const cFlow* flow = ctx.flow ? ctx.flow->m_pFlow : nullptr;
  keys.bKeyed = flow && !flow->m_vecKeyCond.empty();
  const cInput* input = ctx.chara.InputRecord();
  keys.bHeld = keys.bKeyed && input && CheckKeyCondList(*input, flow->m_vecKeyCond.back()) != 0;
  return keys;
}

}  // namespace

void CmdJump(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  chara.m_bFixScreenX = chara.m_bFixScreenY = 0;
  chara.Jump(run, KeysOf(ctx));
  ++run.m_nTick;
}
