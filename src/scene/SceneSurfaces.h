// What scenes draw with beyond the fixed surface table: the game fonts, their digit strips and
// the current scene's own composed surfaces.
#pragma once

#include <vector>

#include "gfx/device/Surface.h"
#include "gfx/text/GameFonts.h"

// Digit strip i is drawn with g_Font[i] (DrawNumberSheet).
extern DDSURFACEDATA g_NumberSheets[GAME_FONT_COUNT];
// Menu windows, lists, the ranking panel: restored after a display loss and flagged bLost for
// their scene to redraw.
extern std::vector<DDSURFACEDATA> g_SceneSurfaces;
extern std::vector<DDSURFACEINFO> g_SceneSurfaceInfo;  // their rows, as DDPushSurface keeps them

// Releases the scene's surfaces and empties both lists.
void ReleaseSceneSurfaces();
