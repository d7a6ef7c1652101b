// The three game fonts start-up makes from the font table; the stage's messages and the scenes draw with them.
#pragma once

#include "gfx/text/Font.h"

constexpr int GAME_FONT_COUNT = 3;

// Made by start-up from the font table, released at shutdown.
extern Font g_Font[GAME_FONT_COUNT];
