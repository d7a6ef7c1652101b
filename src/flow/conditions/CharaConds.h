// The conditions a character tests on itself: "ステータス条件2", "ステータス条件3" and "距離条件", with the value lists of the first two.
#pragma once

class cCharaBase;
class cCond;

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

// 1 when the condition holds for the character. The distance test refreshes screen rectangles.
int CheckStatusCond2(const cCharaBase& chara, const cCond& cond);
int CheckStatusCond3(const cCharaBase& chara, const cCond& cond);
int CheckDistanceCond(cCharaBase& chara, const cCond& cond);
