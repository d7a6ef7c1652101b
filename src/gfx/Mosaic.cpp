// Mosaic: the picture in square cells, each filled with one colour.
#include <algorithm>

#include "gfx/ColourEffects.h"
#include "gfx/Coord.h"
#include "gfx/Device.h"
#include "gfx/EffectPixels.h"

namespace {


// One cell of the picture: rows [i, i + ch) and columns [j, j + cw).
struct Cell {
  long long i, j, ch, cw;
};

// The cells of nCell whose part inside the w x h picture lands inside the destination, with x, y
// the picture's place there; f(cell) for each, row by row. Cells off the destination draw nothing,
// so only the others are visited, however large the rectangle.
template <class F>
void ForEachVisibleCell(long long x, long long y, int w, int h, long long nCell, const PixelView& d, F&& f) {
  auto cells = [&](long long pos, int len, int size, long long& lo, long long& hi) {
    lo = std::max(0LL, FloorDiv(-pos, nCell));
    const long long end = std::min<long long>(len, size - pos);
    hi = end > 0 ? (end + nCell - 1) / nCell : 0;
  };
  long long ki0, ki1, kj0, kj1;
  cells(y, h, d.nHeight, ki0, ki1);
  cells(x, w, d.nWidth, kj0, kj1);
  for (long long ki = ki0; ki < ki1; ++ki)
    for (long long kj = kj0; kj < kj1; ++kj) {
      const long long i = ki * nCell, j = kj * nCell;
      f(Cell{i, j, std::min<long long>(nCell, h - i), std::min<long long>(nCell, w - j)});
    }
}

// Fills the cell's part inside the destination: o = fill(o) for each of its pixels.
template <class T, class F>
void FillCell(const PixelView& d, long long x, long long y, const Cell& c, F&& fill) {
  const long long r0 = std::max(y + c.i, 0LL), r1 = std::min<long long>(y + c.i + c.ch, d.nHeight);
  const long long c0 = std::max(x + c.j, 0LL), c1 = std::min<long long>(x + c.j + c.cw, d.nWidth);
  for (long long r = r0; r < r1; ++r) {
    T* row = d.Row<T>(r);
    for (long long k = c0; k < c1; ++k) row[k] = fill(row[k]);
  }
}

// Cells of the corner pixel (Direct3D, DirectDraw 8 bits). make(p, out) gives the value, false
// when the corner is transparent.
template <class T, class Make>
void CornerCells(const PixelView& d, const PixelView& s, long long x, long long y, int w, int h, long long nCell,
                 long long sx, long long sy, Make make) {
  ForEachVisibleCell(x, y, w, h, nCell, d, [&](const Cell& c) {
    // The corner is tested against the source: a rectangle reaching past it would read outside.
    if (!s.Contains(sx + c.j, sy + c.i)) return;
    T v = 0;
    if (!make(s.Row<T>(sy + c.i)[sx + c.j], v)) return;
    FillCell<T>(d, x, y, c, [v](T) { return v; });
  });
}

// Cells of the average of their source pixels (DirectDraw 16 and 32 bits): per channel in 8-bit
// units, of the pixels that the source holds and that are not the key (with the colour key).
template <class T>
void AverageCells(const PixelView& d, const PixelView& s, long long x, long long y, int w, int h, long long nCell,
                  long long sx, long long sy, bool bKey, const Expansion16* e) {
  const DWORD key = dwColorKey;
  const DDCOLORFORMAT f = e ? e->f : DDFORMAT_ARGB8888;
  auto isKey = [&](DWORD p) { return e ? IsKeyDD(p, key) : IsKeyDD32(p, key); };
  ForEachVisibleCell(x, y, w, h, nCell, d, [&](const Cell& c) {
    const long long r0 = std::max(sy + c.i, 0LL), r1 = std::min<long long>(sy + c.i + c.ch, s.nHeight);
    const long long k0 = std::max(sx + c.j, 0LL), k1 = std::min<long long>(sx + c.j + c.cw, s.nWidth);
    long long sr = 0, sg = 0, sb = 0, n = 0;
    for (long long r = r0; r < r1; ++r) {
      const T* row = s.Row<T>(r);
      for (long long k = k0; k < k1; ++k) {
        const T p = row[k];
        if (bKey && isKey(p)) continue;
        const Rgb v = Unpack(p, f);
        sr += e ? e->up[0][v.r] : v.r;
        sg += e ? e->up[1][v.g] : v.g;
        sb += e ? e->up[2][v.b] : v.b;
        ++n;
      }
    }
    if (n == 0) return;
    Rgb avg{int(sr / n), int(sg / n), int(sb / n)};
    if (e) avg = Rgb{e->down[0][avg.r], e->down[1][avg.g], e->down[2][avg.b]};
    const DWORD v = Pack(avg, f);
    if (bKey && isKey(v)) return;
    if (e) FillCell<T>(d, x, y, c, [v](T) { return T(v); });
    else FillCell<T>(d, x, y, c, [v](T o) { return T((DWORD(o) & 0xFF000000u) | v); });
  });
}

}  // namespace

bool DDBltMosaic(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nCell, DDSURFACEDATA* lpSrcSD, int sx,
                 int sy, int nFlags, const int* lpBlend) {
  // A negative cell would walk the rectangle backwards without end.
  if (nCell <= 0) return false;
  const PixelForm form = CurrentPixelForm();
  if (form == PixelForm::None) return false;
  SurfaceLock dstLock, srcLock;
  if (!LockPair(dstLock, lpDstSD, srcLock, lpSrcSD)) return false;
  const PixelView d = ViewOf(dstLock), s = ViewOf(srcLock);
  const bool bKey = (nFlags & 1) != 0;
  const DWORD key = dwColorKey;
  switch (form) {
    case PixelForm::DD8:
      CornerCells<BYTE>(d, s, x, y, w, h, nCell, sx, sy, [&](BYTE p, BYTE& v) {
        v = p;
        return !(bKey && IsKeyDD(p, key));
      });
      break;
    case PixelForm::DD16: {
      const Expansion16 e(DDPixelFormat);
      AverageCells<WORD>(d, s, x, y, w, h, nCell, sx, sy, bKey, &e);
      break;
    }
    case PixelForm::DD32: AverageCells<DWORD>(d, s, x, y, w, h, nCell, sx, sy, bKey, nullptr); break;
    case PixelForm::D3D16: {
      const D3D16Writer wr(dstLock.m_lpSD);
      const AddMode add(lpBlend, wr.tex);
      CornerCells<WORD>(d, s, x, y, w, h, nCell, sx, sy, [&](WORD p, WORD& v) {
        if (bKey && IsClearD3D16(p)) return false;
        if (!add.bOn && !wr.bBack) {
          v = p;
          return true;
        }
        Rgb c = Unpack(p, wr.tex);
        if (add.bOn) add.Apply(c);
        v = wr(c);
        return true;
      });
      break;
    }
    default: {
      const AddMode add(lpBlend, DDFORMAT_ARGB8888);
      CornerCells<DWORD>(d, s, x, y, w, h, nCell, sx, sy, [&](DWORD p, DWORD& v) {
        if (bKey && IsClearD3D32(p)) return false;
        Rgb c = Unpack(p, DDFORMAT_ARGB8888);
        if (add.bOn) add.Apply(c);
        v = 0xFF000000u | Pack(c, DDFORMAT_ARGB8888);
        return true;
      });
      break;
    }
  }
  return true;
}
