// Per-step decelerations and times from per-frame character and command settings.
#include "stage/objects/StepSpeed.h"

#include <algorithm>
#include <climits>

#include "data/stage/StageData.h"

double CalcStepSpeed(const cStageData& stage, std::int16_t v) { return v * 0.01 / stage.m_dStepDivisorSq; }

int TenthsToSteps(const cStageData& stage, int tenths) {
  // In 64 bits: a long time would otherwise wrap to a negative one, which ends at once.
  const long long steps = static_cast<long long>(tenths) * 6 * stage.m_nStepsPerFrame;
  return static_cast<int>(std::clamp<long long>(steps, INT_MIN, INT_MAX - 1));
}
