// Palette tables, palette colours as pixel values of the active mode, and the transparent colour.
#pragma once

#include "gfx/DDTypes.h"
#include "gfx/Surface.h"

extern PALETTEENTRY BasePal[256];
extern PALETTEENTRY ScreenPal[256];

DWORD PalNumToRGB(DWORD dwPalNum);
DWORD DDPalToRGB16(const PALETTEENTRY& entry);
void DDSetTransmit(BYTE cbRed, BYTE cbGreen, BYTE cbBlue);

// Reads a palette from a picture: an 8-bit picture's colour table (Direct3D, DirectDraw at 8
// bits), else the colour block of its pixels. At 8 bits under DirectDraw it is also shown.
bool DDLoadPaletteFromFile(PALETTEENTRY* lpPal, const char* szFile);
// Fills lpPal from the 16 x 16 colour block at rows 8 to 23 of the picture in lpSD; 0 when it
// cannot be locked (lpPal unchanged).
int DDSetPalette_UnPal(PALETTEENTRY* lpPal, DDSURFACEDATA* lpSD);
// The transparent colour from the top-left pixel of a picture: 1, or 0 (the key unchanged).
int SetTrans(const char* szFile);
