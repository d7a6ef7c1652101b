// The lens: a disc of the picture magnified as through a sphere, computed pixel by pixel.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "gfx/device/Device.h"
#include "gfx/effects/EffectPixels.h"
#include "gfx/effects/GeometricEffects.h"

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

// Both source offsets at the offset (±a rows, ±b columns): the row's for +a and -a, the column's
// for +b and -b.
struct LensOffsets {
  LensOffset row, col;
};
LensOffsets OffsetsAt(long long a, long long b, long long K, long long d) {
  return LensOffsets{OffsetAt(a, b, K, d), OffsetAt(b, a, K, d)};
}

// The offsets of one lens for every (a, b) of the quarter disc, row by row. Larger lenses compute
// each pixel's offsets.
class LensTable {
 public:
  static constexpr long long kMaxRadius = 511;
  bool Holds(long long r, long long d) const { return r == m_nRadius && d == m_nDepth; }
  void Fill(long long r, long long d, long long K) {
    m_nRadius = r;
    m_nDepth = d;
    m_nSide = static_cast<int>(r + 1);
    m_Offsets.assign(static_cast<std::size_t>(m_nSide) * m_nSide, LensOffsets{});
    m_nReach = 0;
    for (long long a = 0; a <= r; ++a)
      for (long long b = 0; a * a + b * b <= r * r; ++b) {
        const LensOffsets o = OffsetsAt(a, b, K, d);
        m_Offsets[a * m_nSide + b] = o;
        for (int v : {o.row.pos, o.row.neg, o.col.pos, o.col.neg}) m_nReach = std::max(m_nReach, std::abs(v));
      }
  }
  const LensOffsets* Row(long long a) const { return m_Offsets.data() + a * m_nSide; }
  // The largest offset of the lens in either direction.
  int Reach() const { return m_nReach; }

 private:
  long long m_nRadius = -1, m_nDepth = -1;
  int m_nSide = 0, m_nReach = 0;
  std::vector<LensOffsets> m_Offsets;
};

// The last few lenses' tables: characters running one lens effect together draw lenses of the
// same radius and depth in a frame, and a table costs more than the lens it serves.
class LensTables {
 public:
  // The table of this radius and depth, made when none is kept; null when the lens is too large.
  const LensTable* Prepare(long long r, long long d, long long K) {
    if (r > LensTable::kMaxRadius) return nullptr;
    for (const LensTable& t : m_Tables)
      if (t.Holds(r, d)) return &t;
    LensTable& t = m_Tables[m_nNext];
    m_nNext = (m_nNext + 1) % m_Tables.size();
    t.Fill(r, d, K);
    return &t;
  }

 private:
  std::array<LensTable, 4> m_Tables;
  std::size_t m_nNext = 0;
};
thread_local LensTables t_LensTables;

// What one destination pixel of the lens becomes in pixel form F: false when it is skipped (and
// then cleared with bClear).
template <PixelForm F, class T>
struct LensPixel {
  bool bKey;
  AddMode add;
  D3D16Writer w16;
  DWORD key;
  bool Make(T p, T& out) const {
    if constexpr (F == PixelForm::DD8 || F == PixelForm::DD16) {
      out = p;
      return !IsKeyDD(p, key);
    } else if constexpr (F == PixelForm::DD32) {
      out = p;
      return !IsKeyDD32(p, key);
    } else if constexpr (F == PixelForm::D3D16) {
      if (bKey && IsClearD3D16(p)) return false;
      out = T(w16.Drawn(p, add));
      return true;
    } else {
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

template <PixelForm F, class T>
void LensPixels(const PixelView& dv, const PixelView& sv, long long x, long long y, long long r, long long d,
                long long K, long long cx, long long cy, const LensPixel<F, T>& px, bool bClear) {
  const LensTable* table = t_LensTables.Prepare(r, d, K);
  const bool bTable = table != nullptr;
  // A lens whose every offset stays inside the source needs no test per pixel.
  const long long reach = bTable ? table->Reach() : LLONG_MAX / 4;
  const bool bInside = cx - reach >= 0 && cx + reach < sv.nWidth && cy - reach >= 0 && cy + reach < sv.nHeight;
  // Only offsets whose destination pixel lies inside the destination are walked.
  const long long i0 = std::max(-r, -y), i1 = std::min(r, dv.nHeight - 1 - y);
  const long long j0 = std::max(-r, -x), j1 = std::min(r, dv.nWidth - 1 - x);
  std::vector<LensOffsets> computed;
  for (long long i = i0; i <= i1; ++i) {
    T* out = dv.Row<T>(y + i);
    const long long a = i < 0 ? -i : i;
    const long long jc = ISqrt(r * r - a * a);  // |j| up to jc lies inside the circle
    const long long k0 = std::max(j0, -jc), k1 = std::min(j1, jc);
    if (bClear) {
      for (long long j = j0; j < k0; ++j) out[x + j] = 0;
      for (long long j = std::max(k1 + 1, j0); j <= j1; ++j) out[x + j] = 0;
    }
    if (k0 > k1) continue;
    // Offsets of |j| = b are at row[b - base]: the table's row, or beyond the table this row's
    // offsets computed for the visible columns only.
    const LensOffsets* row = nullptr;
    long long base = 0;
    if (bTable) {
      row = table->Row(a);
    } else {
      const long long b0 = k0 <= 0 && k1 >= 0 ? 0 : std::min(k0 < 0 ? -k0 : k0, k1 < 0 ? -k1 : k1);
      const long long b1 = std::max(k0 < 0 ? -k0 : k0, k1 < 0 ? -k1 : k1);
      computed.resize(static_cast<std::size_t>(b1 - b0 + 1));
      for (long long b = b0; b <= b1; ++b) computed[b - b0] = OffsetsAt(a, b, K, d);
      row = computed.data();
      base = b0;
    }
    auto columns = [&](auto checked) {
      auto pixel = [&](long long j, int oi, int oj) {
        const long long sx = cx + oj, sy = cy + oi;
        T v = 0;
        if ((!checked || sv.Contains(sx, sy)) && px.Make(sv.Row<T>(sy)[sx], v))
          out[x + j] = v;
        else if (bClear)
          out[x + j] = 0;
      };
      // Columns left of the centre take the negative offsets, the others the positive ones.
      for (long long j = k0; j <= std::min(k1, -1LL); ++j) {
        const LensOffsets& o = row[-j - base];
        pixel(j, i < 0 ? o.row.neg : o.row.pos, o.col.neg);
      }
      for (long long j = std::max(k0, 0LL); j <= k1; ++j) {
        const LensOffsets& o = row[j - base];
        pixel(j, i < 0 ? o.row.neg : o.row.pos, o.col.pos);
      }
    };
    if (bInside)
      columns(std::false_type{});
    else
      columns(std::true_type{});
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
  const bool bKey = (nFlags & 1) != 0;
  const D3D16Writer w16(dstLock.m_lpSD);
  const AddMode none(nullptr, DDFORMAT_ARGB8888);
  switch (form) {
    case PixelForm::DD8:
      LensPixels(dv, sv, x, y, r, d, K, cx, cy, LensPixel<PixelForm::DD8, BYTE>{bKey, none, w16, dwColorKey}, false);
      break;
    case PixelForm::DD16:
      LensPixels(dv, sv, x, y, r, d, K, cx, cy, LensPixel<PixelForm::DD16, WORD>{bKey, none, w16, dwColorKey}, false);
      break;
    case PixelForm::DD32:
      LensPixels(dv, sv, x, y, r, d, K, cx, cy, LensPixel<PixelForm::DD32, DWORD>{bKey, none, w16, dwColorKey}, false);
      break;
    case PixelForm::D3D16:
      LensPixels(dv, sv, x, y, r, d, K, cx, cy,
                 LensPixel<PixelForm::D3D16, WORD>{bKey, AddMode(lpBlend, DDPixelFormat), w16, dwColorKey}, false);
      break;
    default:
      LensPixels(dv, sv, x, y, r, d, K, cx, cy,
                 LensPixel<PixelForm::D3D32, DWORD>{bKey, AddMode(lpBlend, DDFORMAT_ARGB8888), w16, dwColorKey},
                 bClear != 0);
      break;
  }
  return true;
}
