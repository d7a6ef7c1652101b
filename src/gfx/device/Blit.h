// Blits and fills of DDSURFACEDATA on both back ends, clipping, pixels and circles.
#pragma once

#include "gfx/DDTypes.h"
#include "gfx/device/Surface.h"

int DDBlt(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags);
int DDBltEx(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh,
            int flags);
int DDBltBlend(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags,
               const int blend[2]);
int DDBltExBlend(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh,
                 int flags, const int blend[2]);
int DDClipBlt(DDSURFACEDATA* lpDst, int& x, int& y, int& w, int& h, DDSURFACEDATA* lpSrc, int& sx, int& sy, int& sw,
              int& sh);

int DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, int nPalIndex);
// The rectangle set to the transparent colour, so that a keyed blit from it leaves the rest unseen.
int DDClearToKey(DDSURFACEDATA* lpSD, int x, int y, int w, int h);
int DDFillSurface(DDSURFACEDATA* lpSD, int nPalIndex);
int D3DFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, D3DCOLOR dwARGB);
int D3DFillSurface(DDSURFACEDATA* lpSD, D3DCOLOR dwARGB);
void DDPutPixel(DDSURFACEDATA* lpSD, int x, int y, int nPalIndex);
void DDCircle(DDSURFACEDATA* lpSD, int cx, int cy, int r, int nPalIndex);
