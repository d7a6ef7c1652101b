// Per-frame values of character definitions turned into per-logic-step ones.
#pragma once

#include <cstdint>

// v hundredths of a pixel per frame per frame as a per-step deceleration of the stage in play.
double CalcStepSpeed(std::int16_t v);
