// Small helpers the stage-object code shares: saturated truncation and whether and how far a camera axis scrolls by itself.
#pragma once

#include <climits>
#include <cmath>

#include "stage/map/ScrollAxis.h"

// Degrees to a radian, for the movement angles.
inline constexpr double kDegPerRad = 57.29577951308239;

// Truncation toward zero, saturated to int (NaN gives 0): a position far outside the world
// would otherwise overflow the conversion.
inline int Trunc(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// The axis moves by itself: it has an auto-scroll speed and has not stopped at a bound.
inline bool AutoScrollRuns(const cScrollAxis& axis) { return axis.m_dAutoSpeed != 0.0 && !axis.m_bAtBound; }

// Auto-scroll distance of this logic step that the axis carries objects by; 0 while it is stopped.
inline double ScrollCarry(const cScrollAxis& axis) { return AutoScrollRuns(axis) ? axis.m_dAutoSpeed : 0.0; }
