// Where the screen effects take their picture from and put it, on the 640 x 480 screen.
#pragma once

struct ScrRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScrRect&) const = default;
};

constexpr int kScrW = 640, kScrH = 480;

// The strip of the horizontal shake that the shifted picture leaves uncovered; empty at offset 0.
ScrRect ShakeUncovered(double offset);
// Strips of a split: the extent in `parts`, one more when that leaves a remainder.
int SplitStrip(int extent, int parts);
// The circle's half size around the hero's centre: the distance to the farther screen edge.
int HalfReach(int centre, int extent);

// The zoom of width value `value` (640 is the picture as it is) around the hero's centre: at or
// above 640 the source rectangle, kept inside the screen, that fills the screen; below 640 the
// centred rectangle the whole picture shrinks into (bShrink tells which).
struct ZoomPlan {
  bool bShrink = false;
  ScrRect rc;
};
ZoomPlan PlanZoom(double value, int cx, int cy);

// The lens around (cx, cy): its radius, and the side of the square of its source surface cleared
// first at bitsPerPixel.
struct LensPlan {
  int nRadius = 0;
  int nClearSide = 0;
};
LensPlan PlanLens(int cx, int cy, int bitsPerPixel);
