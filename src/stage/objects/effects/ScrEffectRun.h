// The running screen effect's frame step: its entry's values as the handlers read them, and each kind's update.
#pragma once

#include "data/records/EffectKindTables.h"
#include "stage/objects/effects/EffectState.h"

// Screen-effect kinds of ScrEffect.dat, in the order of the handler table.
enum ScrEffectKind : int {
  SCREFFECT_NONE = 0,
  SCREFFECT_MOVE = 1,
  SCREFFECT_SHAKE_X = 2,
  SCREFFECT_SHAKE_Y = 3,
  SCREFFECT_SPLIT_X = 4,
  SCREFFECT_SPLIT_Y = 5,
  SCREFFECT_WAVE_X = 6,
  SCREFFECT_WAVE_Y = 7,
  SCREFFECT_BLINK = 8,
  SCREFFECT_ROTATE = 9,
  SCREFFECT_CIRCLE = 10,
  SCREFFECT_ZOOM = 11,
  SCREFFECT_LENS = 12,
  SCREFFECT_MOSAIC = 13,
};

// The entry of a running screen effect as its handler reads it: the kind (none, or one outside
// the table, runs as 0) and the five values, each within its kind's range.
struct ScrEffectValues {
  int nKind = SCREFFECT_NONE;
  int nParam[EFFECT_PARAM_COUNT] = {};
};
ScrEffectValues ReadScrEffectValues(const cScrEffect& effect);

// The value a kind that moves from start to end draws with: within the kind's range of those
// values, where a damaged entry's prepared value may not lie (nor fit an int).
double DrawnValue(const cScrEffect& effect, const ScrEffectValues& values);

// Whether the kind draws the composed picture back transformed, and so wants the stage drawn
// into the virtual back buffer.
bool ScrEffectRedraws(int kind);

// The pixels per frame a shake moves: count x amplitude x 4 over the run's frames.
double ShakeSpeed(const ScrEffectValues& values);

// One frame's update of the effect by its kind, after the frame was drawn: 1 when it ended.
// Kind 0 never ends by itself.
int UpdateScrEffect(cScrEffect& effect, const ScrEffectValues& values);
