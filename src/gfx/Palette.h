// Palette tables, palette colours as pixel values of the active mode, and the transparent colour.
#pragma once

#include "gfx/DDTypes.h"

extern PALETTEENTRY BasePal[256];
extern PALETTEENTRY ScreenPal[256];

DWORD PalNumToRGB(DWORD dwPalNum);
DWORD DDPalToRGB16(const PALETTEENTRY& entry);
void DDSetTransmit(BYTE cbRed, BYTE cbGreen, BYTE cbBlue);
