// The game fonts.
#include "gfx/GameFonts.h"

Font g_Font[GAME_FONT_COUNT];
