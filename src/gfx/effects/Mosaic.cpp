// Mosaic: the picture in square cells, each filled with one colour.
#include <algorithm>
#include <cstring>

#include "gfx/Coord.h"
#include "gfx/device/Device.h"
#include "gfx/effects/ColourEffects.h"
#include "gfx/effects/EffectPixels.h"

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

// Fills the cell's part inside the destination: fillRow(row, from, to) for each of its rows.
template <class T, class F>
void FillCell(const PixelView& d, long long x, long long y, const Cell& c, F&& fillRow) {
  const long long r0 = std::max(y + c.i, 0LL), r1 = std::min<long long>(y + c.i + c.ch, d.nHeight);
  const long long c0 = std::max(x + c.j, 0LL), c1 = std::min<long long>(x + c.j + c.cw, d.nWidth);
  for (long long r = r0; r < r1; ++r) fillRow(d.Row<T>(r), c0, c1);
}
template <class T>
void FillCellWith(const PixelView& d, long long x, long long y, const Cell& c, T v) {
  FillCell<T>(d, x, y, c, [v](T* row, long long from, long long to) { std::fill(row + from, row + to, v); });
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
    FillCellWith<T>(d, x, y, c, v);
  });
}

// Cells of the average of their source pixels (DirectDraw 16 and 32 bits): per channel in 8-bit
// units, of the pixels that the source holds and that are not the key (with the colour key).
// e widens and narrows 16-bit channels; 32-bit bytes are already 8-bit.
template <class T, bool bKey>
void AverageCells(const PixelView& d, const PixelView& s, long long x, long long y, int w, int h, long long nCell,
                  long long sx, long long sy, const Expansion16* e) {
  const DWORD key = dwColorKey;
  auto isKey = [&](DWORD p) {
    if constexpr (sizeof(T) == 2)
      return IsKeyDD(p, key);
    else
      return IsKeyDD32(p, key);
  };
  ForEachVisibleCell(x, y, w, h, nCell, d, [&](const Cell& c) {
    const long long r0 = std::max(sy + c.i, 0LL), r1 = std::min<long long>(sy + c.i + c.ch, s.nHeight);
    const long long k0 = std::max(sx + c.j, 0LL), k1 = std::min<long long>(sx + c.j + c.cw, s.nWidth);
    long long sr = 0, sg = 0, sb = 0, n = 0;
    for (long long r = r0; r < r1; ++r) {
      const T* row = s.Row<T>(r);
      long long k = k0;
      if constexpr (sizeof(T) == 4 && !bKey) {
        // Four pixels at a time; each row's lane sums are added up before they could overflow.
        Pix4 lr{}, lg{}, lb{};
        for (; k + 4 <= k1; k += 4) {
          Pix4 v;
          std::memcpy(&v, row + k, sizeof v);
          lr += (v >> 16) & 0xFF;
          lg += (v >> 8) & 0xFF;
          lb += v & 0xFF;
        }
        for (int l = 0; l < 4; ++l) {
          sr += lr[l];
          sg += lg[l];
          sb += lb[l];
        }
        n += (k - k0);
      }
      for (; k < k1; ++k) {
        const T p = row[k];
        if (bKey && isKey(p)) continue;
        if constexpr (sizeof(T) == 2) {
          const Rgb v = Unpack(p, e->f);
          sr += e->up[0][v.r];
          sg += e->up[1][v.g];
          sb += e->up[2][v.b];
        } else {
          sr += (p >> 16) & 0xFF;
          sg += (p >> 8) & 0xFF;
          sb += p & 0xFF;
        }
        ++n;
      }
    }
    if (n == 0) return;
    const Rgb avg{int(sr / n), int(sg / n), int(sb / n)};
    if constexpr (sizeof(T) == 2) {
      const DWORD v = Pack(Rgb{e->down[0][avg.r], e->down[1][avg.g], e->down[2][avg.b]}, e->f);
      if (bKey && isKey(v)) return;
      FillCellWith<T>(d, x, y, c, T(v));
    } else {
      const DWORD v = Pack(avg, DDFORMAT_ARGB8888);
      if (bKey && isKey(v)) return;
      // Byte 3 of each pixel stays: four pixels at a time.
      FillCell<T>(d, x, y, c, [v](T* row, long long k, long long to) {
        for (; k + 4 <= to; k += 4) {
          Pix4 o;
          std::memcpy(&o, row + k, sizeof o);
          o = (o & 0xFF000000u) | v;
          std::memcpy(row + k, &o, sizeof o);
        }
        for (; k < to; ++k) row[k] = (row[k] & 0xFF000000u) | v;
      });
    }
  });
}

}  // namespace

bool DDBltMosaic(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nCell, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                 int nFlags, const int* lpBlend) {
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
      const Expansion16& e = Expansion16Of(DDPixelFormat);
      if (bKey)
        AverageCells<WORD, true>(d, s, x, y, w, h, nCell, sx, sy, &e);
      else
        AverageCells<WORD, false>(d, s, x, y, w, h, nCell, sx, sy, &e);
      break;
    }
    case PixelForm::DD32:
      if (bKey)
        AverageCells<DWORD, true>(d, s, x, y, w, h, nCell, sx, sy, nullptr);
      else
        AverageCells<DWORD, false>(d, s, x, y, w, h, nCell, sx, sy, nullptr);
      break;
    case PixelForm::D3D16: {
      const D3D16Writer wr(dstLock.m_lpSD);
      const AddMode add(lpBlend, wr.tex);
      CornerCells<WORD>(d, s, x, y, w, h, nCell, sx, sy, [&](WORD p, WORD& v) {
        if (bKey && IsClearD3D16(p)) return false;
        v = wr.Drawn(p, add);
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
