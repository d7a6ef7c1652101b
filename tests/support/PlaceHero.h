// Puts the hero somewhere in a running stage, as a test does to skip the walk there.
#pragma once

#include "stage/objects/chara/Player.h"

// Moves the hero's rectangle by (dx, dy) with its hit boxes; its speed stays.
inline void ShiftHero(cPlayer& hero, double dx, double dy) {
  hero.m_dX += dx;
  hero.m_dRight += dx;
  hero.m_dY += dy;
  hero.m_dBottom += dy;
  hero.UpdateHitRectX();
  hero.UpdateHitRectY();
}

// The hero standing still with its left side at `left` and its feet at `bottom`.
inline void PlaceHero(cPlayer& hero, double left, double bottom) {
  ShiftHero(hero, left - hero.m_dX, bottom - hero.m_dBottom);
  hero.m_dSpeedX = hero.m_dSpeedY = 0.0;
}
