// Sums of the play's counts (lives, scores and their totals, stage and lap numbers), which a
// damaged or hand-edited save may hold at any value: held at the ends of the int range instead
// of overflowing.
#pragma once

#include <algorithm>
#include <climits>

constexpr int SaturateInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// a + b, computed wide and held within the int range; b may be any int or a difference of two.
constexpr int SaturatedAdd(int a, long long b) { return SaturateInt(a + b); }
