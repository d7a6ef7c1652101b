// Blur: every pixel drawn as the average of the window of source pixels around it.
#include <algorithm>
#include <vector>

#include "gfx/device/Device.h"
#include "gfx/effects/ColourEffects.h"
#include "gfx/effects/EffectPixels.h"
#include "gfx/soft/SoftSurface.h"

namespace {

// Division by the window's count, which seldom changes from one pixel to the next: by a reciprocal
// where that is exact (sum * n below 2^40, as channel sums of at most 255 per sample are for
// n below 65536), else by a plain division.
struct Divider {
  long long n = 0;
  unsigned long long m = 0;
  void Set(long long count) {
    if (count == n) return;
    n = count;
    m = n < 65536 ? ((1ULL << 40) + n - 1) / n : 0;
  }
  int operator()(long long sum) const { return m ? int(static_cast<unsigned long long>(sum) * m >> 40) : int(sum / n); }
};

// Channel sums of many pixels: three 21-bit lanes of one word while every sum fits (a window of
// at most 8224 samples of 8-bit channels), else three separate sums. Sums only grow before they
// shrink by parts they hold, so no lane ever borrows from another.
struct PackedSums {
  using Acc = unsigned long long;
  static constexpr long long kMaxSamples = 8224;
  static Acc Of(const Rgb& c) { return Acc(c.b) | Acc(c.g) << 21 | Acc(c.r) << 42; }
  static Rgb Average(Acc a, const Divider& div) {
    return Rgb{div(static_cast<long long>(a >> 42)), div(static_cast<long long>((a >> 21) & 0x1FFFFF)),
               div(static_cast<long long>(a & 0x1FFFFF))};
  }
};
struct WideSums {
  struct Acc {
    long long r = 0, g = 0, b = 0;
    Acc operator+(const Acc& o) const { return Acc{r + o.r, g + o.g, b + o.b}; }
    Acc operator-(const Acc& o) const { return Acc{r - o.r, g - o.g, b - o.b}; }
  };
  static Acc Of(const Rgb& c) { return Acc{c.r, c.g, c.b}; }
  static Rgb Average(const Acc& a, const Divider& div) { return Rgb{div(a.r), div(a.g), div(a.b)}; }
};

// The window of (i, j) covers rows i - rY .. i + rY - 1 and columns j - rX .. j + rX - 1 of the
// picture, limited to the picture and to what of it the source holds. Column sums of the window's
// rows are kept as the window moves down (at least 32 bits: the 16-bit sums of 16-bit pixels once
// wrapped for windows of more than 2114 samples), and each row's sum slides along them.
template <class Sums, bool bKey, class T, class Skip, class Write>
void BlurPixels(const PixelView& d, const PixelView& s, long long x, long long y, int w, int h, long long rX,
                long long rY, long long sx, long long sy, Skip clear, const DDCOLORFORMAT& f, Write write) {
  using Acc = typename Sums::Acc;
  const IndexRange ri = CommonRange(h, y, d.nHeight, {sy, 1}, s.nHeight);
  const IndexRange rj = CommonRange(w, x, d.nWidth, {sx, 1}, s.nWidth);
  if (ri.lo >= ri.hi || rj.lo >= rj.hi) return;
  const IndexRange vr = CommonRange(h, 0, h, {sy, 1}, s.nHeight), vc = CommonRange(w, 0, w, {sx, 1}, s.nWidth);
  const long long c0 = std::max<long long>(rj.lo - rX, vc.lo), c1 = std::min<long long>(rj.hi - 1 + rX, vc.hi);
  const std::size_t nc = static_cast<std::size_t>(c1 - c0);
  std::vector<Acc> cols(nc);
  std::vector<int> counts(bKey ? nc : 0);  // without the key every sample counts

  // Moves the window from row gone to row come (either -1 for none).
  auto moveRows = [&](long long gone, long long come) {
    const T* out = gone >= 0 ? s.Row<T>(sy + gone) + (sx + c0) : nullptr;
    const T* in = come >= 0 ? s.Row<T>(sy + come) + (sx + c0) : nullptr;
    auto add = [&](Acc& a, std::size_t k) {
      if constexpr (bKey) {
        if (clear(in[k])) return;
        ++counts[k];
      }
      a = a + Sums::Of(Unpack(in[k], f));
    };
    auto remove = [&](Acc& a, std::size_t k) {
      if constexpr (bKey) {
        if (clear(out[k])) return;
        --counts[k];
      }
      a = a - Sums::Of(Unpack(out[k], f));
    };
    if (in && out) {
      for (std::size_t k = 0; k < nc; ++k) {
        Acc a = cols[k];
        add(a, k);
        remove(a, k);
        cols[k] = a;
      }
    } else if (in) {
      for (std::size_t k = 0; k < nc; ++k) add(cols[k], k);
    } else if (out) {
      for (std::size_t k = 0; k < nc; ++k) remove(cols[k], k);
    }
  };
  for (long long i = std::max<long long>(ri.lo - rY, vr.lo); i < std::min<long long>(ri.lo + rY, vr.hi); ++i)
    moveRows(-1, i);

  Divider div;
  for (long long i = ri.lo; i < ri.hi; ++i) {
    const long long rows = std::min<long long>(i + rY, vr.hi) - std::max<long long>(i - rY, vr.lo);
    const T* centre = s.Row<T>(sy + i);
    T* out = d.Row<T>(y + i);
    Acc sum{};
    long long n = 0;
    long long lo = std::max<long long>(rj.lo - rX, c0), hi = std::min<long long>(rj.lo + rX, c1);
    for (long long c = lo; c < hi; ++c) {
      sum = sum + cols[c - c0];
      if (bKey) n += counts[c - c0];
    }
    for (long long j = rj.lo; j < rj.hi; ++j) {
      const long long count = bKey ? n : rows * (hi - lo);
      if (count > 0 && !(bKey && clear(centre[sx + j]))) {
        div.Set(count);
        write(out[x + j], Sums::Average(sum, div));
      }
      if (j + rX < c1) {
        sum = sum + cols[hi - c0];
        if (bKey) n += counts[hi - c0];
        ++hi;
      }
      if (j - rX >= c0) {
        sum = sum - cols[lo - c0];
        if (bKey) n -= counts[lo - c0];
        ++lo;
      }
    }
    moveRows(i - rY >= vr.lo ? i - rY : -1, i + rY < vr.hi ? i + rY : -1);
  }
}

// Blurs with packed sums when every window sum fits them.
template <class T, class Skip, class Write>
void Blur(const PixelView& d, const PixelView& s, long long x, long long y, int w, int h, long long rX, long long rY,
          long long sx, long long sy, bool bKey, Skip clear, const DDCOLORFORMAT& f, Write write) {
  const bool bPacked =
      rX <= PackedSums::kMaxSamples && rY <= PackedSums::kMaxSamples && 4 * rX * rY <= PackedSums::kMaxSamples;
  if (bPacked && bKey)
    BlurPixels<PackedSums, true, T>(d, s, x, y, w, h, rX, rY, sx, sy, clear, f, write);
  else if (bPacked)
    BlurPixels<PackedSums, false, T>(d, s, x, y, w, h, rX, rY, sx, sy, clear, f, write);
  else if (bKey)
    BlurPixels<WideSums, true, T>(d, s, x, y, w, h, rX, rY, sx, sy, clear, f, write);
  else
    BlurPixels<WideSums, false, T>(d, s, x, y, w, h, rX, rY, sx, sy, clear, f, write);
}

}  // namespace

bool DDBltBlur(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nRadiusX, int nRadiusY, DDSURFACEDATA* lpSrcSD,
               int sx, int sy, int nFlags, const int* lpBlend) {
  // A negative radius makes an empty window, as a zero one.
  if (nRadiusX <= 0 || nRadiusY <= 0) return false;
  const PixelForm form = CurrentPixelForm();
  if (form != PixelForm::DD16 && form != PixelForm::DD32 && form != PixelForm::D3D16 && form != PixelForm::D3D32)
    return false;
  SurfaceLock dstLock, srcLock;
  if (!LockPair(dstLock, lpDstSD, srcLock, lpSrcSD)) return false;
  const PixelView d = ViewOf(dstLock);
  PixelView s = ViewOf(srcLock);
  // Blurring a surface into itself reads a copy: the window would otherwise take pixels this
  // blur has already written.
  std::vector<BYTE> copy;
  if (s.lpBits == d.lpBits) {
    const std::size_t bytes = srcLock.Pixels().SizeBytes();
    copy.assign(s.lpBits, s.lpBits + bytes);
    s.lpBits = copy.data();
  }
  const bool bKey = (nFlags & 1) != 0;
  const DWORD key = dwColorKey;
  switch (form) {
    case PixelForm::DD16: {
      const DDCOLORFORMAT f = DDPixelFormat;
      Blur<WORD>(
          d, s, x, y, w, h, nRadiusX, nRadiusY, sx, sy, bKey, [&](WORD p) { return IsKeyDD(p, key); }, f,
          [&](WORD& o, const Rgb& c) { o = WORD(Pack(c, f)); });
      break;
    }
    case PixelForm::DD32:
      Blur<DWORD>(
          d, s, x, y, w, h, nRadiusX, nRadiusY, sx, sy, bKey, [&](DWORD p) { return IsKeyDD32(p, key); },
          DDFORMAT_ARGB8888, [&](DWORD& o, const Rgb& c) { o = (o & 0xFF000000u) | Pack(c, DDFORMAT_ARGB8888); });
      break;
    case PixelForm::D3D16: {
      const D3D16Writer wr(dstLock.m_lpSD);
      const AddMode add(lpBlend, wr.tex);
      Blur<WORD>(
          d, s, x, y, w, h, nRadiusX, nRadiusY, sx, sy, bKey, [](WORD p) { return IsClearD3D16(p); }, wr.tex,
          [&](WORD& o, Rgb c) {
            if (add.bOn) add.Apply(c);
            o = wr(c);
          });
      break;
    }
    default: {
      const AddMode add(lpBlend, DDFORMAT_ARGB8888);
      Blur<DWORD>(
          d, s, x, y, w, h, nRadiusX, nRadiusY, sx, sy, bKey, [](DWORD p) { return IsClearD3D32(p); },
          DDFORMAT_ARGB8888,
          [&](DWORD& o, Rgb c) {
            if (add.bOn) add.Apply(c);
            o = 0xFF000000u | Pack(c, DDFORMAT_ARGB8888);
          });
      break;
    }
  }
  return true;
}
