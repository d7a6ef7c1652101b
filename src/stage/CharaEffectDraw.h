// The character effects as drawing: one handler per effect kind, each drawing
// the character's cell its way and stepping the effect.
#pragma once

#include "data/EffectKindTables.h"

class cCharaBase;
struct CellRef;
struct DDSURFACEDATA;

// Draws the cell when draw is set, then, unless noAdvance, steps the effect; 1
// once it has ended.
using CharaEffectHandler = int (*)(cCharaBase& chara, DDSURFACEDATA* surface, const CellRef& cell, int noAdvance,
                                   int draw);
extern const CharaEffectHandler g_CharaEffectHandlers[CHARA_EFFECT_KIND_MAX + 1];

// The handler of the character's running effect (the plain one for none or a
// kind out of range); an effect that ends leaves the character. The handler's
// result.
int RunCharaEffect(cCharaBase& chara, DDSURFACEDATA* surface, const CellRef& cell, int noAdvance, int draw);
