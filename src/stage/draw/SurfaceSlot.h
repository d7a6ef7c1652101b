// The picture slots a stage draws from by the drawing mode: a slot of the fixed surface table or its twin loaded 18 slots further on, and the stage's scaled-icon sheet and drawing effects' work surfaces.
#pragma once

class cStage;

// Whether DirectDraw stretches in video memory, so that stretched draws read the pictures
// themselves rather than their system-memory twins.
bool DirectDrawStretches();
// DirectDraw: with preferTwin 0 the twin stands in for a slot without a picture; with preferTwin
// 1 the twin is taken whenever it has one. Direct3D: the slot itself.
int SelectSurfaceSlot(int slot, int preferTwin);
// The stage's scaled-icon sheet and the work surfaces of its drawing effects, chosen by the
// drawing mode when the play scene starts.
void SelectEffectSurfaces(cStage& stage);
