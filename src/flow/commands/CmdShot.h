// The commands that turn a character, fire shots, swing a sword and summon blocks, characters and items.
#pragma once

#include "flow/FlowContext.h"

void CmdTurn(const cFlowContext& ctx);
void CmdShot(const cFlowContext& ctx);
void CmdSword(const cFlowContext& ctx);
void CmdSummonBlock(const cFlowContext& ctx);
void CmdSummonChara(const cFlowContext& ctx);
void CmdSummonItem(const cFlowContext& ctx);
