// Flows and base animations of a character: the flow engine and the character drawing give these their bodies.
#include "stage/CharaBase.h"

// Will unroll the loop commands, install the flows at pos (or replace them all) and build their runs.
int cCharaBase::SetFlowList(const std::vector<cFlow>&, int, int) { return 0; }

// Will end the flow's run, drop its animations and erase the flow and its run.
void cCharaBase::RemoveFlow(int) {}

// Will rebuild the base animation's frame lists from the AnimeSet entry.
void cCharaBase::SetAnimeSet(int, int) {}

// Will start the animations the running flows have scheduled for their current step.
void cCharaBase::StartFlowAnimes() {}

// Will start the character's flows of the trigger; the game's flows are not installed yet, so no
// trigger has a flow to start.
void cCharaBase::RunFlowByTriggerDefault(int) {}
