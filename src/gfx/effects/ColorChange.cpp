// Colour change: the picture drawn moved toward one palette colour by a level of 1 to 4.
#include <algorithm>
#include <array>

#include "gfx/device/Device.h"
#include "gfx/effects/ColourEffects.h"
#include "gfx/effects/EffectPixels.h"
#include "gfx/effects/EffectQuad.h"
#include "gfx/soft/SoftDevice.h"

namespace {

// Texture factors of levels 1 to 4: the quad's, and the software forms' (any other level: 0).
constexpr int kQuadFactor[5] = {0, 128, 80, 48, 16};
constexpr int kPixelFactor[5] = {0, 128, 64, 32, 16};
int LevelFactor(const int (&table)[5], int nLevel) { return nLevel >= 1 && nLevel <= 4 ? table[nLevel] : 0; }

// A function on the values 0..255 and its n-fold application, composed by squaring so that a
// huge level costs no more than a small one.
using ByteMap = std::array<int, 256>;
ByteMap Power(ByteMap f, int n) {
  ByteMap r;
  for (int v = 0; v < 256; ++v) r[v] = v;
  for (; n > 0; n >>= 1) {
    if (n & 1)
      for (int v = 0; v < 256; ++v) r[v] = f[r[v]];
    ByteMap ff;
    for (int v = 0; v < 256; ++v) ff[v] = f[f[v]];
    f = ff;
  }
  return r;
}

// The change of each channel of the pixel form, as tables indexed by the source channel value.
struct ChannelMaps {
  ByteMap r, g, b;
};

// DirectDraw: each time the channel becomes (c + t) >> 1, in 8-bit units.
ChannelMaps MapsDD(PixelForm form, const PALETTEENTRY& pal, int nLevel) {
  ChannelMaps m{};
  const int target[3] = {pal.peRed, pal.peGreen, pal.peBlue};
  ByteMap* out[3] = {&m.r, &m.g, &m.b};
  const Expansion16& e = Expansion16Of(DDPixelFormat);
  const int max[3] = {e.f.nRMax, e.f.nGMax, e.f.nBMax};
  for (int c = 0; c < 3; ++c) {
    // 16 bits: the raw palette entry widened as the pixel is; the mask keeps an entry inside the channel.
    const int t = form == PixelForm::DD16 ? e.up[c][target[c] & max[c]] : target[c];
    ByteMap step;
    for (int v = 0; v < 256; ++v) step[v] = (v + t) >> 1;
    const ByteMap n = Power(step, nLevel);
    for (int v = 0; v < 256; ++v) (*out[c])[v] = form == PixelForm::DD16 ? e.down[c][n[e.up[c][v]]] : n[v];
  }
  return m;
}

// Direct3D: the add mode first, then (c + t) >> 1 at level 1 or c·f + (1 - f)·t in single
// precision, t being the palette colour in the channel's range. bBackGreen: the green of the
// 16-bit full-screen back buffer, doubled (at level 1 the sum itself).
ChannelMaps MapsD3D(const DDCOLORFORMAT& fmt, const PALETTEENTRY& pal, int nLevel, const AddMode& add,
                    bool bBackGreen) {
  ChannelMaps m{};
  const float f = float(LevelFactor(kPixelFactor, nLevel)) * 0.003921569f;
  const int max[3] = {fmt.nRMax, fmt.nGMax, fmt.nBMax};
  const int target[3] = {fmt.nRMax * pal.peRed / 255, fmt.nGMax * pal.peGreen / 255, fmt.nBMax * pal.peBlue / 255};
  ByteMap* out[3] = {&m.r, &m.g, &m.b};
  for (int c = 0; c < 3; ++c) {
    const float ft = (1.0f - f) * float(target[c]);
    for (int v = 0; v <= max[c]; ++v) {
      Rgb in{v, v, v};
      if (add.bOn) add.Apply(in);
      const int a = c == 0 ? in.r : c == 1 ? in.g : in.b;
      const bool bGreen2 = bBackGreen && c == 1;
      int res;
      if (nLevel == 1)
        res = bGreen2 ? a + target[c] : (a + target[c]) >> 1;
      else
        res = static_cast<int>(float(a) * f + ft) * (bGreen2 ? 2 : 1);
      (*out[c])[v] = res;
    }
  }
  return m;
}

// The maps of the three colour bytes of a 32-bit pixel, each giving its byte in place.
struct Bytes32 {
  DWORD r[256], g[256], b[256];
  explicit Bytes32(const ChannelMaps& m) {
    for (int v = 0; v < 256; ++v) {
      r[v] = DWORD(m.r[v]) << 16;
      g[v] = DWORD(m.g[v]) << 8;
      b[v] = DWORD(m.b[v]);
    }
  }
  DWORD operator()(DWORD p) const { return r[(p >> 16) & 0xFF] | g[(p >> 8) & 0xFF] | b[p & 0xFF]; }
};

// Each pixel of the picture made from its source pixel, those skipped by the colour key left alone.
template <class T, class Skip, class Make>
void Walk(const PixelView& d, const PixelView& s, const EffectRect& a, Skip skip, Make make) {
  ForEachPixelPair<T>(d, s, a.x, a.y, a.w, a.h, a.ax, a.ay, [&](T& dp, T sp) {
    if (a.bKey && skip(sp)) return;
    dp = make(dp, sp);
  });
}

void ChangePixels(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const EffectRect& a, const PALETTEENTRY& pal,
                  const BYTE* lpBlendTable, int nColor, int nLevel, const int* lpBlend) {
  const PixelForm form = CurrentPixelForm();
  if (form == PixelForm::None) return;
  SurfaceLock dstLock, srcLock;
  if (!LockPair(dstLock, lpDst, srcLock, lpSrc)) return;
  const PixelView d = ViewOf(dstLock), s = ViewOf(srcLock);
  const DWORD key = dwColorKey;
  switch (form) {
    case PixelForm::DD8: {
      // The colour drawn translucently over the pixel, nLevel times.
      ByteMap step;
      for (int v = 0; v < 256; ++v) step[v] = lpBlendTable[v * 256 + nColor];
      const ByteMap m = Power(step, nLevel);
      Walk<BYTE>(
          d, s, a, [&](BYTE p) { return IsKeyDD(p, key); }, [&](BYTE, BYTE p) { return BYTE(m[p]); });
      break;
    }
    case PixelForm::DD16: {
      const ChannelMaps m = MapsDD(form, pal, nLevel);
      const DDCOLORFORMAT f = DDPixelFormat;
      Walk<WORD>(
          d, s, a, [&](WORD p) { return IsKeyDD(p, key); },
          [&](WORD, WORD p) {
            const Rgb c = Unpack(p, f);
            return WORD(Pack(Rgb{m.r[c.r], m.g[c.g], m.b[c.b]}, f));
          });
      break;
    }
    case PixelForm::DD32: {
      const Bytes32 m(MapsDD(form, pal, nLevel));
      Walk<DWORD>(
          d, s, a, [&](DWORD p) { return IsKeyDD32(p, key); },
          [&](DWORD dp, DWORD p) { return (dp & 0xFF000000u) | m(p); });
      break;
    }
    case PixelForm::D3D16: {
      const D3D16Writer w(dstLock.m_lpSD);
      const ChannelMaps m = MapsD3D(w.tex, pal, nLevel, AddMode(lpBlend, w.tex), w.bBack);
      Walk<WORD>(
          d, s, a, [](WORD p) { return IsClearD3D16(p); },
          [&](WORD, WORD p) {
            const Rgb c = Unpack(p, w.tex), o{m.r[c.r], m.g[c.g], m.b[c.b]};
            // The green is already in the back buffer's range there.
            return w.bBack ? WORD(Pack(o, w.back)) : w(o);
          });
      break;
    }
    default: {
      const Bytes32 m(MapsD3D(DDFORMAT_ARGB8888, pal, nLevel, AddMode(lpBlend, DDFORMAT_ARGB8888), false));
      Walk<DWORD>(
          d, s, a, [](DWORD p) { return IsClearD3D32(p); }, [&](DWORD, DWORD p) { return 0xFF000000u | m(p); });
      break;
    }
  }
}

}  // namespace

bool DDBltColorChange(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy,
                      int nFlags, const PALETTEENTRY* lpPalette, const BYTE* lpBlendTable, int nColor, int nLevel,
                      const int* lpBlend) {
  // A colour outside the palette would be read from beyond the palette or the blend table.
  if (nColor < 0 || nColor > 255) return false;
  const bool bKey = (nFlags & 1) != 0;
  if (!lpDTCon) {
    const bool b8 = nBpp == 8;
    if (nLevel == 0 || (b8 ? !lpBlendTable : !lpPalette)) return false;
    const PALETTEENTRY pal = b8 ? PALETTEENTRY{} : lpPalette[nColor];
    ChangePixels(lpDstSD, lpSrcSD, EffectRect{x, y, w, h, {sx, 1}, {sy, 1}, bKey}, pal, lpBlendTable, nColor, nLevel,
                 nullptr);
    return false;
  }
  if (nLevel <= 0 || !lpPalette) return false;
  const D3DEffectSource e = D3DPrepareEffect(lpDstSD, lpSrcSD, sx, sy, w, h);
  if (!e.lpDst || !e.lpSrc) return true;
  const PALETTEENTRY& pal = lpPalette[nColor];
  if (!D3DEffectUsesQuad(e.lpDst, e.lpSrc)) {
    ChangePixels(e.lpDst, e.lpSrc, EffectRect{x, y, w, h, AxisOf(e.sx, e.sw), AxisOf(e.sy, e.sh), bKey}, pal, nullptr,
                 nColor, nLevel, lpBlend);
    return true;
  }
  lpDevice->textureFactor =
      DWORD(LevelFactor(kQuadFactor, nLevel)) << 24 | DWORD(pal.peRed) << 16 | DWORD(pal.peGreen) << 8 | pal.peBlue;
  lpDevice->colorOp = D3DTOP_BLENDFACTORALPHA;
  lpDevice->colorArg1 = D3DTA_TEXTURE;
  lpDevice->colorArg2 = D3DTA_TFACTOR;
  lpDevice->alphaOp = D3DTOP_SELECTARG1;
  lpDevice->alphaArg1 = D3DTA_TEXTURE;
  D3DDrawEffectRect(e, x, y, w, h, 0xFFFFFFFFu);
  return true;
}
