// The character effects as drawing: one handler per effect kind, each drawing the character's cell
// its way and stepping the effect.
#pragma once

class cCharaBase;
struct CellRef;
struct DDSURFACEDATA;

// The handler of the character's running effect (the plain one for none or a kind out of range):
// it draws the cell when draw is set, then, unless noAdvance, steps the effect; an effect that
// ends leaves the character. 1 when it ended.
int RunCharaEffect(cCharaBase& chara, DDSURFACEDATA* surface, const CellRef& cell, int noAdvance, int draw);
