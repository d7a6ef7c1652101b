// The sword pictures of the play scene: four surfaces per sword type, by number type x 4 + k: k 0 and 1 the pictures facing left and right, k 2 and 3 their twins for stretched draws.
#pragma once

#include <vector>

#include "gfx/Surface.h"

extern std::vector<DDSURFACEDATA> g_vecSwordSurface;
extern std::vector<DDSURFACEINFO> g_vecSwordInfo;  // how each surface was made
