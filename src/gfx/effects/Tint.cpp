// The Direct3D tint: a picture drawn over a whole surface, multiplied by a colour.
#include "gfx/device/Batch.h"
#include "gfx/device/Device.h"
#include "gfx/effects/EffectQuad.h"
#include "gfx/effects/Fade.h"
#include "gfx/soft/SoftDevice.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"

int DDChangeColorFrom(DDSURFACEDATA* lpDstSD, int, int, int, int, DDSURFACEDATA* lpSrcSD, int nAlpha, BYTE bRed,
                      BYTE bGreen, BYTE bBlue) {
  if (!lpDTCon) {
    DebugLogPrintf("%s",
                   "DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int nHeight,"
                   "int nAlpha,BYTE bRed,BYTE bGreen,BYTE bBlue) は未対応"_sj);
    return 1;
  }
  if (!lpDstSD || !lpSrcSD || !lpDevice) return 1;
  D3DFollowSurface(lpDstSD);
  D3DFollowSurface(lpSrcSD);
  // A texture let go before a reset has a texture size of 0, which would make the texture
  // coordinates meaningless.
  if (lpSrcSD->nTexWidth <= 0 || lpSrcSD->nTexHeight <= 0) return 1;
  const D3DCOLOR diffuse = static_cast<D3DCOLOR>(static_cast<BYTE>(255 - nAlpha)) << 24 |
                           static_cast<D3DCOLOR>(bRed) << 16 | static_cast<D3DCOLOR>(bGreen) << 8 | bBlue;
  TLVERTEX v[4];
  D3DMakeQuad(v, 0, 0, lpDstSD->nWidth, lpDstSD->nHeight, lpSrcSD->nTexWidth, lpSrcSD->nTexHeight, 0, 0,
              lpDstSD->nWidth, lpDstSD->nHeight, diffuse);
  D3DSetBlitStage(D3DTOP_MODULATE, D3DTOP_MODULATE);
  D3DDrawEffectQuad(lpDstSD, lpSrcSD, v);
  return 1;
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue) {
  return DDChangeColorFrom(lpDstSD, x, y, nWidth, nHeight, lpDstSD, nAlpha, bRed, bGreen, bBlue);
}
