// A shot's acceleration: its size m_dAccel turned along a direction and into a per-step value.
#include <cmath>

#include "stage/shots/Shot.h"

void cShot::SetAccel(double* ax, double* ay, double dx, double dy) const {
  const double step = ToStepSpeed(StageData(), m_dAccel);
  if (dx == 0 && dy == 0) {
    *ax = *ay = 0.0;
  } else if (dx == 0) {
    *ax = 0.0;
    *ay = dy > 0 ? step : -step;
  } else if (dy == 0) {
    *ax = dx > 0 ? step : -step;
    *ay = 0.0;
  } else {
    const double length = std::sqrt(dx * dx + dy * dy);
    *ax = ToStepSpeed(StageData(), dx / length * m_dAccel);
    *ay = ToStepSpeed(StageData(), dy / length * m_dAccel);
  }
}
