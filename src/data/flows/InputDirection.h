// The direction code a held input direction stands for in a command's direction setting.
#pragma once

#include "data/flows/FlowEnums.h"

// An input direction index (0 none, 1 to 8 left, right, up, down, up-left, down-left, up-right,
// down-right, 9 any other) as a direction code: no direction gives the facing's side, and "any
// direction" gives DIR_FRONT when frontFlag is set, else the facing's side too; a replay of data
// version replayVer (0: none plays) reads "any direction" as that version did.
MoveDir InputToDirection(int index, int frontFlag, int facing, int replayVer);
