// The world map's screen layout and the fixed pictures it loads.
#pragma once

#include "gfx/pictures/FixedSurfaces.h"

// Slots of the fixed surface table only the world map uses.
enum : int {
  SURFACE_MAP_CHIP = 53,    // bmp\WorldMapChip.bmp: 32 x 32 chips, five per row
  SURFACE_MAP_EVENT = 54,   // bmp\WorldEvent.bmp: node pictures, column 0 open, column 32 cleared
  SURFACE_MAP_BACK = 55,    // the map's background picture
  SURFACE_MAP_CANVAS = 68,  // the pre-drawn view
};

// Loaded on entry in this order and released with the scene.
constexpr int kMapPictures[] = {SURFACE_MAP_BACK,  SURFACE_MAP_CHIP, SURFACE_MAP_EVENT,
                                SURFACE_ACCESSORY, SURFACE_WINDOW,   SURFACE_MAP_CANVAS};

constexpr int kCell = 32;
constexpr int kViewCols = 20, kViewRows = 15;
constexpr int kHeroCol = 9, kHeroRow = 7;  // the hero's cell of the view
constexpr int kHeroX = kHeroCol * kCell, kHeroY = kHeroRow * kCell;
constexpr int kChipsPerRow = 5;
constexpr int kHeroCycle = 80;  // frames of the hero's two-picture walk
constexpr int kPanelX = 367, kPanelY = 64, kPanelW = 272, kPanelH = 352;
constexpr int kInfoCentreX = 304;
