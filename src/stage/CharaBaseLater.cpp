// Base animations of a character: the character drawing gives these their bodies.
#include "stage/CharaBase.h"

// Will rebuild the base animation's frame lists from the AnimeSet entry.
void cCharaBase::SetAnimeSet(int, int) {}

// Will start the animations the running flows have scheduled for their current step.
void cCharaBase::StartFlowAnimes() {}
