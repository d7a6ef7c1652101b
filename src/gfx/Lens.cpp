// The lens: a disc of the picture magnified as through a sphere, computed pixel by pixel.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "gfx/Device.h"
#include "gfx/EffectPixels.h"
#include "gfx/GeometricEffects.h"

namespace {

// Source offsets of one axis at (a, b) with a, b >= 0: trunc(a·d / z + 0.5) for the offset +a and
// trunc(-a·d / z + 0.5) for -a, where z = sqrt(K² - a² - b²) (the offset itself where z is 0).
struct LensOffset {
  int pos = 0, neg = 0;
};

// The largest s with s * s <= n (n >= 0).
long long ISqrt(long long n) {
  long long s = static_cast<long long>(std::sqrt(double(n)));
  while (s > 0 && s * s > n) --s;
  while ((s + 1) * (s + 1) <= n) ++s;
  return s;
}

int TruncOffset(double v) {
  // Beyond the int range the offset lies outside every surface either way.
  return static_cast<int>(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}

LensOffset OffsetAt(long long a, long long b, long long K, long long d) {
  const double z = std::sqrt(double(K) * double(K) - double(a) * double(a) - double(b) * double(b));
  if (z == 0) return LensOffset{TruncOffset(double(a)), TruncOffset(-double(a))};
  // (-a·d) / z is exactly the negation of (a·d) / z, so one quotient serves both signs.
  const double t = double(a) * double(d) / z;
  return LensOffset{TruncOffset(t + 0.5), TruncOffset(-t + 0.5)};
}

// The offsets of one lens for every (a, b) of the quarter disc, kept while the radius and depth
// stay the same (the effects draw one lens per frame). Larger lenses compute each pixel's offsets.
class LensTable {
 public:
  static constexpr long long kMaxRadius = 511;
  bool Prepare(long long r, long long d, long long K) {
    if (r > kMaxRadius) return false;
    if (r == m_nRadius && d == m_nDepth) return true;
    m_nRadius = r;
    m_nDepth = d;
    m_nSide = static_cast<int>(r + 1);
    m_Offsets.assign(static_cast<std::size_t>(m_nSide) * m_nSide, LensOffset{});
    for (long long a = 0; a <= r; ++a)
      for (long long b = 0; a * a + b * b <= r * r; ++b) m_Offsets[a * m_nSide + b] = OffsetAt(a, b, K, d);
    return true;
  }
  const LensOffset& At(long long a, long long b) const { return m_Offsets[a * m_nSide + b]; }

 private:
  long long m_nRadius = -1, m_nDepth = -1;
  int m_nSide = 0;
  std::vector<LensOffset> m_Offsets;
};
thread_local LensTable t_LensTable;

// What one destination pixel of the lens becomes, per pixel form.
struct LensPixel {
  PixelForm form;
  bool bKey;
  AddMode add;
  D3D16Writer w16;
  // False when the pixel is skipped; bClear then decides whether it is cleared.
  template <class T>
  bool Make(T p, T& out) const {
    switch (form) {
      case PixelForm::DD8:
      case PixelForm::DD16: out = p; return !IsKeyDD(p, dwColorKey);
      case PixelForm::DD32: out = p; return !IsKeyDD32(p, dwColorKey);
      case PixelForm::D3D16:
        if (bKey && IsClearD3D16(p)) return false;
        if (add.bOn || w16.bBack) {
          Rgb c = Unpack(p, w16.tex);
          if (add.bOn) add.Apply(c);
          out = T(w16(c));
        } else {
          out = p;
        }
        return true;
      default:
        if (IsClearD3D32(p)) return false;
        if (add.bOn) {
          Rgb c = Unpack(p, DDFORMAT_ARGB8888);
          add.Apply(c);
          out = T((DWORD(p) & 0xFF000000u) | Pack(c, DDFORMAT_ARGB8888));
        } else {
          out = p;
        }
        return true;
    }
  }
};

template <class T>
void LensPixels(const PixelView& dv, const PixelView& sv, long long x, long long y, long long r, long long d,
                long long K, long long cx, long long cy, const LensPixel& px, bool bClear) {
  const bool bTable = t_LensTable.Prepare(r, d, K);
  auto offsets = [&](long long i, long long j, long long& oi, long long& oj) {
    const long long a = i < 0 ? -i : i, b = j < 0 ? -j : j;
    if (bTable) {
      const LensOffset& ti = t_LensTable.At(a, b);
      const LensOffset& tj = t_LensTable.At(b, a);
      oi = i < 0 ? ti.neg : ti.pos;
      oj = j < 0 ? tj.neg : tj.pos;
    } else {
      const LensOffset ti = OffsetAt(a, b, K, d), tj = OffsetAt(b, a, K, d);
      oi = i < 0 ? ti.neg : ti.pos;
      oj = j < 0 ? tj.neg : tj.pos;
    }
  };
  // Only offsets whose destination pixel lies inside the destination are walked.
  const long long i0 = std::max(-r, -y), i1 = std::min(r, dv.nHeight - 1 - y);
  const long long j0 = std::max(-r, -x), j1 = std::min(r, dv.nWidth - 1 - x);
  for (long long i = i0; i <= i1; ++i) {
    T* out = dv.Row<T>(y + i);
    const long long jc = ISqrt(r * r - i * i);  // |j| up to jc lies inside the circle
    for (long long j = j0; j <= j1; ++j) {
      bool bDrawn = false;
      if (j >= -jc && j <= jc) {
        long long oi = 0, oj = 0;
        offsets(i, j, oi, oj);
        const long long sx = cx + oj, sy = cy + oi;
        T v = 0;
        if (sv.Contains(sx, sy) && px.Make(sv.Row<T>(sy)[sx], v)) {
          out[x + j] = v;
          bDrawn = true;
        }
      }
      if (!bDrawn && bClear) out[x + j] = 0;
    }
  }
}

}  // namespace

bool DDBltLens(DDSURFACEDATA* lpDstSD, int x, int y, int nRadius, int nDepth, DDSURFACEDATA* lpSrcSD, int cx, int cy,
               int nFlags, int bClear, const int* lpBlend) {
  if (nDepth < 0 || nRadius < 0) return false;
  const long long r = nRadius, d = nDepth;
  const long long K = static_cast<long long>(std::sqrt(double(d) * double(d) + double(r) * double(r)));
  if (d >= K) return false;
  const PixelForm form = CurrentPixelForm();
  if (form == PixelForm::None) return true;
  SurfaceLock dstLock, srcLock;
  if (!LockPair(dstLock, lpDstSD, srcLock, lpSrcSD)) return true;
  const PixelView dv = ViewOf(dstLock), sv = ViewOf(srcLock);
  const bool bD3D = form == PixelForm::D3D16 || form == PixelForm::D3D32;
  const LensPixel px{form, (nFlags & 1) != 0,
                     AddMode(bD3D ? lpBlend : nullptr, form == PixelForm::D3D16 ? DDPixelFormat : DDFORMAT_ARGB8888),
                     D3D16Writer(dstLock.m_lpSD)};
  const bool bClearOut = bClear && form == PixelForm::D3D32;
  switch (form) {
    case PixelForm::DD8: LensPixels<BYTE>(dv, sv, x, y, r, d, K, cx, cy, px, false); break;
    case PixelForm::DD16:
    case PixelForm::D3D16: LensPixels<WORD>(dv, sv, x, y, r, d, K, cx, cy, px, false); break;
    default: LensPixels<DWORD>(dv, sv, x, y, r, d, K, cx, cy, px, bClearOut); break;
  }
  return true;
}
