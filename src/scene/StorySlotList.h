// Drawing the story slot list of the title and world-map menus.
#pragma once

#include <vector>

#include "data/user/StorySlot.h"

class Font;
struct DDSURFACEDATA;

// The slot list: a 320-pixel box of `rows` 16-pixel rows from slot `first`, each with its number
// and, when used, its save time. The game fonts are start-up's objects, so the caller passes the
// 16-pixel one (g_Font[1]).
void DrawSaveSlotList(Font& font, DDSURFACEDATA* surface, int x, int y, const std::vector<cSaveSlot>& slots, int first,
                      int rows);
