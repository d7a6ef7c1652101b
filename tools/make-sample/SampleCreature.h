// The sample's characters as pictures: one round creature per look, in a pose for each animation
// pattern, and the sheets of such cells the character pictures hold.
#pragma once

#include <vector>

#include "SampleCanvas.h"

struct CreatureLook {
  int hue;     // ramp of the body
  int rx, ry;  // half width and half height of the body in sheet dots
  bool horns;
};

// Draws pattern p of the look in the 32 x scale cell at (x, y), looking left, the facing of a
// character picture as it is stored. The sample's animations: 0-1 standing, 2-4 walking, 5-6
// flying (13-14 with the enemies' flying row offset of 8), 7-9 acting, 10 hurt.
void PaintCreature(Canvas& c, int x, int y, int scale, int p, const CreatureLook& look);

// A character sheet: line n (the character number mod 15) holds look n, or the last look past
// the list, in 16 cells of 32 dots, one per pattern.
Canvas CreatureSheet(const std::vector<CreatureLook>& looks, bool bTrueColour);

// The character numbers of the enemies' looks: lines of the second sheet (numbers 15 to 29).
enum SampleEnemyLook {
  LOOK_WALKER = 16,
  LOOK_FLYER,
  LOOK_TOUGH,
  LOOK_CHASER,
  LOOK_HOPPER,
  LOOK_SHOOTER,
  LOOK_GHOST,
};
// Lines 0 to 7 of the second sheet, LOOK_WALKER - 15 the walker's.
std::vector<CreatureLook> EnemyLooks();
