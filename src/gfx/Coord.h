// Positions of text, frames, numbers and effects summed in 64 bits and brought back into the int
// range, and divisions of positions that round down.
#pragma once

#include <algorithm>
#include <climits>

// A caller's position near either end of the int range plus an offset would overflow; the sum
// is kept at the end instead, which lies off every surface, so nothing visible changes.
inline int CoordSum(long long a, long long b, long long c = 0) {
  return static_cast<int>(std::clamp<long long>(a + b + c, INT_MIN, INT_MAX));
}

// a / b rounded toward minus infinity, and toward plus infinity (b > 0).
inline long long FloorDiv(long long a, long long b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }
inline long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }
