// The ranges of the distance condition around a character: the band shapes the flows test and the stage draws.
#pragma once

class cCond;
class cMover;

// Shapes of "距離条件" (m_cCondOption2).
enum DistanceMode : int {
  DISTANCE_X = 0,
  DISTANCE_FRONT = 1,
  DISTANCE_BACK = 2,
  DISTANCE_Y = 3,
  DISTANCE_FRONT_Y = 4,
  DISTANCE_BACK_Y = 5,
  DISTANCE_CIRCLE = 6,
};

// When a distance condition's range is drawn (m_cLeftSource).
enum DistanceShow : int { DISTSHOW_NONE = 0, DISTSHOW_ALWAYS = 1, DISTSHOW_TEST_PLAY = 2 };

// The range of a distance condition in dots.
int GetDistanceRange(const cCond& cond);

// A band mode around a character's screen rectangle: the axis, the rectangle's extent on it and
// the range on each side, as cMover::CalcDistanceBand takes them.
struct DistanceBand {
  int bVertical = 0;
  int nPos = 0;
  int nSize = 0;
  int nBefore = 0;
  int nAfter = 0;
  int bBothSides = 0;
};

// The band of `mode` with `range` around the mover's screen rectangle, by its facing; false for
// the circle and for unknown modes.
bool GetDistanceBand(const cMover& mover, int mode, int range, DistanceBand* band);
