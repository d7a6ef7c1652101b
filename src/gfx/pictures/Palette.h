// Palette tables, palette colours as pixel values of the active mode, and the transparent colour.
#pragma once

#include "gfx/DDTypes.h"
#include "gfx/device/Surface.h"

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
// Copies entries nFirst to nLast of lpSrc into lpOut, each channel mixed with the colour by
// nLevel out of 256 (256: the source, 0: the colour), and flags them PC_RESERVED.
void DDFadePalette(PALETTEENTRY* lpOut, int nFirst, int nLast, int nLevel, BYTE r, BYTE g, BYTE b,
                   const PALETTEENTRY* lpSrc);
// Copies the 256 entries of lpSrc into lpPal (they may be the same table), then rotates entries
// nFirst to nLast by nCount places: nDir 0 toward higher indices, 1 toward lower ones. Only at
// 8, 16 and 32 bits per pixel; at any other depth nothing is done, not even the copy.
void DDCyclePalette(PALETTEENTRY* lpPal, int nFirst, int nLast, int nCount, int nDir, const PALETTEENTRY* lpSrc);
// The transparent colour from the top-left pixel of a picture: 1, or 0 (the key unchanged).
int SetTrans(const char* szFile);
