// Arrangements: changes that "アレンジ" commands queue for the command that starts next.
#pragma once

#include "flow/FlowContext.h"

class cArrange;
class cCharaBase;
class cFlowCmd;
class cFlowRun;
class cPlayer;

// Changes one parameter of `cmd` as the arrangement says, with an operand from the variables;
// nothing when it aims at another type or its operand or result is out of bounds.
void ApplyArrange(cFlowCmd& cmd, const cArrange& arrange, cCharaBase& chara);
// Applies the flow's pending arrangements in the order they were queued; the caller empties the
// list afterwards. Nothing without a flow run.
void ApplyFlowArranges(cFlowCmd& cmd, cCharaBase& chara, cFlowRun* flow);
// The same with the hero's own list, for the commands of an item.
void ApplyCharaArranges(cFlowCmd& cmd, cPlayer& hero);

// "アレンジ": queues the command's five parameters for the next command of its flow, or of the
// hero's item list for an item's command; nothing outside a flow.
void CmdArrange(const cFlowContext& ctx);
