// The flash colour table, written once per frame by the colour cycling.
#include "gfx/effects/FlashColor.h"

FLASHCOLOR g_FlashColorTable[10];
