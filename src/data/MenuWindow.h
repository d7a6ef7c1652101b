// Menu windows made of screen terms of the system data: their placement and drawing.
#pragma once

// The left edge that centres on x a menu window of terms first to first + count - 1
// (16 pixels per character, one more character for a cursor column).
int GetMenuWindowLeft(int x, int first, int count, int cursor);
