// The colour blend table and palette of 8-bit DirectDraw ("hbt" palettes 0 to 23).
#pragma once

// Loads blend table and palette variant n under DirectDraw at 8 bits: below 12 the colour groups
// of entries 16 to 207 turn by n groups, from 12 every group becomes a copy of group n - 11.
// True at once in any other mode; false (after telling why) when a file cannot be read.
bool LoadHbtPalette(int n);
