// "エフェクトの実行": an effect of Effect.dat shown at a place the command names, scaled, optionally halting play until it ends.
#pragma once

#include "flow/FlowContext.h"

class cCharaBase;

// Where the command puts the effect (parameter 1).
enum EffectPosKind : int {
  EFFECTPOS_SCREEN_CENTRE = 0,
  EFFECTPOS_CHARA_CENTRE = 1,
  EFFECTPOS_HERO_CENTRE = 2,
  EFFECTPOS_SCREEN_CORNER = 3,
  EFFECTPOS_SCREEN_POINT = 4,
  EFFECTPOS_STAGE_CORNER = 5,
  EFFECTPOS_STAGE_POINT = 6,
};

// Parameters of the command.
enum PlayEffectParam : int {
  PEP_EFFECT = 0,
  PEP_POS_KIND = 1,
  PEP_X = 2,
  PEP_Y = 3,
  PEP_OFF_X = 4,
  PEP_OFF_Y = 5,
  PEP_ZOOM = 6,
  PEP_HALT = 7,
  PEP_UNIT = 8,
};

// Shown sizes and places are limited to these many dots: beyond them nothing could be seen, and
// the drawing's integer arithmetic stays in range.
inline constexpr int kMaxEffectSize = 1 << 14;
inline constexpr int kMaxEffectPos = 1 << 24;

// The stage position of the top-left corner of an effect of that shown size (X and Y in blocks
// for unit 0, dots for unit 1); false when the kind gives none: a kind outside 0..6, a unit other
// than 0 and 1 for kinds 3 to 6, or no hero for kind 2.
bool CalcEffectPos(double& x, double& y, int width, int height, const cCharaBase& chara, int kind, int unit, int X,
                   int Y, int offX, int offY);
// The handler of the command type.
void CmdPlayEffect(const cFlowContext& ctx);
