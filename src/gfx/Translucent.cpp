// Half transparency: a blended quad under Direct3D, otherwise half of the source over half of the
// destination, pixel by pixel.
#include <algorithm>

#include "gfx/Batch.h"
#include "gfx/ColourEffects.h"
#include "gfx/Device.h"
#include "gfx/EffectPixels.h"
#include "gfx/EffectQuad.h"
#include "gfx/SoftDevice.h"

namespace {

struct Args {
  long long x, y;
  int w, h;
  SourceAxis ax, ay;
  bool bKey;
};

void PixelsDD8(const PixelView& d, const PixelView& s, const Args& a, const BYTE* table) {
  ForEachPixelPair<BYTE>(d, s, a.x, a.y, a.w, a.h, a.ax, a.ay, [&](BYTE& dp, BYTE sp) {
    if (a.bKey && sp == 0) return;
    dp = dp ? table[sp + dp * 256] : sp;
  });
}

void PixelsDD16(const PixelView& d, const PixelView& s, const Args& a) {
  const Expansion16 e(DDPixelFormat);
  const DWORD key = dwColorKey;
  ForEachPixelPair<WORD>(d, s, a.x, a.y, a.w, a.h, a.ax, a.ay, [&](WORD& dp, WORD sp) {
    if (a.bKey && sp == key) return;
    if (dp == key) {
      dp = sp;
      return;
    }
    const Rgb cs = Unpack(sp, e.f), cd = Unpack(dp, e.f);
    const Rgb m{e.down[0][(e.up[0][cs.r] + e.up[0][cd.r]) >> 1], e.down[1][(e.up[1][cs.g] + e.up[1][cd.g]) >> 1],
                e.down[2][(e.up[2][cs.b] + e.up[2][cd.b]) >> 1]};
    dp = WORD(Pack(m, e.f));
  });
}

// Half of each colour byte of two 32-bit pixels summed, as (s + d) >> 1 per byte; byte 3 is 0.
inline DWORD HalfSum32(DWORD s, DWORD d) {
  return ((s & 0xFEFEFEu) >> 1) + ((d & 0xFEFEFEu) >> 1) + (s & d & 0x010101u);
}

void PixelsDD32(const PixelView& d, const PixelView& s, const Args& a) {
  const DWORD key = dwColorKey;
  ForEachPixelPair<DWORD>(d, s, a.x, a.y, a.w, a.h, a.ax, a.ay, [&](DWORD& dp, DWORD sp) {
    if (a.bKey && IsKeyDD32(sp, key)) return;
    dp = (dp & 0xFF000000u) | (IsKeyDD32(dp, key) ? sp & 0xFFFFFFu : HalfSum32(sp, dp));
  });
}

void PixelsD3D16(const PixelView& d, const PixelView& s, const Args& a, const DDSURFACEDATA* lpDst) {
  const D3D16Writer w(lpDst);
  // Into the full-screen back buffer the destination is in the back buffer's format and the
  // source's 5-bit green is doubled to match its 6 bits.
  const DDCOLORFORMAT& df = w.bBack ? w.back : w.tex;
  const int g2 = w.bBack ? 2 : 1;
  ForEachPixelPair<WORD>(d, s, a.x, a.y, a.w, a.h, a.ax, a.ay, [&](WORD& dp, WORD sp) {
    if (a.bKey && IsClearD3D16(sp)) return;
    const Rgb cs = Unpack(sp, w.tex), cd = Unpack(dp, df);
    const Rgb m{((cs.r + cd.r) >> 1) & df.nRMax, ((cs.g * g2 + cd.g) >> 1) & df.nGMax, ((cs.b + cd.b) >> 1) & df.nBMax};
    dp = w.bBack ? WORD(Pack(m, df)) : WORD(Pack(m, df) | DWORD(df.nAMax & 1) << df.nAShift);
  });
}

void PixelsD3D32(const PixelView& d, const PixelView& s, const Args& a) {
  ForEachPixelPair<DWORD>(d, s, a.x, a.y, a.w, a.h, a.ax, a.ay, [&](DWORD& dp, DWORD sp) {
    if (a.bKey && IsClearD3D32(sp)) return;
    dp = 0xFF000000u | HalfSum32(sp, dp);
  });
}

void TranslucentPixels(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const Args& a, const BYTE* lpBlendTable) {
  const PixelForm form = CurrentPixelForm();
  // The 8-bit mix reads the table: without one nothing can be drawn.
  if (form == PixelForm::None || (form == PixelForm::DD8 && !lpBlendTable)) return;
  SurfaceLock dstLock, srcLock;
  if (!LockPair(dstLock, lpDst, srcLock, lpSrc)) return;
  const PixelView d = ViewOf(dstLock), s = ViewOf(srcLock);
  switch (form) {
    case PixelForm::DD8: PixelsDD8(d, s, a, lpBlendTable); break;
    case PixelForm::DD16: PixelsDD16(d, s, a); break;
    case PixelForm::DD32: PixelsDD32(d, s, a); break;
    case PixelForm::D3D16: PixelsD3D16(d, s, a, dstLock.m_lpSD); break;
    default: PixelsD3D32(d, s, a); break;
  }
}

}  // namespace

bool DDBltTranslucent(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                      int nFlags, const BYTE* lpBlendTable, int nLevel) {
  const bool bKey = (nFlags & 1) != 0;
  if (!lpDTCon) {
    TranslucentPixels(lpDstSD, lpSrcSD, Args{x, y, w, h, {sx, 1}, {sy, 1}, bKey}, lpBlendTable);
    return false;
  }
  const D3DEffectSource e = D3DPrepareEffect(lpDstSD, lpSrcSD, sx, sy, w, h);
  if (!e.lpDst || !e.lpSrc) return true;
  if (!D3DEffectUsesQuad(e.lpDst, e.lpSrc)) {
    TranslucentPixels(e.lpDst, e.lpSrc, Args{x, y, w, h, AxisOf(e.sx, e.sw), AxisOf(e.sy, e.sh), bKey}, nullptr);
    return true;
  }
  // A level outside 0..255 would spill into the colour bytes of the diffuse colour.
  const DWORD alpha = DWORD(255 - std::clamp(nLevel, 0, 255));
  D3DSetBlitStage(D3DTOP_MODULATE, D3DTOP_MODULATE);
  D3DDrawEffectRect(e, x, y, w, h, alpha << 24 | 0xFFFFFFu);
  lpDevice->alphaOp = D3DTOP_SELECTARG1;
  lpDevice->alphaArg1 = D3DTA_TEXTURE;
  return true;
}

bool DDBltHalf(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int nFlags,
               const BYTE* lpBlendTable) {
  return DDBltTranslucent(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, nFlags, lpBlendTable, 128);
}
