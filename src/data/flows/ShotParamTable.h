// Labels and bounds of the shot formation and shot movement parameters.
#pragma once

#include <array>

#include "data/ParamDesc.h"

inline constexpr int SHOT_FORM_COUNT = 6;
inline constexpr int SHOT_MOVE_COUNT = 10;
inline constexpr int SHOT_PARAM_SLOTS = 3;

// Entry = formation (or movement kind) x SHOT_PARAM_SLOTS + slot.
extern const std::array<cParamDesc, SHOT_FORM_COUNT * SHOT_PARAM_SLOTS> g_ShotFormParamTable;
extern const std::array<cParamDesc, SHOT_MOVE_COUNT * SHOT_PARAM_SLOTS> g_ShotMoveParamTable;

extern const char* const ShotFormNameTable[SHOT_FORM_COUNT];
extern const char* const ShotMoveNameTable[SHOT_MOVE_COUNT];
