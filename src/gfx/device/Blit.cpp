// Blits and fills of DDSURFACEDATA on both back ends, clipping, pixels and circles.
#include "gfx/device/Blit.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "gfx/device/Batch.h"
#include "gfx/device/Device.h"
#include "gfx/device/GraphicsOwner.h"
#include "gfx/device/Present.h"
#include "gfx/device/SurfaceLock.h"
#include "gfx/effects/Mirror.h"
#include "gfx/pictures/Palette.h"
#include "gfx/soft/PixelFormat.h"
#include "gfx/soft/SoftDevice.h"
#include "gfx/soft/SoftSurface.h"

namespace {

// Same-size clipping of one axis. d: destination start; s, sl: source start and length. Computed
// in 64 bits so that no rectangle, however far out, overflows.
void ClipAxisSame(int& d, int& s, int& sl, int dstSize, int srcSize) {
  // The destination start and both source ends are worked on as wide copies; the parameters are
  // written back only once the kept part is known.
  long long start = s, end = static_cast<long long>(s) + sl, dst = d;
  if (start < 0) start = 0;
  if (end > srcSize) end = srcSize;
  if (dst < 0) {
    // What lies before the destination is skipped in the source: d = -10, s = 0, sl = 32 becomes d
    // = 0, s = 10, sl = 22.
    start -= dst;
    dst = 0;
  }
  // Cut at the far edge also after a negative start: otherwise a source wider than the
  // destination would be copied past the destination's right or bottom edge.
  if (dst + (end - start) > dstSize) end = start + (dstSize - dst);
  if (end <= start) {
    // A length of 0 is the only sign that nothing is left; d and s keep their old values and must
    // not be used.
    sl = 0;
    return;
  }
  d = static_cast<int>(dst);
  s = static_cast<int>(start);
  sl = static_cast<int>(end - start);
}

// Clips a source span [s, s + sl) (either direction) to [0, srcSize); scales dl by the kept part.
bool ClipSourceScaled(int& s, int& sl, int& dl, int srcSize) {
  // With a negative length the span runs downwards from s: s = 32, sl = -32 covers columns 0 to
  // 31.
  const long long a = s, b = static_cast<long long>(s) + sl;
  const long long lo = std::min(a, b), hi = std::max(a, b);
  const long long clo = std::max(lo, 0LL), chi = std::min<long long>(hi, srcSize);
  if (chi <= clo) return false;
  // Keeps the scale the same: if 25 of 50 source pixels remain, a destination length of 100
  // becomes 50. The fraction is dropped, so a thin strip may end at 0, which the caller tests for.
  dl = static_cast<int>(static_cast<double>(dl) * double(chi - clo) / double(hi - lo));
  if (sl > 0) {
    s = static_cast<int>(clo);
    sl = static_cast<int>(chi - clo);
  } else {
    // A mirrored span starts at its high end, so the start is the upper limit and the length stays
    // negative.
    s = static_cast<int>(chi);
    sl = -static_cast<int>(chi - clo);
  }
  return true;
}

// DirectDraw: clips the destination span [d, d + dl) to [0, dstSize), moving the source with it.
bool ClipDestScaled(int& d, int& dl, int& s, int& sl, int dstSize) {
  if (dl <= 0 || static_cast<long long>(d) + dl <= 0) return false;
  if (d < 0) {
    // Worked out before dl changes, as it needs the full scale: d = -20, dl = 100, sl = 50 gives a
    // move of 10, leaving sl = 40 and dl = 80. With a negative sl the move is negative too and s
    // goes down.
    const int move = static_cast<int>(static_cast<double>(-static_cast<long long>(d)) / dl * sl);
    s += move;
    sl -= move;
    dl += d;
    d = 0;
  }
  if (static_cast<long long>(d) + dl > dstSize) {
    const long long nw = static_cast<long long>(dstSize) - d;
    if (nw <= 0) return false;
    // The source is shortened first because the ratio needs the old dl.
    sl = static_cast<int>(static_cast<double>(sl) * double(nw) / dl);
    dl = static_cast<int>(nw);
  }
  // Rounding can bring a short source length to 0, which would leave nothing to stretch.
  return dl > 0 && sl != 0;
}

// The far end start + len of a fill, cut to [0, limit]; summed wide so no rectangle overflows.
int FillEnd(int start, int len, int limit) {
  // A start of -10 with length 30 ends at 20. A negative length gives an end at or before the
  // start, or at 0, which the fills take as empty.
  return static_cast<int>(std::clamp(static_cast<long long>(start) + len, 0LL, static_cast<long long>(limit)));
}

// Null stands for a record without DirectDraw pixels, so callers test the result before use.
SoftSurface* DDPixels(DDSURFACEDATA* sd) { return sd && sd->lpDDS ? sd->lpDDS->lpSurface : nullptr; }

// DirectDraw copy of w x h pixels (already inside both surfaces), keyed or not.
template <class T>
void CopyKeyed(SoftSurface& dst, int x, int y, const SoftSurface& src, int sx, int sy, int w, int h, bool bKey,
               DWORD key, DWORD keyMask) {
  // The source's pixel size serves for both surfaces, which holds because DDBltFast refuses
  // differing formats.
  const int n = src.BytesPerPixel();
  for (int j = 0; j < h; ++j) {
    const BYTE* s = src.Row(sy + j) + static_cast<std::size_t>(sx) * n;
    BYTE* d = dst.Row(y + j) + static_cast<std::size_t>(x) * n;
    if (!bKey) {
      // Narrow copies (bands of effects) are cheaper pixel by pixel than through memmove.
      if constexpr (sizeof(T) != 3) {
        // Not for a copy within one surface: a forward loop could read pixels it has just
        // overwritten, while memmove copes with overlap inside a row.
        if (w <= 16 && &src != &dst) {
          for (int i = 0; i < w; ++i) reinterpret_cast<T*>(d)[i] = reinterpret_cast<const T*>(s)[i];
          continue;
        }
      }
      std::memmove(d, s, static_cast<std::size_t>(w) * n);
      continue;
    }
    if constexpr (sizeof(T) == 3) {
      for (int i = 0; i < w; ++i) {
        // There is no three-byte integer, so the pixel is put together with its lowest byte first
        // to be compared with the key.
        const DWORD p = DWORD(s[i * 3]) | DWORD(s[i * 3 + 1]) << 8 | DWORD(s[i * 3 + 2]) << 16;
        if ((p & keyMask) != (key & keyMask)) std::memcpy(d + i * 3, s + i * 3, 3);
      }
    } else {
      const T* sp = reinterpret_cast<const T*>(s);
      T* dp = reinterpret_cast<T*>(d);
      // Key pixels are skipped, which leaves the destination showing through.
      for (int i = 0; i < w; ++i)
        if ((DWORD(sp[i]) & keyMask) != (key & keyMask)) dp[i] = sp[i];
    }
  }
}

// Its size of 3 selects the byte-wise branches in CopyKeyed at compile time.
struct Pix24 {
  BYTE b[3];
};

// Nothing is clipped here: a rectangle that leaves either surface is refused as a whole, so
// callers run DDClipBlt first. Pixels are copied without conversion, which is why the formats must
// be equal.
HRESULT DDBltFast(SoftSurface& dst, int x, int y, const SoftSurface& src, int sx, int sy, int w, int h, bool bKey) {
  if (dst.IsLost() || src.IsLost()) return DDERR_SURFACELOST;
  if (x < 0 || y < 0 || sx < 0 || sy < 0 || x + w > dst.Width() || y + h > dst.Height() || sx + w > src.Width() ||
      sy + h > src.Height() || src.Format() != dst.Format())
    return DDERR_INVALIDRECT;
  // A keyed blit from a source without a key becomes a plain copy.
  const bool key = bKey && src.HasColorKey();
  // The fourth byte of a 32-bit pixel is not part of its colour.
  const DWORD mask = src.BytesPerPixel() == 4 ? 0xFFFFFFu : 0xFFFFFFFFu;
  switch (src.BytesPerPixel()) {
    case 1: CopyKeyed<BYTE>(dst, x, y, src, sx, sy, w, h, key, src.ColorKey(), mask); break;
    case 2: CopyKeyed<WORD>(dst, x, y, src, sx, sy, w, h, key, src.ColorKey(), mask); break;
    case 3: CopyKeyed<Pix24>(dst, x, y, src, sx, sy, w, h, key, src.ColorKey(), mask); break;
    default: CopyKeyed<DWORD>(dst, x, y, src, sx, sy, w, h, key, src.ColorKey(), mask); break;
  }
  return DD_OK;
}

// DirectDraw stretching blit: nearest source pixel, destination rectangle inside the surface.
HRESULT DDBltStretch(SoftSurface& dst, int x, int y, int w, int h, const SoftSurface& src, int sx, int sy, int sw,
                     int sh, bool bKey) {
  if (dst.IsLost() || src.IsLost()) return DDERR_SURFACELOST;
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || x < 0 || y < 0 || x + w > dst.Width() || y + h > dst.Height() ||
      sx < 0 || sy < 0 || sx + sw > src.Width() || sy + sh > src.Height() || src.Format() != dst.Format())
    return DDERR_INVALIDRECT;
  const bool key = bKey && src.HasColorKey();
  const DWORD mask = src.BytesPerPixel() == 4 ? 0xFFFFFFu : 0xFFFFFFFFu;
  // The source column of each destination column, worked out once for all rows.
  std::vector<int> cols(static_cast<std::size_t>(w));
  // Scales by whole-number division: doubling 10 columns to 20 takes column 2 for i = 5 and column
  // 9 for i = 19. As i stays below w, the result stays below sx + sw.
  for (int i = 0; i < w; ++i) cols[i] = sx + static_cast<int>(static_cast<long long>(i) * sw / w);
  // The argument carries only the pixel type; its value is not used.
  auto rows = [&](auto pixel) {
    using T = decltype(pixel);
    // Key and pixel go through the same mask, or a fourth byte set in just one of them would make
    // a key pixel look opaque.
    const T k = T(src.ColorKey() & mask);
    for (int j = 0; j < h; ++j) {
      const T* s = reinterpret_cast<const T*>(src.Row(sy + static_cast<int>(static_cast<long long>(j) * sh / h)));
      T* d = reinterpret_cast<T*>(dst.Row(y + j)) + x;
      for (int i = 0; i < w; ++i) {
        const T p = s[cols[i]];
        if (!key || T(p & mask) != k) d[i] = p;
      }
    }
  };
  switch (src.BytesPerPixel()) {
    case 1: rows(BYTE{}); break;
    case 2: rows(WORD{}); break;
    case 4: rows(DWORD{}); break;
    default:
      // Three-byte pixels have no type to be addressed by, so they go one at a time through
      // GetPixel and SetPixel.
      for (int j = 0; j < h; ++j) {
        const int ty = sy + static_cast<int>(static_cast<long long>(j) * sh / h);
        for (int i = 0; i < w; ++i) {
          const DWORD p = src.GetPixel(cols[i], ty);
          if (!key || (p & mask) != (src.ColorKey() & mask)) dst.SetPixel(x + i, y + j, p);
        }
      }
  }
  return DD_OK;
}

// Direct3D copy by pixels into a surface that is not a render target (or from system memory).
int D3DPixelBlt(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh,
                int flags) {
  if (w <= 0 || h <= 0) return 0;
  SurfaceLock dstLock, srcLock;
  dstLock.Lock(lpDst);
  if (!dstLock.m_lpBits) return 0;
  srcLock.Lock(lpSrc);
  if (!srcLock.m_lpBits) {
    // The destination is already locked at this point and has to be released when the source
    // cannot be locked.
    dstLock.Unlock();
    return 0;
  }
  SoftSurface& d = dstLock.Pixels();
  const SoftSurface& s = srcLock.Pixels();
  // The size in the record and the size of the pixels may differ; the smaller one limits both
  // reads and writes.
  const int dw = std::min(lpDst->nWidth, d.Width()), dh = std::min(lpDst->nHeight, d.Height());
  const int srcW = std::min(lpSrc->nWidth, s.Width()), srcH = std::min(lpSrc->nHeight, s.Height());
  // In 16 bits the full-screen back buffer has its own pixel format, so pixels bound for it are
  // converted one by one.
  const bool toFullBack = nBpp == 16 && DDIsFullScreenBackBuffer(lpDst);
  // Only rows and columns that land inside the destination are walked: a huge rectangle would
  // otherwise spin through billions of pixels that are all skipped.
  const int j0 = static_cast<int>(std::clamp(-static_cast<long long>(y), 0LL, static_cast<long long>(h)));
  // With dh = 480 and h = 20, y = -5 walks rows 5 to 19 and y = 470 walks rows 0 to 9. For a
  // rectangle wholly outside, j0 and j1 meet and the loop does not run.
  const int j1 = static_cast<int>(std::clamp(static_cast<long long>(dh) - y, 0LL, static_cast<long long>(h)));
  const int i0 = static_cast<int>(std::clamp(-static_cast<long long>(x), 0LL, static_cast<long long>(w)));
  const int i1 = static_cast<int>(std::clamp(static_cast<long long>(dw) - x, 0LL, static_cast<long long>(w)));
  // The source column of each destination column (-1 outside the source), the same on every row.
  thread_local std::vector<int> cols;
  // The vector keeps its memory from call to call, so it is refilled with -1 to remove the columns
  // of the previous blit.
  cols.assign(static_cast<std::size_t>(std::max(i1 - i0, 0)), -1);
  for (int i = i0; i < i1; ++i) {
    // Counted from the unclipped left edge, so cutting the destination does not shift the picture.
    // A mirrored span begins one below sx: sx = 32, sw = -32, w = 32 reads column 31 at i = 0 and
    // column 0 at i = 31.
    const long long tx = sx + static_cast<long long>(i) * sw / w + (sw < 0 ? -1 : 0);
    if (tx >= 0 && tx < srcW) cols[static_cast<std::size_t>(i - i0)] = static_cast<int>(tx);
  }
  const bool keyed = flags & DDBLT_COLORKEY;
  // In 16 bits a pixel is transparent only if bits 15 and 13 are both clear: 0x1000 is skipped and
  // 0x2000 is drawn. In 32 bits the alpha byte alone decides.
  auto transparent = [](DWORD p) { return nBpp == 16 ? (p & 0xA000) == 0 : (p >> 24) == 0; };
  const bool words = s.BytesPerPixel() == 4 && d.BytesPerPixel() == 4 && !toFullBack;
  for (int j = j0; j < j1; ++j) {
    const int dy = y + j;
    // Same rule as for the columns; a row outside the source leaves the destination row as it was.
    const long long ty = sy + static_cast<long long>(j) * sh / h + (sh < 0 ? -1 : 0);
    if (ty < 0 || ty >= srcH) continue;
    if (words) {
      // 32-bit pixels are read and written whole, a row at a time.
      const DWORD* from = reinterpret_cast<const DWORD*>(s.Row(static_cast<int>(ty)));
      // The index i still counts from the unclipped edge: with x = -8 the first write is i = 8,
      // which lands in column 0.
      DWORD* to = reinterpret_cast<DWORD*>(d.Row(dy)) + x;
      for (int i = i0; i < i1; ++i) {
        const int c = cols[static_cast<std::size_t>(i - i0)];
        if (c < 0) continue;
        const DWORD p = from[c];
        if (keyed && transparent(p)) continue;
        to[i] = p;
      }
      continue;
    }
    for (int i = i0; i < i1; ++i) {
      const int c = cols[static_cast<std::size_t>(i - i0)];
      if (c < 0) continue;
      DWORD p = s.GetPixel(c, static_cast<int>(ty));
      if (keyed && transparent(p)) continue;
      if (toFullBack) {
        const DWORD r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
        // Green goes from 5 bits to 6 by doubling, so 31 becomes 62. The alpha bit is not carried
        // over.
        p = r << DDBackPixelFormat.nRShift | (g * 2) << DDBackPixelFormat.nGShift | b << DDBackPixelFormat.nBShift;
      }
      d.SetPixel(x + i, dy, p);
    }
  }
  srcLock.Unlock();
  dstLock.Unlock();
  return 0;
}

// Settles which surfaces are really meant, then takes one of three ways: a copy by pixels, a quad
// queued in the current batch, or a quad drawn at once. The mirror mapping comes first because it
// works on the record as the caller passed it, before aliases are resolved.
int D3DBltEx(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh,
             int flags) {
  D3DMapMirrorCell(lpSrc, sx, sy, sw, sh);
  DDResolveAlias(lpDst);
  DDResolveAlias(lpSrc);
  // During a flush the surfaces passed in are replaced by this fixed pair, and the back buffer
  // redirection is left out for them.
  if (lpDTCon->bFlushing) {
    lpDst = &BackBuffer;
    lpSrc = &VirBackBuffer;
  } else {
    DDRedirectBackBuffer(lpDst);
    DDRedirectBackBuffer(lpSrc);
  }
  if (!lpDst->lpDT || !lpSrc->lpDT || !lpSrc->lpDT->lpSurface || !lpDst->lpDT->lpSurface) return D3DERR_INVALIDCALL;
  // The device cannot draw into a surface that is not a render target, nor use system memory as a
  // texture. This way comes before clipping and batching: D3DPixelBlt limits the rectangle itself,
  // and the copy takes effect at once even while quads are being collected.
  if (!lpDst->lpDT->bRenderTarget || lpSrc->lpDT->MemType == DTMEMORYTYPE_SYSTEM)
    return D3DPixelBlt(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, flags);
  if (!DDClipBlt(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh)) return 0;
  if (DDBatchCollecting()) {
    // The quad takes the diffuse colour and operations in force now, so a caller may reset them
    // right after the blit.
    DDBatchAddQuad(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, flags);
    return 0;
  }
  // The source's own vertex buffer is the scratch space, and each immediate blit from that source
  // overwrites it.
  TLVERTEX* v = lpSrc->lpDT->lpVB->vertices.data();
  D3DMakeQuad(v, x, y, w, h, lpSrc->nTexWidth, lpSrc->nTexHeight, sx, sy, sw, sh, lpDTCon->dwDiffuse);
  D3DBeginScene();
  D3DSetRenderTarget(0, lpDst);
  // Has to follow the choice of target, as the clear acts on whichever target is current, and to
  // precede the quad, which it would otherwise erase.
  if (flags == 0 && lpSrc->lpDT->bColorKey) D3DClearToTransparent(lpDst, x, y, w, h);
  D3DSetBlitStage(lpDTCon->dwColorOp, lpDTCon->dwAlphaOp);
  lpDevice->SetTexture(lpSrc->lpDT->lpSurface);
  const HRESULT hr = lpDevice->DrawQuad(v);
  D3DSetRenderTarget(0, lpDTCon->lpRestTarget);
  return hr;
}

}  // namespace

// Returns 1 if something is left to draw. The rectangle is changed in place and may be half
// clipped when the result is 0, so callers drop it then.
int DDClipBlt(DDSURFACEDATA* lpDst, int& x, int& y, int& w, int& h, DDSURFACEDATA* lpSrc, int& sx, int& sy, int& sw,
              int& sh) {
  if (!lpDst || !lpSrc || w <= 0 || h <= 0 || sw == 0 || sh == 0) return 0;
  const int dstW = lpDst->nWidth, dstH = lpDst->nHeight, srcW = lpSrc->nWidth, srcH = lpSrc->nHeight;
  // Equal sizes also mean no mirroring, since w and h are positive here. Clipping then only shifts
  // and shortens, with no rounding.
  if (sw == w && sh == h) {
    ClipAxisSame(x, sx, sw, dstW, srcW);
    ClipAxisSame(y, sy, sh, dstH, srcH);
    w = sw;
    h = sh;
    return w > 0 && h > 0 ? 1 : 0;
  }
  const bool bMirrorX = sw < 0, bMirrorY = sh < 0;
  if (!ClipSourceScaled(sx, sw, w, srcW) || !ClipSourceScaled(sy, sh, h, srcH)) return 0;
  // DirectDraw copies write straight into memory and need the destination inside the surface.
  // Under Direct3D a scaled quad keeps its full extent and is cut by the target, which saves
  // rounding the source.
  if (!lpDTCon) {
    if (!ClipDestScaled(x, w, sx, sw, dstW) || !ClipDestScaled(y, h, sy, sh, dstH)) return 0;
  }
  // The signs are compared with those at the start so that clipping can never turn a mirrored blit
  // into a plain one or the reverse.
  return w > 0 && h > 0 && sw != 0 && sh != 0 && (sw < 0) == bMirrorX && (sh < 0) == bMirrorY ? 1 : 0;
}

// The Direct3D way is taken before lpDD is looked at, so that pointer matters for DirectDraw
// alone. A blit clipped away entirely counts as success and returns 0.
int DDBltEx(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh,
            int flags) {
  CheckGraphicsOwner("DDBltEx");
  if (!lpDst || !lpSrc) return DDERR_INVALIDPARAMS;
  if (lpDTCon) return D3DBltEx(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, flags);
  if (!lpDD) return DDERR_INVALIDPARAMS;
  if (!DDClipBlt(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh)) return 0;
  SoftSurface* d = DDPixels(lpDst);
  SoftSurface* s = DDPixels(lpSrc);
  if (!d || !s) return DDERR_INVALIDPARAMS;
  // Mirrored rectangles are not supported by the DirectDraw blit.
  if (sw < 0 || sh < 0) return DDERR_INVALIDRECT;
  return DDBltStretch(*d, x, y, w, h, *s, sx, sy, sw, sh, flags & DDBLT_COLORKEY);
}

int DDBlt(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags) {
  CheckGraphicsOwner("DDBlt");
  if (lpDTCon) return DDBltEx(lpDst, x, y, w, h, lpSrc, sx, sy, w, h, flags);
  if (!lpDD || !lpDst || !lpSrc) return DDERR_INVALIDPARAMS;
  // DDClipBlt needs source lengths of its own. They start equal to w and h and take the same-size
  // branch, so they end equal too and only w and h are passed on.
  int sw = w, sh = h;
  if (!DDClipBlt(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh)) return 0;
  SoftSurface* d = DDPixels(lpDst);
  SoftSurface* s = DDPixels(lpSrc);
  if (!d || !s) return DDERR_INVALIDPARAMS;
  return DDBltFast(*d, x, y, *s, sx, sy, w, h, flags & DDBLT_COLORKEY);
}

// The first blend value is the diffuse colour and the second the colour operation; DirectDraw
// ignores both. They are set around a single blit, and a queued quad keeps its copy of them.
int DDBltExBlend(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh,
                 int flags, const int blend[2]) {
  if (!lpDTCon) return DDBltEx(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, flags);
  DDSetDiffuse(static_cast<DWORD>(blend[0]));
  DDSetColorOp(static_cast<DWORD>(blend[1]));
  const int r = DDBltEx(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, flags);
  // Returns to the defaults, not to what was set before the call, so a caller's own diffuse colour
  // or colour operation has to be set again.
  DDResetDiffuse();
  DDResetColorOp();
  return r;
}

int DDBltBlend(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags,
               const int blend[2]) {
  if (!lpDTCon) return DDBlt(lpDst, x, y, w, h, lpSrc, sx, sy, flags);
  return DDBltExBlend(lpDst, x, y, w, h, lpSrc, sx, sy, w, h, flags, blend);
}

namespace {
// A DirectDraw fill of stored pixel values.
int FillPixels(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD value) {
  // The value is stored as given, so it must already be in the surface's pixel format.
  SoftSurface* s = DDPixels(lpSD);
  if (!lpDD || !s) return DDERR_INVALIDPARAMS;
  if (s->IsLost()) return DDERR_SURFACELOST;
  // Both sides are cut to the surface: a negative x with a right side beyond the surface would
  // otherwise fill past the end of each row.
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = FillEnd(x, w, s->Width()), bottom = FillEnd(y, h, s->Height());
  // A fill wholly off the surface is reported as an error here, whereas D3DFillRect answers D3D_OK
  // for one.
  if (right <= left || bottom <= top) return DDERR_INVALIDRECT;
  s->FillRect(left, top, right - left, bottom - top, value);
  return DD_OK;
}
}  // namespace

int DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, int nPalIndex) {
  CheckGraphicsOwner("DDFillRect");
  if (lpDTCon) return D3DFillRect(lpSD, x, y, w, h, PalNumToRGB(static_cast<DWORD>(nPalIndex)));
  return FillPixels(lpSD, x, y, w, h, PalNumToRGB(static_cast<DWORD>(nPalIndex)));
}

int DDClearToKey(DDSURFACEDATA* lpSD, int x, int y, int w, int h) {
  if (lpDTCon)
    return D3DFillRect(lpSD, x, y, w, h, lpSD == &BackBuffer ? lpDTCon->dwTransmitOpaque : lpDTCon->dwTransmitClear);
  return FillPixels(lpSD, x, y, w, h, dwColorKey);
}

int DDFillSurface(DDSURFACEDATA* lpSD, int nPalIndex) {
  // Tested here because the size is read from the record before DDFillRect is reached.
  if (!lpSD) return DDERR_INVALIDPARAMS;
  return DDFillRect(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, nPalIndex);
}

// Fills in one of three ways: by pixels if the surface is not a render target, by a clear for the
// transparent colour of a keyed surface, otherwise by a quad, which an open rectangle batch
// collects for later.
int D3DFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, D3DCOLOR color) {
  if (!lpDTCon) return D3D_OK;  // Direct3D only: nothing to do under DirectDraw
  if (!lpSD) return D3DERR_INVALIDCALL;
  DDResolveAlias(lpSD);
  DDRedirectBackBuffer(lpSD);
  DTDATA* dt = lpSD->lpDT;
  if (!dt || !dt->lpSurface) return D3DERR_INVALIDCALL;
  if (!dt->bRenderTarget) {
    SurfaceLock lock;
    lock.Lock(lpSD);
    if (!lock.m_lpBits) return D3DERR_INVALIDCALL;
    SoftSurface& s = lock.Pixels();
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = FillEnd(x, w, std::min(s.Width(), lpSD->nWidth));
    const int bottom = FillEnd(y, h, std::min(s.Height(), lpSD->nHeight));
    DWORD value = color;
    if (nBpp == 16) {
      const DDCOLORFORMAT& f = DDIsFullScreenBackBuffer(lpSD) ? DDBackPixelFormat : DDPixelFormat;
      // Scales each 8-bit channel to the format's maximum: 255 gives 31 and 128 gives 15 when the
      // maximum is 31. A maximum of 0 marks a channel the format lacks and yields 0.
      auto ch = [&](int shift, int max) { return max ? DWORD(int((color >> shift) & 0xFF) * max / 255) : 0; };
      value = ch(16, f.nRMax) << f.nRShift | ch(8, f.nGMax) << f.nGShift | ch(0, f.nBMax) << f.nBShift |
              ch(24, f.nAMax) << f.nAShift;
    }
    if (right > left && bottom > top) s.FillRect(left, top, right - left, bottom - top, value);
    lock.Unlock();
    return D3D_OK;
  }
  const int width = lpSD->nWidth, height = lpSD->nHeight;
  x = std::clamp(x, 0, width);
  y = std::clamp(y, 0, height);
  // As x already lies within 0 to width, the subtraction cannot overflow, and the far edge stays
  // on the surface.
  w = std::min(w, width - x);
  h = std::min(h, height - y);
  if (w <= 0 || h <= 0) return D3D_OK;
  const DWORD transparent = lpSD == &BackBuffer ? lpDTCon->dwTransmitOpaque : lpDTCon->dwTransmitClear;
  // A clear writes the value without vertices, texture or stage. It stands before the batch test,
  // so it takes effect at once, ahead of rectangles still queued.
  if (dt->bColorKey && (nBpp == 16 || nBpp == 32) && color == transparent) {
    D3DBeginScene();
    D3DSetRenderTarget(0, lpSD);
    const RECT r{x, y, x + w, y + h};
    lpDevice->Clear(&r, color);
    D3DSetRenderTarget(0, lpDTCon->lpRestTarget);
    return D3D_OK;
  }
  if (D3DRectBatchOpen()) {
    D3DRectBatchAdd(lpSD, x, y, w, h, color);
    return D3D_OK;
  }
  TLVERTEX* v = dt->lpVB->vertices.data();
  // The texture size of 1 by 1 avoids a division by zero, and the empty source rectangle makes all
  // texture coordinates 0.
  D3DMakeQuad(v, x, y, w, h, 1, 1, 0, 0, 0, 0, color);
  D3DBeginScene();
  D3DSetRenderTarget(0, lpSD);
  lpDevice->textureFactor = color;
  // Colour and alpha both come from the texture factor, so whatever texture is still bound has no
  // influence.
  lpDevice->colorOp = lpDevice->alphaOp = D3DTOP_SELECTARG2;
  lpDevice->colorArg2 = lpDevice->alphaArg2 = D3DTA_TFACTOR;
  const HRESULT hr = lpDevice->DrawQuad(v);
  D3DSetRenderTarget(0, lpDTCon->lpRestTarget);
  return hr;
}

int D3DFillSurface(DDSURFACEDATA* lpSD, D3DCOLOR color) {
  if (!lpSD) return D3DERR_INVALIDCALL;
  return D3DFillRect(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, color);
}

void DDPutPixel(DDSURFACEDATA* lpSD, int x, int y, int nPalIndex) {
  // A point outside the surface is dropped silently, without reaching the fill.
  if (!lpSD || x < 0 || y < 0 || x >= lpSD->nWidth || y >= lpSD->nHeight) return;
  DDFillRect(lpSD, x, y, 1, 1, nPalIndex);
}

// Draws the outline by the midpoint method: one eighth is stepped through in whole numbers and
// mirrored seven times. A radius below 1 draws nothing.
void DDCircle(DDSURFACEDATA* lpSD, int cx, int cy, int r, int nPalIndex) {
  if (!lpSD || r < 1) return;
  // Points are summed wide and brought back into the int range: a centre or radius near the
  // ends of that range would otherwise overflow. The fills treat the limits as off-surface.
  auto plot = [&](long long px, long long py) {
    const int ix = static_cast<int>(std::clamp<long long>(px, INT_MIN, INT_MAX));
    const int iy = static_cast<int>(std::clamp<long long>(py, INT_MIN, INT_MAX));
    // D3DFillRect deals with points outside the surface itself; for DirectDraw they are filtered
    // here, before the fill would answer with an error.
    if (lpDTCon) {
      DDFillRect(lpSD, ix, iy, 1, 1, nPalIndex);
    } else if (ix >= 0 && iy >= 0 && ix < lpSD->nWidth && iy < lpSD->nHeight) {
      DDFillRect(lpSD, ix, iy, 1, 1, nPalIndex);
    }
  };
  // For r = 3, d starts at -3 and the steps give (0,3), (1,3) and (2,2), after which x passes y
  // and the loop ends.
  long long x = 0, y = r, d = 3 - 2LL * r;
  while (x <= y) {
    // At x = 0 and at x = y some of the eight points coincide and are filled again with the same
    // colour.
    plot(cx + x, cy + y);
    plot(cx - x, cy + y);
    plot(cx + x, cy - y);
    plot(cx - x, cy - y);
    plot(cx + y, cy + x);
    plot(cx - y, cy + x);
    plot(cx + y, cy - x);
    plot(cx - y, cy - x);
    // The sign of d tells which pixel is nearer the circle: below 0 y is kept, otherwise y moves
    // one step inwards. Both updates use x and y as they were before the step, so d has to change
    // first.
    if (d < 0) {
      d += 4 * x + 6;
    } else {
      d += 4 * (x - y) + 10;
      y -= 1;
    }
    x += 1;
  }
}
