// The shots' movement kinds: which one a shot's settings choose, and the per-step work of each.
#pragma once

class cShot;

// The movement kinds of m_EdShot.m_cMoveKind (a sword's holds its sword type instead).
enum ShotMove : int {
  SHOTMOVE_STRAIGHT = 0,
  SHOTMOVE_AIM_HERO = 1,
  SHOTMOVE_AIM_NEAREST = 2,
  SHOTMOVE_AIM_TARGET = 3,
  SHOTMOVE_HOME_HERO = 4,
  SHOTMOVE_HOME_NEAREST = 5,
  SHOTMOVE_HOME_TARGET = 6,
  SHOTMOVE_HOME_NEAREST_RETARGET = 7,
  SHOTMOVE_WAVE = 8,
  SHOTMOVE_FALL = 9,
};

// One step of the shot's movement kind: turns, steering, wave and fall change its velocity.
void SteerShot(cShot& shot);
