// The value lists of the conditions a character tests on itself, and the bands of the distance condition.
#pragma once

class cCond;
class cMover;

// Flags of "ステータス条件2": the system's (subject SUBJ_SYSTEM), then a character's.
enum SysFlag : int { SYSFLAG_AUTOSCROLL_X = 0, SYSFLAG_AUTOSCROLL_Y = 1 };
enum CharaFlag : int {
  CHARAFLAG_TRANSPARENT = 1,
  CHARAFLAG_FIXED_FACING = 2,
  CHARAFLAG_FLYING = 3,
  CHARAFLAG_INVINCIBLE = 4,
  CHARAFLAG_ENLARGE = 5,
  CHARAFLAG_SCROLL_SYNC = 6,
};

// Kinds of "ステータス条件3".
enum StateKind : int {
  STATE_FACING_LEFT = 0,
  STATE_FACING_RIGHT = 1,
  STATE_STANDING = 2,
  STATE_ON_SCREEN = 3,
  STATE_EXISTS = 4,
};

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
