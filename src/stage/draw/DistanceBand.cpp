// The distance condition's range and its band around a character's screen rectangle.
#include "stage/draw/DistanceBand.h"

#include <algorithm>

#include "data/flows/Cond.h"
#include "stage/objects/Mover.h"

int GetDistanceRange(const cCond& cond) {
  // Held within a bound past any world's size, so that the band and circle arithmetic cannot
  // overflow; a range that large covers, or when negative excludes, everything alike.
  constexpr long long kBound = 1 << 24;
  const long long range = static_cast<long long>(cond.m_nConst) * 16 + cond.m_sRightVarIndex;
  return static_cast<int>(std::clamp(range, -kBound, kBound));
}

bool GetDistanceBand(const cMover& mover, int mode, int range, DistanceBand* band) {
  // "前" lies on the facing side: right (after) when facing right, below for the Y shapes.
  const bool right = mover.m_nDir == 1;
  band->bVertical = mode >= DISTANCE_Y;
  band->bBothSides = mode == DISTANCE_X || mode == DISTANCE_Y;
  switch (mode) {
    case DISTANCE_X:
    case DISTANCE_Y: band->nBefore = band->nAfter = range; break;
    case DISTANCE_FRONT:
    case DISTANCE_FRONT_Y:
      band->nBefore = right ? 0 : range;
      band->nAfter = right ? range : 0;
      break;
    case DISTANCE_BACK:
    case DISTANCE_BACK_Y:
      band->nBefore = right ? range : 0;
      band->nAfter = right ? 0 : range;
      break;
    default: return false;
  }
  const RECT& r = mover.m_rcScreen;
  band->nPos = band->bVertical ? r.top : r.left;
  band->nSize = band->bVertical ? r.bottom - r.top + 1 : r.right - r.left + 1;
  return true;
}
