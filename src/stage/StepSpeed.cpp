// Per-step decelerations from per-frame character settings.
#include "stage/StepSpeed.h"

#include "data/StageData.h"

double CalcStepSpeed(std::int16_t v) { return v * 0.01 / g_StageData.m_dStepDivisorSq; }
