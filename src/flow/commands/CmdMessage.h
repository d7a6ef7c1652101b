// The game-wait and message commands: messages over the stage, and the waits that halt play while the screen stays alive.
#pragma once

#include "flow/FlowContext.h"

// Halts the game for the command's time (tenths of a second) while the stage stays on screen.
void CmdGameWait(const cFlowContext& ctx);
// Shows a message, updates or removes the shown one of an ID, and when asked halts the game
// until the message is done. waiting: the message directly follows a key message of the same
// flow (no lead-in before the key, no sound).
void CmdMessage(const cFlowContext& ctx, int waiting);
// The flow's own form: waiting as the running flow has it.
void CmdMessage(const cFlowContext& ctx);
