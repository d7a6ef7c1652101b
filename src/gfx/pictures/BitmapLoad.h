// Surfaces made from picture files, their reload, and the picture size check.
#pragma once

#include "gfx/device/Surface.h"
#include "gfx/pictures/BitmapFile.h"
#include "gfx/pictures/BitmapPicture.h"

// Result: 0 success, 4 surface not made, 8 picture not loadable, 1 mirrored copy failed, or a
// negative HRESULT when a Direct3D texture was not made.
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* szFile, int bColorKey, int nBpp, int nMemType,
                            DTMEMORYTYPE MemType, DDSURFACEDATA* lpShare, int bPalIndex, int nMirrorW, int nMirrorH,
                            int bRestore);
// DirectDraw: (re)fills an existing surface from a file. True at once under Direct3D.
bool CopyBitmap(DDSURFACEDATA* lpSD, const char* szFile, int nBpp, int bPalIndex, int nMirrorW, int nMirrorH);
// DirectDraw: fills the surface again from its own file, mirror cells and palette map.
bool DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp);
// DirectDraw: 1 with bTooLarge set when the picture exceeds the limits, 0 when it cannot be
// loaded. Direct3D: 1, bTooLarge untouched.
int DDCheckBitmapSize(bool& bTooLarge, const char* szFile, int nMaxW, int nMaxH);

// A picture colour (0x00RRGGBB) as a 16-bit DirectDraw pixel: the transparent colour
// rgbTransmit_16 becomes the colour key exactly, and no other colour ever does.
DWORD DDConvertPixel16(DWORD rgb);
