// Blur: every pixel drawn as the average of the window of source pixels around it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/ColourEffects.h"
#include "gfx/Device.h"
#include "gfx/EffectPixels.h"
#include "gfx/SoftSurface.h"

namespace {

// Channel sums and the count of one column of the window. Held in 32 bits: the 16 bits the 16-bit
// sums once had overflow for windows of more than 2114 samples.
struct Sums {
  int r = 0, g = 0, b = 0, n = 0;
};

// The window of (i, j) covers rows i - rY .. i + rY - 1 and columns j - rX .. j + rX - 1 of the
// picture, limited to the picture and to what of it the source holds. Column sums of the window's
// rows are kept as the window moves down; each row's average slides along them.
template <class T, class Skip, class Write>
void BlurPixels(const PixelView& d, const PixelView& s, long long x, long long y, int w, int h, long long rX,
                long long rY, long long sx, long long sy, bool bKey, Skip clear, const DDCOLORFORMAT& f, Write write) {
  const IndexRange ri = CommonRange(h, y, d.nHeight, {sy, 1}, s.nHeight);
  const IndexRange rj = CommonRange(w, x, d.nWidth, {sx, 1}, s.nWidth);
  if (ri.lo >= ri.hi || rj.lo >= rj.hi) return;
  const IndexRange vr = CommonRange(h, 0, h, {sy, 1}, s.nHeight), vc = CommonRange(w, 0, w, {sx, 1}, s.nWidth);
  const long long c0 = std::max<long long>(rj.lo - rX, vc.lo), c1 = std::min<long long>(rj.hi - 1 + rX, vc.hi);
  std::vector<Sums> cols(static_cast<std::size_t>(c1 - c0));

  auto addRow = [&](long long i, int sign) {
    const T* row = s.Row<T>(sy + i);
    for (long long c = c0; c < c1; ++c) {
      const T p = row[sx + c];
      if (bKey && clear(p)) continue;
      const Rgb v = Unpack(p, f);
      Sums& e = cols[c - c0];
      e.r += sign * v.r;
      e.g += sign * v.g;
      e.b += sign * v.b;
      e.n += sign;
    }
  };
  for (long long i = std::max<long long>(ri.lo - rY, vr.lo); i < std::min<long long>(ri.lo + rY, vr.hi); ++i)
    addRow(i, 1);

  for (long long i = ri.lo; i < ri.hi; ++i) {
    const T* centre = s.Row<T>(sy + i);
    T* out = d.Row<T>(y + i);
    Sums sum;
    auto take = [&](long long c, int sign) {
      const Sums& e = cols[c - c0];
      sum.r += sign * e.r;
      sum.g += sign * e.g;
      sum.b += sign * e.b;
      sum.n += sign * e.n;
    };
    for (long long c = std::max<long long>(rj.lo - rX, c0); c < std::min<long long>(rj.lo + rX, c1); ++c) take(c, 1);
    for (long long j = rj.lo; j < rj.hi; ++j) {
      if (sum.n > 0 && !(bKey && clear(centre[sx + j])))
        write(out[x + j], Rgb{sum.r / sum.n, sum.g / sum.n, sum.b / sum.n});
      if (j - rX >= c0) take(j - rX, -1);
      if (j + rX < c1) take(j + rX, 1);
    }
    if (i - rY >= vr.lo) addRow(i - rY, -1);
    if (i + rY < vr.hi) addRow(i + rY, 1);
  }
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
      BlurPixels<WORD>(d, s, x, y, w, h, nRadiusX, nRadiusY, sx, sy, bKey, [&](WORD p) { return IsKeyDD(p, key); }, f,
                       [&](WORD& o, const Rgb& c) { o = WORD(Pack(c, f)); });
      break;
    }
    case PixelForm::DD32:
      BlurPixels<DWORD>(d, s, x, y, w, h, nRadiusX, nRadiusY, sx, sy, bKey, [&](DWORD p) { return IsKeyDD32(p, key); },
                        DDFORMAT_ARGB8888,
                        [&](DWORD& o, const Rgb& c) { o = (o & 0xFF000000u) | Pack(c, DDFORMAT_ARGB8888); });
      break;
    case PixelForm::D3D16: {
      const D3D16Writer wr(dstLock.m_lpSD);
      const AddMode add(lpBlend, wr.tex);
      BlurPixels<WORD>(d, s, x, y, w, h, nRadiusX, nRadiusY, sx, sy, bKey, IsClearD3D16, wr.tex,
                       [&](WORD& o, Rgb c) {
                         if (add.bOn) add.Apply(c);
                         o = wr(c);
                       });
      break;
    }
    default: {
      const AddMode add(lpBlend, DDFORMAT_ARGB8888);
      BlurPixels<DWORD>(d, s, x, y, w, h, nRadiusX, nRadiusY, sx, sy, bKey, IsClearD3D32, DDFORMAT_ARGB8888,
                        [&](DWORD& o, Rgb c) {
                          if (add.bOn) add.Apply(c);
                          o = 0xFF000000u | Pack(c, DDFORMAT_ARGB8888);
                        });
      break;
    }
  }
  return true;
}
