// A command's direction code made absolute for the character that runs it.
#pragma once

#include "data/flows/FlowEnums.h"

class cCharaBase;
class cFlowRun;

// The codes that depend on the facing (front, back, front-Y, back-Y) for a character facing
// left (0) or right; every other code unchanged.
MoveDir FacingDirection(int dir, int facing);

// The data version of the replay the character's stage plays back; 0 while none plays.
int ReplayVersion(const cCharaBase& chara);

// FacingDirection for the character, and DIR_INPUT turned into the input direction: the one
// held now on the first input record with useLiveInput, else the one held when flow (none for a
// command outside any flow) started. Without allowDiagonal an input diagonal counts as its horizontal part. What the input
// conversion gives is returned as it is, DIR_FRONT included.
MoveDir ResolveDirection(const cCharaBase& chara, const cFlowRun* flow, int dir, int useLiveInput, int inputFlag,
                         int allowDiagonal);
