// Rotation of a picture about a pivot: a turned quad under Direct3D, nearest pixels otherwise.
#include <algorithm>
#include <cmath>

#include "gfx/Coord.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Device.h"
#include "gfx/effects/EffectPixels.h"
#include "gfx/effects/EffectQuad.h"
#include "gfx/effects/GeometricEffects.h"
#include "gfx/effects/Mirror.h"
#include "gfx/soft/SoftDevice.h"

namespace {

// Not the pi / 180 of the fades and the wave: the rotation has always turned by this factor.
constexpr double kRotateDegree = 0.017453292519943278;

void RotateQuad(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, int x, int y, int w, int h, int px, int py, double dRad,
                int sx, int sy, int sw, int sh) {
  const float fs = std::sin(static_cast<float>(dRad)), fc = std::cos(static_cast<float>(dRad));
  const float tw = float(lpSrc->nTexWidth), th = float(lpSrc->nTexHeight);
  const DWORD diffuse = lpDTCon->dwDiffuse;
  auto corner = [&](int cx, int cy, float u, float v) {
    const float dx = float(static_cast<long long>(cx) - px), dy = float(static_cast<long long>(cy) - py);
    return TLVERTEX{dx * fc - dy * fs + float(x) - 0.5f, dx * fs + dy * fc + float(y) - 0.5f, 0, 1, diffuse, u, v};
  };
  const float u0 = float(sx) / tw, v0 = float(sy) / th;
  const float u1 = float(double(sx) + sw) / tw, v1 = float(double(sy) + sh) / th;
  const TLVERTEX v[4] = {corner(0, 0, u0, v0), corner(0, h, u0, v1), corner(w, 0, u1, v0), corner(w, h, u1, v1)};
  D3DSetBlitStage(lpDTCon->dwColorOp, lpDTCon->dwAlphaOp);
  D3DDrawEffectQuad(lpDst, lpSrc, v);
}

// The pixels of the picture (sx, sy, w, h) turned about (px, py) onto (x, y): every point of the
// turned picture's bounding area takes the nearest source pixel of the inverse turn.
template <class T>
void RotatePixels(const PixelView& d, const PixelView& s, int x, int y, int w, int h, int px, int py, double dRad,
                  SourceAxis ax, SourceAxis ay, bool bKey, DWORD key, DWORD keyMask) {
  const long long sn = static_cast<long long>(std::sin(dRad) * 1024),
                  cs = static_cast<long long>(std::cos(dRad) * 1024);
  long long minX = 0, maxX = 0, minY = 0, maxY = 0;
  const long long corners[4][2] = {{0, 0}, {w - 1LL, 0}, {0, h - 1LL}, {w - 1LL, h - 1LL}};
  for (int k = 0; k < 4; ++k) {
    const long long dx = corners[k][0] - px, dy = corners[k][1] - py;
    const long long X = ((dx * cs - dy * sn) >> 10) + px, Y = ((dx * sn + dy * cs) >> 10) + py;
    if (k == 0 || X < minX) minX = X;
    if (k == 0 || X > maxX) maxX = X;
    if (k == 0 || Y < minY) minY = Y;
    if (k == 0 || Y > maxY) maxY = Y;
  }
  const long long is = static_cast<long long>(std::sin(-dRad) * 1024),
                  ic = static_cast<long long>(std::cos(-dRad) * 1024);
  // Only the part of the area that lands inside the destination is walked (the rest is skipped
  // anyway), so a huge picture or pivot costs no more than the destination.
  const long long offX = static_cast<long long>(x) - px, offY = static_cast<long long>(y) - py;
  const long long X0 = std::max(minX - 2, -offX), X1 = std::min(maxX + 1, d.nWidth - 1 - offX);
  const long long Y0 = std::max(minY - 2, -offY), Y1 = std::min(maxY + 1, d.nHeight - 1 - offY);
  // Picture columns and rows that exist in the source surface.
  const IndexRange cu = CommonRange(w, 0, w, ax, s.nWidth), cv = CommonRange(h, 0, h, ay, s.nHeight);
  // Along a row the turned position moves by (ic, is) / 1024 per pixel, so the pixels that land
  // inside the picture are one run, worked out exactly rather than tested one by one.
  auto run = [](long long f0, long long m, long long lo, long long hi, long long& k0, long long& k1) {
    if (m > 0) {
      k0 = std::max(k0, CeilDiv(lo - f0, m));
      k1 = std::min(k1, FloorDiv(hi - f0, m));
    } else if (m < 0) {
      k0 = std::max(k0, CeilDiv(f0 - hi, -m));
      k1 = std::min(k1, FloorDiv(f0 - lo, -m));
    } else if (f0 < lo || f0 > hi) {
      k1 = k0 - 1;
    }
  };
  auto rows = [&](long long yFrom, long long yTo, long long kFrom, long long kTo) {
    for (long long Y = yFrom; Y <= yTo; ++Y) {
      T* out = d.Row<T>(Y + offY);
      const long long A0 = ic * (X0 - px) - is * (Y - py), B0 = is * (X0 - px) + ic * (Y - py);
      long long k0 = kFrom, k1 = kTo;
      run(A0, ic, (cu.lo - px) * 1024LL, (cu.hi - px) * 1024LL - 1, k0, k1);
      run(B0, is, (cv.lo - py) * 1024LL, (cv.hi - py) * 1024LL - 1, k0, k1);
      long long A = A0 + ic * k0, B = B0 + is * k0;
      T* o = out + (X0 + offX);
      if (ax.dir > 0 && ay.dir > 0 && !bKey) {
        // The common case in few steps: the source pixel's place in the block straight from A and B.
        const T* block = s.Row<T>(0);
        const long long at = (ay.start + py) * s.nPitch + ax.start + px;
        for (long long k = k0; k <= k1; ++k, A += ic, B += is) o[k] = block[at + (B >> 10) * s.nPitch + (A >> 10)];
        continue;
      }
      for (long long k = k0; k <= k1; ++k, A += ic, B += is) {
        const long long u = px + (A >> 10), v = py + (B >> 10);
        const T p = s.Row<T>(ay.start + ay.dir * v)[ax.start + ax.dir * u];
        if (bKey && ((DWORD(p) ^ key) & keyMask) == 0) continue;
        o[k] = p;
      }
    }
  };
  // In tiles, so that the source pixels a tile turns onto stay in the cache; a picture turned
  // onto itself is drawn in the order of the rows, as it reads what it has drawn.
  if (s.lpBits == d.lpBits) {
    rows(Y0, Y1, 0, X1 - X0);
    return;
  }
  constexpr long long kTile = 64;
  for (long long ty = Y0; ty <= Y1; ty += kTile)
    for (long long tk = 0; tk <= X1 - X0; tk += kTile)
      rows(ty, std::min(ty + kTile - 1, Y1), tk, std::min(tk + kTile - 1, X1 - X0));
}

}  // namespace

bool DDBltRotate(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags) {
  const double dRad = nAngle * kRotateDegree;
  int msx = sx, msy = sy, msw = nWidth, msh = nHeight;
  if (lpDTCon) {
    if (!lpDstSD || !lpSrcSD) return true;
    D3DMapMirrorCell(lpSrcSD, msx, msy, msw, msh);
    D3DFollowSurface(lpDstSD);
    D3DFollowSurface(lpSrcSD);
    if (D3DEffectUsesQuad(lpDstSD, lpSrcSD)) {
      RotateQuad(lpDstSD, lpSrcSD, x, y, nWidth, nHeight, px, py, dRad, msx, msy, msw, msh);
      return true;
    }
  }
  const PixelForm form = CurrentPixelForm();
  if (form == PixelForm::None || nWidth <= 0 || nHeight <= 0) return false;
  SurfaceLock dstLock, srcLock;
  if (!LockPair(dstLock, lpDstSD, srcLock, lpSrcSD)) return false;
  const PixelView d = ViewOf(dstLock), s = ViewOf(srcLock);
  const SourceAxis ax = AxisOf(msx, msw), ay = AxisOf(msy, msh);
  const bool bKey = nFlags & 1;
  const DWORD mask = form == PixelForm::DD32 ? 0xFFFFFFu : 0xFFFFFFFFu;
  switch (form) {
    case PixelForm::DD8:
      RotatePixels<BYTE>(d, s, x, y, nWidth, nHeight, px, py, dRad, ax, ay, bKey, dwColorKey, mask);
      break;
    case PixelForm::DD16:
    case PixelForm::D3D16:
      RotatePixels<WORD>(d, s, x, y, nWidth, nHeight, px, py, dRad, ax, ay, bKey, dwColorKey, mask);
      break;
    default: RotatePixels<DWORD>(d, s, x, y, nWidth, nHeight, px, py, dRad, ax, ay, bKey, dwColorKey, mask); break;
  }
  return false;
}
