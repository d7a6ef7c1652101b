// The play scene's own picture families besides the swords: the dedicated character bitmaps (four surfaces per entry n from 1 at 4n - 4: the picture, mirrored, and their system-memory twins) and the effect pictures (two per entry n from 1 at 2n - 2: the picture and its system-memory twin).
#pragma once

#include <vector>

#include "gfx/Surface.h"

extern std::vector<DDSURFACEDATA> g_vecBmpExcSurface;
extern std::vector<DDSURFACEINFO> g_vecBmpExcInfo;
extern std::vector<DDSURFACEDATA> g_vecEffectSurface;
extern std::vector<DDSURFACEINFO> g_vecEffectInfo;
