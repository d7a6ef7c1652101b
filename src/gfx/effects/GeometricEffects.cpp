// Burst, split, wave, depth rotation and disc: pictures cut into blits, each drawn displaced.
#include "gfx/effects/GeometricEffects.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "gfx/Coord.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"

// Positions are summed in 64 bits (CoordSum): a caller's position near the ends of the int range
// plus a band's offset would otherwise overflow.

namespace {

struct BandRange {
  long long lo = 0, hi = 0;
  void Meet(const BandRange& o) {
    lo = std::max(lo, o.lo);
    hi = std::min(hi, o.hi);
  }
};

// The bands k whose span [base + step * k, + len) meets [lo, hi): a band outside a surface is
// clipped away by its blit, so only these need a blit, however many bands the caller asks for.
BandRange BandsMeeting(long long base, long long step, long long len, long long lo, long long hi) {
  if (step > 0) return BandRange{FloorDiv(lo - len - base, step) + 1, CeilDiv(hi - base, step)};
  const long long t = -step;
  return BandRange{FloorDiv(base - hi, t) + 1, CeilDiv(base + len - lo, t)};
}

// The area a blit to or from a surface can touch, as Direct3D addresses it (owner, virtual back buffer).
struct Extent {
  int w = 0, h = 0;
};
Extent ExtentOf(DDSURFACEDATA* sd) {
  if (!sd) return Extent{};
  DDResolveAlias(sd);
  return Extent{sd->nWidth, sd->nHeight};
}

// Bands of nBand along one axis, n in all: those that can land inside both surfaces, where the
// destination and source spans start at d and s.
BandRange VisibleBands(long long n, int nBand, long long d, int dstSize, long long s, int srcSize) {
  BandRange r{0, n};
  r.Meet(BandsMeeting(d, nBand, nBand, 0, dstSize));
  r.Meet(BandsMeeting(s, nBand, nBand, 0, srcSize));
  return r;
}

// trunc of a displacement, kept inside the int range (an infinite or undefined amplitude gives 0):
// converting a double outside that range to int is undefined.
int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}

}  // namespace

int DDBltQuadSplit(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int sx,
                   int sy, int nOffset, int nFlags) {
  const int hw = nWidth >> 1, hh = nHeight >> 1;
  const long long off = nOffset;
  DDBeginBatch(0);
  DDBlt(lpDstSD, CoordSum(x, -off), CoordSum(y, -off), hw, hh, lpSrcSD, sx, sy, nFlags);
  DDBlt(lpDstSD, CoordSum(x, hw, off), CoordSum(y, -off), hw, hh, lpSrcSD, CoordSum(sx, hw), sy, nFlags);
  DDBlt(lpDstSD, CoordSum(x, -off), CoordSum(y, hh, off), hw, hh, lpSrcSD, sx, CoordSum(sy, hh), nFlags);
  DDBlt(lpDstSD, CoordSum(x, hw, off), CoordSum(y, hh, off), hw, hh, lpSrcSD, CoordSum(sx, hw), CoordSum(sy, hh),
        nFlags);
  DDEndBatch();
  return 1;
}

int DDBltStripe(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nBand, int nOffset,
                DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags, int bColumns) {
  if (nBand == 0) return DDBlt(lpDstSD, x, y, nWidth, nHeight, lpSrcSD, sx, sy, nFlags);
  DDBeginBatch(0);
  // Negative bands are all empty: nothing to draw, and their count could overflow.
  if (nBand > 0) {
    const Extent dst = ExtentOf(lpDstSD), src = ExtentOf(lpSrcSD);
    const long long off = nOffset;
    const long long n = (bColumns ? nWidth : nHeight) / nBand;
    const BandRange vis =
        bColumns ? VisibleBands(n, nBand, x, dst.w, sx, src.w) : VisibleBands(n, nBand, y, dst.h, sy, src.h);
    for (const long long parity : {1, 0}) {
      for (long long k = std::max(vis.lo + ((vis.lo & 1) != parity), parity); k < vis.hi; k += 2) {
        const long long pos = k * nBand;
        const long long shift = parity ? -off : off;
        if (bColumns)
          DDBlt(lpDstSD, CoordSum(x, pos), CoordSum(y, shift), nBand, nHeight, lpSrcSD, CoordSum(sx, pos), sy, nFlags);
        else
          DDBlt(lpDstSD, CoordSum(x, shift), CoordSum(y, pos), nWidth, nBand, lpSrcSD, sx, CoordSum(sy, pos), nFlags);
      }
    }
  }
  DDEndBatch();
  return 1;
}

void DDBltWave(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nWaves, double dAmplitude, int nPhase,
               int nBand, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags, int bColumns) {
  const int nLength = bColumns ? nWidth : nHeight;
  // A picture of no length has no bands (and its step would divide by zero).
  if (nBand <= 0 || nLength <= 0) return;
  const double m = nWaves * 0.017453292519943295;
  double step = 360.0 / nLength;
  if (nBand > 1) step *= nBand;
  const Extent dst = ExtentOf(lpDstSD), src = ExtentOf(lpSrcSD);
  const long long n = CeilDiv(nLength, nBand);
  const BandRange vis =
      bColumns ? VisibleBands(n, nBand, x, dst.w, sx, src.w) : VisibleBands(n, nBand, y, dst.h, sy, src.h);
  DDBeginBatch(0);
  // Every band before the visible ones still advances the accumulator, so each band keeps its phase.
  double a = 0;
  for (long long k = 0; k < vis.hi && vis.lo < vis.hi; ++k) {
    a += step;
    if (k < vis.lo) continue;
    const int v = TruncToInt(dAmplitude * std::sin(m * (nPhase + a)));
    const long long pos = k * nBand;
    const int len = static_cast<int>(std::min<long long>(nBand, nLength - pos));
    if (bColumns)
      DDBlt(lpDstSD, CoordSum(x, pos), CoordSum(y, v), len, nHeight, lpSrcSD, CoordSum(sx, pos), sy, nFlags);
    else
      DDBlt(lpDstSD, CoordSum(x, v), CoordSum(y, pos), nWidth, len, lpSrcSD, sx, CoordSum(sy, pos), nFlags);
  }
  DDEndBatch();
}

int DDBltRotateDepth(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpFrontSD,
                     int sxFront, int syFront, DDSURFACEDATA* lpBackSD, int sxBack, int syBack, int nSrcWidth,
                     int nSrcHeight, int nFlags, int nCounter, int nMode) {
  if (nMode != 0 && nMode != 1) return 0;
  const int nSize = nMode == 0 ? nWidth : nHeight;
  // Below 2 the half size is 0 and the step would divide by zero.
  if (nSize < 2) return 0;
  const int u = nSize >> 1;
  const int q = nCounter / u;
  const int v = q % 2 == 0 ? nCounter % u : u - nCounter % u - 1;
  const bool bBack = (static_cast<long long>(u) + nCounter) / nSize % 2 != 0;
  DDSURFACEDATA* lpSrc = bBack ? lpBackSD : lpFrontSD;
  const int psx = bBack ? sxBack : sxFront, psy = bBack ? syBack : syFront;
  if (nMode == 0)
    return DDBltEx(lpDstSD, CoordSum(x, v), y, CoordSum(nWidth, -2LL * v), nHeight, lpSrc, psx, psy, nSrcWidth,
                   nSrcHeight, nFlags);
  return DDBltEx(lpDstSD, x, CoordSum(y, v), nWidth, CoordSum(nHeight, -2LL * v), lpSrc, psx, psy, nSrcWidth,
                 nSrcHeight, nFlags);
}

int DDBltCircle(DDSURFACEDATA* lpDstSD, int x, int y, int nHalfWidth, int nHalfHeight, int nRadius, int nBand,
                DDSURFACEDATA* lpSrcSD, int cx, int cy, int nFlags) {
  if (nRadius <= 0 || nBand <= 0) return 0;
  DDResolveAlias(lpDstSD);
  DDResolveAlias(lpSrcSD);
  if (!lpDstSD || !lpSrcSD) return 0;
  const long long r = nRadius, band = nBand, hh = nHalfHeight;
  const long long lo = std::max<long long>(static_cast<long long>(cx) - nHalfWidth, 0);
  const long long hi = std::min<long long>(static_cast<long long>(cx) + nHalfWidth, lpSrcSD->nWidth);

  // Band k starts at row offset r - band - k * band while that is not above -r. Bands from the
  // first above nHalfHeight to the last not wholly above -nHalfHeight are drawn; the first may be
  // moved up and the last down, the ones between stay on the grid.
  const long long h0 = r - band;
  if (h0 < -r) return 1;
  const long long kFirst = std::max(0LL, FloorDiv(h0 - hh, band) + 1);
  const long long kEnd = std::min(FloorDiv(h0 + r, band) + 1, CeilDiv(r + hh, band));
  BandRange mid{kFirst + 1, kEnd - 1};
  mid.Meet(BandsMeeting(h0, -band, band, -static_cast<long long>(y), static_cast<long long>(lpDstSD->nHeight) - y));
  mid.Meet(BandsMeeting(h0, -band, band, -static_cast<long long>(cy), static_cast<long long>(lpSrcSD->nHeight) - cy));

  auto drawBand = [&](long long k) {
    long long h = h0 - k * band;
    if (h + band > hh) h = hh - band;
    if (h < -hh) h = -hh;
    const long long m = (band >> 1) + h;
    const double q = double(r) * double(r) - double(m) * double(m);
    // A moved band's middle row may lie outside the circle: no span, not the root of a negative.
    long long hw = q > 0 ? static_cast<long long>(std::floor(std::sqrt(q))) : 0;
    if (hw >= r) hw = r - 1;
    long long s = cx - hw, dx = x - hw, width = 2 * hw;
    if (s < lo) {
      dx = x + lo - cx;
      width -= lo - s;
      s = lo;
    }
    if (s + width >= hi) width = hi - s;
    if (width <= 0) return;
    DDBlt(lpDstSD, CoordSum(dx, 0), CoordSum(y, h), static_cast<int>(width), nBand, lpSrcSD, static_cast<int>(s),
          CoordSum(cy, h), nFlags);
  };

  DDBeginBatch(0);
  if (kFirst < kEnd) {
    drawBand(kFirst);
    for (long long k = mid.lo; k < mid.hi; ++k) drawBand(k);
    if (kEnd - 1 > kFirst) drawBand(kEnd - 1);
  }
  DDEndBatch();
  return 1;
}
