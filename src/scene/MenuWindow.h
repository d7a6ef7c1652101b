// Menu windows made of screen terms of the system data: their placement and drawing.
#pragma once

class Font;

// The left edge that centres on x a menu window of terms first to first + count - 1
// (16 pixels per character, one more character for a cursor column).
int GetMenuWindowLeft(int x, int first, int count, int cursor);

// Draws terms first to first + count - 1, one per line, as a text box of `font` (the game's
// 16-pixel font) on the back buffer at x, y: (longest term + cursor column) x 16 pixels wide,
// count x 16 high. Nothing when count is 0.
void DrawMenuWindow(Font& font, int x, int y, int first, int count, int cursor);
