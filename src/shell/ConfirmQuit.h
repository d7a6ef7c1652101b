// The question asked before the player closes.
#pragma once

#include "platform/Types.h"

// True when the user answers Yes; english chooses the English texts.
bool ConfirmQuit(HWND owner, int english);
