// Positions of text, frames and numbers summed in 64 bits and brought back into the int range.
#pragma once

#include <algorithm>
#include <climits>

// A caller's position near either end of the int range plus an offset would overflow; the sum
// is kept at the end instead, which lies off every surface, so nothing visible changes.
inline int CoordSum(long long a, long long b, long long c = 0) {
  return static_cast<int>(std::clamp<long long>(a + b + c, INT_MIN, INT_MAX));
}
