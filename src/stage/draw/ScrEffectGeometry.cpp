// The rectangles and sizes of the screen effects.
#include "stage/draw/ScrEffectGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kZoomPerWidth = 0.0015625;  // 1 / 640

// A source extent inside the screen: its start no further right than fits, never left of 0.
int KeepInside(double centre, double extent, int screen) {
  int start = static_cast<int>(centre - extent / 2);
  if (start < 0) start = 0;
  // Pulls back a source that would run past the far edge: centre 600, extent 320 on 640 gives
  // start 440, then 320.
  if (start + static_cast<int>(extent) > screen - 1) start = screen - static_cast<int>(extent);
  return start;
}

}  // namespace

ScrRect ShakeUncovered(double offset) {
  if (offset > 0) return {0, 0, static_cast<int>(offset + 1), kScrH};
  // The added 1 covers a fractional offset: -10.5 gives x 629 and width 11, reaching column 639.
  if (offset < 0) return {static_cast<int>(offset + kScrW), 0, static_cast<int>(1 - offset), kScrH};
  return {};
}

// Rounded up so the strips cover the whole extent: 640 in 7 parts gives 92, not 91.
int SplitStrip(int extent, int parts) { return extent / parts + (extent % parts ? 1 : 0); }

int HalfReach(int centre, int extent) { return centre >= extent / 2 ? centre : extent - centre; }

ZoomPlan PlanZoom(double value, int cx, int cy) {
  const double z = value * kZoomPerWidth;
  // Values of 0 or less take the shrinking branch, so the divisions below never meet zero.
  if (z >= 1.0) {
    const double a = kScrW / z, b = kScrH / z;
    return {false, {KeepInside(cx, a, kScrW), KeepInside(cy, b, kScrH), static_cast<int>(a), static_cast<int>(b)}};
  }
  const int w = static_cast<int>(z * kScrW), h = static_cast<int>(z * kScrH);
  return {true, {(kScrW - w) / 2, (kScrH - h) / 2, w, h}};
}

LensPlan PlanLens(int cx, int cy, int bitsPerPixel) {
  const int reach = std::max(HalfReach(cx, kScrW), HalfReach(cy, kScrH));
  // No corner lies farther than the larger reach times the square root of 2: centre (320, 240)
  // gives reach 320, radius 452.
  const int radius = static_cast<int>(std::sqrt(2.0) * reach);
  return {radius, radius * (bitsPerPixel == 16 ? 4 : 2)};
}
