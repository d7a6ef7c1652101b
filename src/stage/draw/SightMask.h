// The sight mask: a black overlay with a hole around the hero that limits what the player sees.
#pragma once

#include "gfx/device/Surface.h"

// Sight shapes of a character definition.
enum SightShape : int {
  SIGHT_ALL = 0,           // "画面内全て"
  SIGHT_CIRCLE = 1,        // "キャラを中心とした円形"
  SIGHT_CIRCLE_AHEAD = 2,  // "キャラの前方に円形"
  SIGHT_SQUARE = 3,        // "キャラを中心とした正方形"
  SIGHT_SQUARE_AHEAD = 4,  // "キャラの前方に正方形"
};

// The mask and the round hole it is cut with; both let go with the holder.
struct SightMask {
  SightMask() = default;
  ~SightMask();
  SightMask(const SightMask&) = delete;
  SightMask& operator=(const SightMask&) = delete;
  void Release();

  DDSURFACEDATA mask;
  DDSURFACEDATA shape;
};

// Builds the mask for a sight of `range` dots: twice the screen plus the hole, so that any
// 640 x 480 part of it can put the hole on the hero. Out of memory ends the program.
void MakeSightMask(SightMask& sight, int range, int shape);
