// The passes that draw the stage objects: eight by their layer when the stage asks, else one.
#pragma once

#include <algorithm>

#include "data/stage/StageData.h"

constexpr int kObjectLayers = 8;

inline int ObjectPasses(const cStageData& stage) { return stage.m_bCharaLayers ? kObjectLayers : 1; }

// Whether an object of layer z draws in `pass` of `passes`. A damaged layer number draws in the
// nearest pass rather than not at all.
inline bool OnPass(int z, int passes, int pass) { return passes == 1 || std::clamp(z, 0, kObjectLayers - 1) == pass; }
