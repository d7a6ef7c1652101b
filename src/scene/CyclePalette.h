// Per-frame colour cycling: the flash colours of Direct3D and the 8-bit palette animation.
#pragma once

#include "gfx/effects/FlashColor.h"

// One step of a level moving between low and high: a step that would reach an end is not taken
// and turns the direction. True when a falling level turns (one full cycle done).
bool PingPongStep(int& nValue, int& bFalling, int nStep, int nLow, int nHigh);

// Once per drawn frame. Direct3D: the flash colours from the nine levels, then each level steps
// by the system data's cycling step. DirectDraw at 8 bits with palette cycling on: every sixth
// call the eight four-entry groups from entry 208 turn by one entry.
void CyclePalette();
// Puts the levels, the colour phase and the call count back to their start (a new run, or a test).
void ResetCyclePalette();
