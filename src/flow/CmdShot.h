// The commands that turn a character, fire shots, swing a sword and summon blocks, characters and items.
#pragma once

#include "flow/FlowContext.h"

int CmdTurn(const cFlowContext& ctx);
int CmdShot(const cFlowContext& ctx);
int CmdSword(const cFlowContext& ctx);
int CmdSummonBlock(const cFlowContext& ctx);
int CmdSummonChara(const cFlowContext& ctx);
int CmdSummonItem(const cFlowContext& ctx);
