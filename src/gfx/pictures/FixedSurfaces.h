// The game's fixed pictures: the 72-slot surface table and its description, the font table
// and the description of the fonts' digit strips, as start-up hands them to the library.
#pragma once

#include <array>

#include "gfx/device/Surface.h"
#include "gfx/text/Font.h"

constexpr int SURFACE_TABLE_SIZE = 72;
constexpr int FONT_TABLE_SIZE = 3;

// Slots code refers to by name.
enum : int {
  SURFACE_PALETTE = 0,   // the palette picture, read for its colours only
  SURFACE_LOADING = 45,  // shown while start-up and stage set-up load
  SURFACE_WINDOW = 46,
  SURFACE_TITLE = 48,
  SURFACE_GAME_MODE = 49,  // the title menu's entry pictures
  SURFACE_ACCESSORY = 50,  // the menu cursors
  SURFACE_SYMBOL = 51,
  SURFACE_WORD = 52,  // the stage's captions and digits
};

extern DDSURFACEDATA g_SurfaceTable[SURFACE_TABLE_SIZE];
extern std::array<DDSURFACEINFO, SURFACE_TABLE_SIZE> g_SurfaceInfoTable;
// The rows as the program starts with them, before a scene names its own pictures in some
// (the world map's background, a stage's background layers) and before shared rows are linked.
std::array<DDSURFACEINFO, SURFACE_TABLE_SIZE> MakeSurfaceInfoTable();
extern std::array<FONTTABLEROW, FONT_TABLE_SIZE> g_FontTable;
extern std::array<DDSURFACEINFO, FONT_TABLE_SIZE> g_NumberSheetInfoTable;

// Each slot marked shared as a (shared, source) pair: the shared slot draws from the source's
// texture. Under Direct3D only; the pairs always name the same file.
struct SharedSurfaceLink {
  int nShared, nSource;
};
extern const std::array<SharedSurfaceLink, 31> g_SharedSurfaceLinks;

// Points every shared row of g_SurfaceInfoTable at its source slot of g_SurfaceTable.
void LinkSharedSurfaces();
