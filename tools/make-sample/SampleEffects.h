// Entry numbers of the sample database's effects, character effects and pictures, as the
// database step writes them and the palette and stage steps give them to characters and shots.
#pragma once

// Effect.dat: hit sparks and the sword's burst.
enum SampleEffect { EFFECT_HIT = 1, EFFECT_EXPLOSION = 2 };

// CharaEffect.dat. Those characters appear and die with run half a second, so that a defeat
// takes as long whichever one a character has; the ghost's runs looped.
enum SampleCharaEffect {
  CHARAFX_ZOOM = 1,    // 拡大: appears large and settles
  CHARAFX_BURST = 2,   // 破裂
  CHARAFX_BLINK = 3,   // 点滅
  CHARAFX_SPIN = 4,    // 回転B
  CHARAFX_CIRCLE = 5,  // 円, closing; run reversed it opens
  CHARAFX_SLICE = 6,   // 分割（横）
  CHARAFX_WAVE = 7,    // 波（横）, growing
  CHARAFX_MOSAIC = 8,  // モザイク, coarsening
  CHARAFX_GHOST = 9,   // 半透明, steadily see-through
};

// ScrEffect.dat: each screen-effect kind once, at values halfway through its ranges.
enum SampleScrEffect {
  SCRFX_SHAKE_X = 1,
  SCRFX_BLINK = 2,
  SCRFX_WAVE_X = 3,
  SCRFX_MOVE = 4,
  SCRFX_SHAKE_Y = 5,
  SCRFX_SPLIT_X = 6,
  SCRFX_SPLIT_Y = 7,
  SCRFX_WAVE_Y = 8,
  SCRFX_ROTATE = 9,
  SCRFX_CIRCLE = 10,
  SCRFX_ZOOM = 11,
  SCRFX_LENS = 12,
  SCRFX_MOSAIC = 13,
};

// How a character runs its appearance or death effect.
enum SampleEffectRun { RUN_FORWARD = 0, RUN_REVERSED = 1, RUN_THERE_AND_BACK = 2 };

// Bmp_CharaExc.dat: the giant's picture of 64-dot cells.
enum { BMPEXC_GIANT = 1 };
inline constexpr int kGiantCellScale = 2;

// Picture.dat: the signboards.
enum SamplePicture { SAMPLEPICTURE_SIGN = 1, SAMPLEPICTURE_ARROW = 2 };
