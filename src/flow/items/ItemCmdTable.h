// The item handler table: what each kind of an item's commands does when a player obtains the item.
#pragma once

#include <array>

#include "data/flows/CmdType.h"
#include "flow/FlowContext.h"

// Acts for the command of the context on the player that obtained the item (ctx.chara, never in
// a flow); a non-zero result ends the item's list (1: the stage is cleared).
using ItemCmdHandler = int (*)(const cFlowContext& ctx);

// By ItemCmdKind; the kinds whose bodies this player does not have yet do nothing.
extern const std::array<ItemCmdHandler, ITEMCMD_KIND_COUNT> g_ItemCmdHandlers;
