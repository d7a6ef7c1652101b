// The picture slot a stage object draws from: a slot of the fixed surface table or its twin loaded 18 slots further on.
#pragma once

// DirectDraw: with preferTwin 0 the twin stands in for a slot without a picture; with preferTwin
// 1 the twin is taken whenever it has one. Direct3D: the slot itself.
int SelectSurfaceSlot(int slot, int preferTwin);
