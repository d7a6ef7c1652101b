// The game fonts.
#include "gfx/text/GameFonts.h"

Font g_Font[GAME_FONT_COUNT];
