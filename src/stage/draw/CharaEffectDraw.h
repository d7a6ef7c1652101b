// The character effects as drawing: one handler per effect kind, each drawing the character's cell
// its way, and the frame's step of a running effect.
#pragma once

class cCharaBase;
class cCharaEffect;
struct CellRef;
struct DDSURFACEDATA;

// Draws the cell at the character's screen rectangle through the handler of `effect` (the plain
// one for none or a kind out of range), as the effect stands; nothing of either changes.
void DrawCharaEffect(const cCharaBase& chara, const cCharaEffect& effect, DDSURFACEDATA* surface, const CellRef& cell);
// One frame of the effect: its kind's own counters, then its value. An effect that ends leaves
// (index 0); 1 when it ended.
int AdvanceCharaEffect(cCharaEffect& effect);
