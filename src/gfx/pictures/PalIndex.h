// Palette index maps: for each pixel of a surface, the first palette entry showing its colour.
#pragma once

#include "gfx/device/Surface.h"

// Rebuilds the map (nHeight rows of the surface pitch in pixels); pixels whose colour is in no
// entry of BasePal map to 0. 1, or 0 when the surface cannot be locked.
int DDMakePalIndexMap(BYTE*& lpPalIndex, DDSURFACEDATA* lpSD);
