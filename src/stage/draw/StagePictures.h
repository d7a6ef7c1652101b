// The stage's own picture families, made from the database when the play scene starts: the dedicated character bitmaps (four surfaces per entry n from 1 at 4n - 4: the picture, mirrored, and their system-memory twins), the sword pictures (four per sword type at type x 4 + k: k 0 and 1 the pictures facing left and right, k 2 and 3 their twins for stretched draws) and the effect pictures (two per entry n from 1 at 2n - 2: the picture and its system-memory twin).
#pragma once

#include <vector>

#include "gfx/device/Surface.h"

// One family: its surfaces and how each was made. Twins point at their originals in the same
// family, so the surfaces are sized once and never move. The surfaces are drawing resources: a
// draw from one may bring its pixels back to the device, which changes nothing of the game.
struct cPictureFamily {
  mutable std::vector<DDSURFACEDATA> m_vecSurface;
  std::vector<DDSURFACEINFO> m_vecInfo;
};

struct cStagePictures {
  cPictureFamily m_BmpExc;
  cPictureFamily m_Sword;
  cPictureFamily m_Effect;

  // Surface i of a family, or null when the family has no such surface (not loaded, or a bad
  // number from the data).
  static DDSURFACEDATA* At(const cPictureFamily& family, long long i);
};
