// The flows of the sample game's characters: the hero's keys and the enemies' ways of moving.
#pragma once

#include <vector>

#include "data/Flow.h"

// Walks left or right while a direction with that side is held, facing the way it walks; button
// 1 jumps, higher the longer it is held; button 2 in the air is a jump attack (unhurt, body power
// 3) that lasts until the hero stands again.
std::vector<cFlow> HeroFlows();
// Walks ahead, turning at the edge of its floor and at a block beside it.
std::vector<cFlow> WalkerFlows();
// Flies to the left and back to the right, facing the way it flies.
std::vector<cFlow> FlyerFlows();
// Walks after the hero (target 1, which every character gets at its set-up).
std::vector<cFlow> ChaserFlows();
// Walks as the walker does and hops every little while.
std::vector<cFlow> HopperFlows();
