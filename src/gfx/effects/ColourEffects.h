// Pictures drawn with their colours changed: half transparency, a change toward a palette colour,
// blur and mosaic. The source rectangle (sx, sy, w, h) lands at (x, y); pixels outside either
// surface are skipped. lpBlend is an optional blend pair {diffuse ARGB, colour operation}.
#pragma once

#include "gfx/DDTypes.h"
#include "gfx/device/Surface.h"

// The source mixed half and half over the destination (Direct3D quads: alpha 255 - nLevel).
// In 8 bits the mix is looked up in lpBlendTable. True after the Direct3D forms.
bool DDBltTranslucent(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                      int nFlags, const BYTE* lpBlendTable, int nLevel);
bool DDBltHalf(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags,
               const BYTE* lpBlendTable);
// The source changed toward lpPalette[nColor] by nLevel 1 to 4 (0 draws nothing). True after the
// Direct3D forms.
bool DDBltColorChange(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                      int nFlags, const PALETTEENTRY* lpPalette, const BYTE* lpBlendTable, int nColor, int nLevel,
                      const int* lpBlend);
// Every pixel as the average of the 2·nRadiusX by 2·nRadiusY window around it (16 and 32 bits).
// True when pixels were computed.
bool DDBltBlur(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nRadiusX, int nRadiusY, DDSURFACEDATA* lpSrcSD,
               int sx, int sy, int nFlags, const int* lpBlend);
// The picture in square cells of nCell pixels, each of one colour. True when pixels were computed.
bool DDBltMosaic(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nCell, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                 int nFlags, const int* lpBlend);
