// What the software pixel effects share: the pixel form of the screen, locked views, clipped index
// ranges, channel packing, transparency tests and the add mode of a blend pair.
#pragma once

#include <algorithm>
#include <cstddef>

#include "gfx/DDTypes.h"
#include "gfx/device/Surface.h"
#include "gfx/device/SurfaceLock.h"
#include "gfx/soft/PixelFormat.h"

// The back end and depth an effect computes its pixels in; None draws nothing (24 bits, no back end).
enum class PixelForm { None, DD8, DD16, DD32, D3D16, D3D32 };
PixelForm CurrentPixelForm();

// A locked surface as the effects walk it: rows of pixels and the size that may be touched
// (the picture size, never more than the locked memory holds).
struct PixelView {
  BYTE* lpBits = nullptr;
  int nPitch = 0;  // in pixels
  int nWidth = 0, nHeight = 0;
  template <class T>
  T* Row(long long y) const {
    return reinterpret_cast<T*>(lpBits) + static_cast<std::ptrdiff_t>(y) * nPitch;
  }
  bool Contains(long long x, long long y) const { return x >= 0 && y >= 0 && x < nWidth && y < nHeight; }
};
PixelView ViewOf(const SurfaceLock& lock);

// Locks the destination, then the source; false when either lock failed (the caller's lock
// objects unlock in the reverse order when they go).
bool LockPair(SurfaceLock& dst, DDSURFACEDATA* lpDst, SurfaceLock& src, DDSURFACEDATA* lpSrc);

// One axis of a picture read from a source: index k reads start + dir * k (dir -1 for a mirrored cell).
struct SourceAxis {
  long long start = 0;
  int dir = 1;
};
// The source axis of a span [s, s + len) that a mirror-cell mapping may have turned negative.
inline SourceAxis AxisOf(int s, int len) { return len < 0 ? SourceAxis{s - 1LL, -1} : SourceAxis{s, 1}; }

// The picture a colour effect draws: its place and size in the destination, how it is read from
// the source, and the colour-key flag.
struct EffectRect {
  long long x, y;
  int w, h;
  SourceAxis ax, ay;
  bool bKey;
};

// The indices k of [0, n) that put d + k inside [0, dstSize) and the source index inside [0, srcSize).
struct IndexRange {
  int lo = 0, hi = 0;
};
IndexRange CommonRange(long long n, long long d, int dstSize, SourceAxis src, int srcSize);

// Four 32-bit pixels as one vector (the vector extension of both compilers), for loops that
// work on four pixels at a time.
using Pix4 = DWORD __attribute__((vector_size(16)));

// Channels of one pixel.
struct Rgb {
  int r = 0, g = 0, b = 0;
};
inline Rgb Unpack(DWORD p, const DDCOLORFORMAT& f) {
  return Rgb{int(p >> f.nRShift) & f.nRMax, int(p >> f.nGShift) & f.nGMax, int(p >> f.nBShift) & f.nBMax};
}
inline DWORD Pack(const Rgb& c, const DDCOLORFORMAT& f) {
  return DWORD(c.r) << f.nRShift | DWORD(c.g) << f.nGShift | DWORD(c.b) << f.nBShift;
}

// Channel tables of a 16-bit DirectDraw format: each channel widened to 8 bits (c * 255 / max)
// and narrowed back (v * max / 255), both truncating.
struct Expansion16 {
  DDCOLORFORMAT f;
  int up[3][256] = {}, down[3][256] = {};
  explicit Expansion16(const DDCOLORFORMAT& fmt);
};
// The tables of a format, kept while the format stays: making them costs as much as the pixels
// of a small picture, and every effect drawn would otherwise make them again.
const Expansion16& Expansion16Of(const DDCOLORFORMAT& fmt);

// Transparency of a source pixel under the colour-key flag: DirectDraw compares with the key
// (the fourth byte of a 32-bit pixel is no part of its colour), Direct3D tests alpha.
inline bool IsKeyDD(DWORD p, DWORD key) { return p == key; }
inline bool IsKeyDD32(DWORD p, DWORD key) { return ((p ^ key) & 0xFFFFFFu) == 0; }
inline bool IsClearD3D16(DWORD p) { return (p & 0xA000) == 0; }
inline bool IsClearD3D32(DWORD p) { return (p >> 24) == 0; }

// The add mode of a blend pair (colour operation 7): its diffuse colour in the channel ranges of
// a format, added to a colour and clamped to the channel maxima.
struct AddMode {
  bool bOn = false;
  Rgb add, max;
  AddMode(const int* lpBlend, const DDCOLORFORMAT& f);
  void Apply(Rgb& c) const {
    c.r = std::min(c.r + add.r, max.r);
    c.g = std::min(c.g + add.g, max.g);
    c.b = std::min(c.b + add.b, max.b);
  }
};

// A 16-bit Direct3D result in the texture format with its alpha bit set or, into the full-screen
// back buffer, in the back buffer's format with green widened to its 6 bits and no alpha.
struct D3D16Writer {
  DDCOLORFORMAT tex, back;
  bool bBack = false;
  explicit D3D16Writer(const DDSURFACEDATA* lpDst);
  WORD operator()(const Rgb& c) const {
    if (bBack) return WORD(DWORD(c.r) << back.nRShift | DWORD(c.g * 2) << back.nGShift | DWORD(c.b) << back.nBShift);
    return WORD(Pack(c, tex) | DWORD(tex.nAMax & 1) << tex.nAShift);
  }
  // A source pixel as drawn: the add mode's colour added, in the destination's format.
  WORD Drawn(WORD p, const AddMode& add) const {
    if (!add.bOn && !bBack) return p;
    Rgb c = Unpack(p, tex);
    if (add.bOn) add.Apply(c);
    return (*this)(c);
  }
};

// Calls f(destination row, source row, n, dir) for every row of the w x h picture with the run of
// n pixels whose destination (x + j, y + i) and source lie inside their surfaces: destination
// pixel k goes with source pixel dir * k (dir -1 for a mirrored cell), from the top row down.
template <class T, class F>
void ForEachRowPair(const PixelView& d, const PixelView& s, long long x, long long y, int w, int h, SourceAxis ax,
                    SourceAxis ay, F&& f) {
  const IndexRange ri = CommonRange(h, y, d.nHeight, ay, s.nHeight);
  const IndexRange rj = CommonRange(w, x, d.nWidth, ax, s.nWidth);
  const int n = rj.hi - rj.lo;
  if (n <= 0) return;
  for (int i = ri.lo; i < ri.hi; ++i)
    f(d.Row<T>(y + i) + (x + rj.lo), s.Row<T>(ay.start + ay.dir * i) + (ax.start + ax.dir * rj.lo), n, ax.dir);
}

// Calls f(destination pixel, source pixel) for every pixel pair of ForEachRowPair.
template <class T, class F>
void ForEachPixelPair(const PixelView& d, const PixelView& s, long long x, long long y, int w, int h, SourceAxis ax,
                      SourceAxis ay, F&& f) {
  ForEachRowPair<T>(d, s, x, y, w, h, ax, ay, [&](T* dp, const T* sp, int n, int dir) {
    if (dir > 0) {
      for (int j = 0; j < n; ++j) f(dp[j], sp[j]);
    } else {
      for (int j = 0; j < n; ++j) f(dp[j], *(sp - j));
    }
  });
}
