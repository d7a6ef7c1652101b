// Screen fades: the phase of each direction, the palette and snapshot fades of DirectDraw and
// the black quad of Direct3D.
#include "gfx/effects/Fade.h"

#include <algorithm>
#include <cmath>

#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/device/Present.h"
#include "gfx/device/SurfaceLock.h"
#include "gfx/effects/EffectPixels.h"
#include "gfx/effects/EffectQuad.h"
#include "gfx/pictures/Palette.h"
#include "gfx/soft/SoftDevice.h"
#include "gfx/soft/SoftSurface.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"

namespace {

constexpr double kRadPerDegree = 0.017453292519943295;

// Where a fade's phase starts and where it completes, in degrees.
struct FadeDirection {
  double dStart, dEnd;
};
constexpr FadeDirection kOut{90, 0}, kIn{0, 90};

// The phases of one direction kept between calls, one per back end.
struct FadePhases {
  double dD3D, dDD;
};
FadePhases g_FadeOut{90, 90}, g_FadeIn{0, 0};

// Moves the phase one step toward the end; at the end it is made ready for the next fade.
bool Advance(double& phase, const FadeDirection& dir, double dStep) {
  const bool bGoing = dir.dEnd < dir.dStart ? phase > dir.dEnd : phase < dir.dEnd;
  if (!bGoing) {
    phase = dir.dStart;
    return true;
  }
  phase = dir.dEnd < dir.dStart ? std::max(phase - dStep, dir.dEnd) : std::min(phase + dStep, dir.dEnd);
  return false;
}

// The black quad of level (255 leaves the picture) over the back buffer, or the virtual back
// buffer while it is on; false when the scene or the render target cannot be set.
bool D3DDrawFade(int level) {
  DDSURFACEDATA* target = &BackBuffer;
  DDRedirectBackBuffer(target);
  TLVERTEX v[4];
  D3DMakeQuad(v, 0, 0, target->nWidth, target->nHeight, target->nTexWidth, target->nTexHeight, 0, 0, target->nWidth,
              target->nHeight, static_cast<D3DCOLOR>(255 - level) << 24);
  lpDevice->colorOp = D3DTOP_SELECTARG2;
  lpDevice->colorArg2 = D3DTA_DIFFUSE;
  lpDevice->alphaOp = D3DTOP_SELECTARG2;
  lpDevice->alphaArg2 = D3DTA_DIFFUSE;
  SoftVertexBuffer* vb = target->lpDT ? target->lpDT->lpVB : nullptr;
  if (!vb) return true;  // the vertices cannot be written: this step draws nothing
  return D3DDrawQuadOnto(target, vb, nullptr, v);
}

void DDDrawFade(int level, PALETTEENTRY* lpPal, int nFirst, int nLast, BYTE r, BYTE g, BYTE b,
                const PALETTEENTRY* lpSrcPal) {
  if (nBpp == 8) {
    DDFadePalette(lpPal, nFirst, nLast, level, r, g, b, lpSrcPal);
    // Only entries inside the table are shown.
    const int first = std::max(nFirst, 0), last = std::min(nLast, 255);
    if (lpDDPalette && lpPal && last >= first) lpDDPalette->SetEntries(first, last - first + 1, lpPal + first);
  } else if (nBpp == 16 || nBpp == 24 || nBpp == 32) {
    DDFade_UnPal(&BackBuffer, level, r, g, b, &SysWorkSD);
  }
}

bool FadeStep(const FadeDirection& dir, FadePhases& phases, PALETTEENTRY* lpPal, int nFirst, int nLast, BYTE r, BYTE g,
              BYTE b, double dStep, const PALETTEENTRY* lpSrcPal, bool bFinish) {
  // A step that is not positive would never reach the end: the fade completes at once.
  if (!(dStep > 0)) bFinish = true;
  if (lpDTCon) {
    double& phase = phases.dD3D;
    if (bFinish) phase = dir.dEnd;
    const int level = static_cast<int>(std::sin(phase * kRadPerDegree) * 255);
    if (!D3DDrawFade(level)) return false;
    return Advance(phase, dir, dStep);
  }
  double& phase = phases.dDD;
  if (phase == dir.dStart && nBpp != 8)
    DDBlt(&SysWorkSD, 0, 0, SysWorkSD.nWidth, SysWorkSD.nHeight, &BackBuffer, 0, 0, 0);
  if (bFinish) phase = dir.dEnd;
  DDDrawFade(static_cast<int>(std::sin(phase * kRadPerDegree) * 256), lpPal, nFirst, nLast, r, g, b, lpSrcPal);
  return Advance(phase, dir, dStep);
}

}  // namespace

bool DDFadeOut(PALETTEENTRY* lpPal, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
               const PALETTEENTRY* lpSrcPal, bool bFinish) {
  return FadeStep(kOut, g_FadeOut, lpPal, nFirst, nLast, r, g, b, dStep, lpSrcPal, bFinish);
}

bool DDFadeIn(PALETTEENTRY* lpPal, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
              const PALETTEENTRY* lpSrcPal, bool bFinish) {
  return FadeStep(kIn, g_FadeIn, lpPal, nFirst, nLast, r, g, b, dStep, lpSrcPal, bFinish);
}

int DDFade_UnPal(DDSURFACEDATA* lpDstSD, int nLevel, BYTE r, BYTE g, BYTE b, DDSURFACEDATA* lpSrcSD) {
  if (lpDTCon) {
    DebugLogPrintf("%s", "D3DではDDFade_UnPalは未対応"_sj);
    return 1;
  }
  SurfaceLock dstLock, srcLock;
  dstLock.Lock(lpDstSD);
  if (!dstLock.m_lpBits) return 0;
  srcLock.Lock(lpSrcSD);
  if (!srcLock.m_lpBits) return 0;
  if (nBpp != 16 && nBpp != 32) return 1;
  SoftSurface& dst = dstLock.Pixels();
  const SoftSurface& src = srcLock.Pixels();
  // A source smaller than the target would be read past its end.
  const int w = std::min({lpDstSD->nWidth, dst.Width(), lpSrcSD->nWidth, src.Width()});
  const int h = std::min({lpDstSD->nHeight, dst.Height(), lpSrcSD->nHeight, src.Height()});
  // A level outside 0..256 would carry a channel into its neighbours.
  const int level = std::clamp(nLevel, 0, 256), rest = 256 - level;
  if (nBpp == 32) {
    for (int y = 0; y < h; ++y) {
      const BYTE* s = src.Row(y);
      BYTE* d = dst.Row(y);
      for (int x = 0; x < w; ++x, s += 4, d += 4) {
        d[0] = static_cast<BYTE>((b * rest + level * s[0]) >> 8);
        d[1] = static_cast<BYTE>((g * rest + level * s[1]) >> 8);
        d[2] = static_cast<BYTE>((r * rest + level * s[2]) >> 8);
      }
    }
    return 1;
  }
  // Each channel value's result looked up: widening and narrowing by division for every pixel
  // of the screen cost more than the whole table.
  const Expansion16& e = Expansion16Of(DDPixelFormat);
  const int colour[3] = {r, g, b};
  int out[3][256];
  for (int c = 0; c < 3; ++c)
    for (int v = 0; v < 256; ++v) out[c][v] = e.down[c][(e.up[c][v] * level + colour[c] * rest) >> 8];
  for (int y = 0; y < h; ++y) {
    const WORD* s = reinterpret_cast<const WORD*>(src.Row(y));
    WORD* d = reinterpret_cast<WORD*>(dst.Row(y));
    for (int x = 0; x < w; ++x) {
      const Rgb p = Unpack(s[x], e.f);
      d[x] = static_cast<WORD>(Pack(Rgb{out[0][p.r], out[1][p.g], out[2][p.b]}, e.f));
    }
  }
  return 1;
}
