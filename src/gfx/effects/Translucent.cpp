// Half transparency: a blended quad under Direct3D, otherwise half of the source over half of the
// destination, pixel by pixel.
#include <algorithm>
#include <cstring>

#include "gfx/device/Batch.h"
#include "gfx/device/Device.h"
#include "gfx/effects/ColourEffects.h"
#include "gfx/effects/EffectPixels.h"
#include "gfx/effects/EffectQuad.h"
#include "gfx/soft/SoftDevice.h"

namespace {

void PixelsDD8(const PixelView& d, const PixelView& s, const EffectRect& a, const BYTE* table) {
  ForEachPixelPair<BYTE>(d, s, a.x, a.y, a.w, a.h, a.ax, a.ay, [&](BYTE& dp, BYTE sp) {
    if (a.bKey && sp == 0) return;
    dp = dp ? table[sp + dp * 256] : sp;
  });
}

void PixelsDD16(const PixelView& d, const PixelView& s, const EffectRect& a) {
  const Expansion16& e = Expansion16Of(DDPixelFormat);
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

// Lane operations of four pixels as above; a comparison gives all ones or zero per lane.
inline Pix4 HalfSum32(Pix4 s, Pix4 d) { return ((s & 0xFEFEFEu) >> 1) + ((d & 0xFEFEFEu) >> 1) + (s & d & 0x010101u); }
inline Pix4 Select(Pix4 mask, Pix4 a, Pix4 b) { return (a & mask) | (b & ~mask); }
inline Pix4 Equal(Pix4 a, Pix4 b) { return (Pix4)(a == b); }

// Mixes 32-bit rows, four pixels at a time where the source runs forwards. mix gives the new
// destination pixel (scalar and vector forms); keep is all ones (true) where the source is drawn.
template <class Mix, class Mix4, class Keep, class Keep4>
void MixRows32(const PixelView& d, const PixelView& s, const EffectRect& a, Mix mix, Mix4 mix4, Keep keep,
               Keep4 keep4) {
  ForEachRowPair<DWORD>(d, s, a.x, a.y, a.w, a.h, a.ax, a.ay, [&](DWORD* dp, const DWORD* sp, int n, int dir) {
    int j = 0;
    if (dir > 0) {
      for (; j + 4 <= n; j += 4) {
        Pix4 dv, sv;
        std::memcpy(&dv, dp + j, sizeof dv);
        std::memcpy(&sv, sp + j, sizeof sv);
        const Pix4 r = Select(keep4(sv), mix4(dv, sv), dv);
        std::memcpy(dp + j, &r, sizeof r);
      }
    }
    for (; j < n; ++j) {
      const DWORD p = *(sp + dir * j);
      if (keep(p)) dp[j] = mix(dp[j], p);
    }
  });
}

void PixelsDD32(const PixelView& d, const PixelView& s, const EffectRect& a) {
  const DWORD key = dwColorKey & 0xFFFFFFu;
  const Pix4 key4 = Pix4{} + key, low = Pix4{} + 0xFFFFFFu, high = Pix4{} + 0xFF000000u;
  const Pix4 all = Pix4{} + (a.bKey ? 0u : 0xFFFFFFFFu);
  // A destination pixel of the key takes the source's colour; byte 3 stays.
  MixRows32(
      d, s, a,
      [key](DWORD dp, DWORD sp) {
        return (dp & 0xFF000000u) | ((dp & 0xFFFFFFu) == key ? sp & 0xFFFFFFu : HalfSum32(sp, dp));
      },
      [&](Pix4 dp, Pix4 sp) { return (dp & high) | Select(Equal(dp & low, key4), sp & low, HalfSum32(sp, dp)); },
      [&](DWORD sp) { return !a.bKey || (sp & 0xFFFFFFu) != key; },
      [&](Pix4 sp) { return all | ~Equal(sp & low, key4); });
}

void PixelsD3D16(const PixelView& d, const PixelView& s, const EffectRect& a, const DDSURFACEDATA* lpDst) {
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

void PixelsD3D32(const PixelView& d, const PixelView& s, const EffectRect& a) {
  const Pix4 zero{}, all = zero + (a.bKey ? 0u : 0xFFFFFFFFu);
  MixRows32(
      d, s, a, [](DWORD dp, DWORD sp) { return 0xFF000000u | HalfSum32(sp, dp); },
      [](Pix4 dp, Pix4 sp) { return 0xFF000000u | HalfSum32(sp, dp); },
      [&](DWORD sp) { return !a.bKey || (sp >> 24) != 0; }, [&](Pix4 sp) { return all | ~Equal(sp >> 24, zero); });
}

void TranslucentPixels(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const EffectRect& a, const BYTE* lpBlendTable) {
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
    TranslucentPixels(lpDstSD, lpSrcSD, EffectRect{x, y, w, h, {sx, 1}, {sy, 1}, bKey}, lpBlendTable);
    return false;
  }
  const D3DEffectSource e = D3DPrepareEffect(lpDstSD, lpSrcSD, sx, sy, w, h);
  if (!e.lpDst || !e.lpSrc) return true;
  if (!D3DEffectUsesQuad(e.lpDst, e.lpSrc)) {
    TranslucentPixels(e.lpDst, e.lpSrc, EffectRect{x, y, w, h, AxisOf(e.sx, e.sw), AxisOf(e.sy, e.sh), bKey}, nullptr);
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
