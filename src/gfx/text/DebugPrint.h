// Text drawn from a 16-column character sheet, for debugging displays.
#pragma once

#include "gfx/device/Surface.h"
#include "shell/Report.h"

void DDDebugPrint(DDSURFACEDATA* lpDst, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpSheet,
                  const char* szText);
void DDDebugPrintf(DDSURFACEDATA* lpDst, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpSheet,
                   const char* szFormat, ...) PLAYER_PRINTF(7, 8);
