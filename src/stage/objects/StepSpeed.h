// Per-frame values and times of character and command settings turned into per-logic-step ones.
#pragma once

#include <cstdint>

class cStageData;

// v hundredths of a pixel per frame per frame as a per-step deceleration of the stage.
double CalcStepSpeed(const cStageData& stage, std::int16_t v);
// A time of tenths of a second as logic steps of the stage (tenths x 6 x steps per frame),
// saturated: a long time stays finite (INT_MAX is an endless lifetime).
int TenthsToSteps(const cStageData& stage, int tenths);
// Half-blocks (16 pixels) as pixels.
constexpr int HblToDot(std::int8_t n) { return n * 16; }
