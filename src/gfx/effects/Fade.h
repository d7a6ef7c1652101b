// Screen fades of both back ends, the DirectDraw surface fade and the Direct3D tint.
#pragma once

#include "gfx/DDTypes.h"
#include "gfx/device/Surface.h"

// One step of the fade of the screen toward (r, g, b): 8 bits fade the palette entries nFirst to
// nLast of lpSrcPal into lpPal and show them; DirectDraw 16 to 32 bits redraw the back buffer
// from the snapshot taken at the first step; Direct3D draws a black quad over it (black whatever
// the colour). dStep: degrees of phase per call (the level follows a quarter sine); bFinish
// completes the fade in this call. True on the step that completes it.
bool DDFadeOut(PALETTEENTRY* lpPal, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
               const PALETTEENTRY* lpSrcPal, bool bFinish);
// One step of the fade from the colour back to the picture; as DDFadeOut.
bool DDFadeIn(PALETTEENTRY* lpPal, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
              const PALETTEENTRY* lpSrcPal, bool bFinish);

// DirectDraw: every pixel of lpDstSD becomes the pixel of lpSrcSD at its place mixed with the
// colour by nLevel out of 256 (16 and 32 bits; 8 and 24 bits write nothing). 1, or 0 when a lock
// failed. Direct3D: 1, nothing drawn.
int DDFade_UnPal(DDSURFACEDATA* lpDstSD, int nLevel, BYTE r, BYTE g, BYTE b, DDSURFACEDATA* lpSrcSD);

// Direct3D: draws lpSrcSD over the whole of lpDstSD multiplied by the colour, with alpha
// 255 - nAlpha (the rectangle is not used). DirectDraw: nothing. Always 1.
int DDChangeColorFrom(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nAlpha,
                      BYTE bRed, BYTE bGreen, BYTE bBlue);
// DDChangeColorFrom with the surface as its own source: tints its picture.
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue);
