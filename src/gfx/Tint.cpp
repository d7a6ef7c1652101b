// The Direct3D tint: a picture drawn over a whole surface, multiplied by a colour.
#include "gfx/Batch.h"
#include "gfx/Device.h"
#include "gfx/Fade.h"
#include "gfx/Present.h"
#include "gfx/SoftDevice.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"

int DDChangeColorFrom(DDSURFACEDATA* lpDstSD, int, int, int, int, DDSURFACEDATA* lpSrcSD, int nAlpha, BYTE bRed,
                      BYTE bGreen, BYTE bBlue) {
  if (!lpDTCon) {
    DebugLogPrintf("%s", "DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int nHeight,"
                         "int nAlpha,BYTE bRed,BYTE bGreen,BYTE bBlue) は未対応"_sj);
    return 1;
  }
  if (!lpDstSD || !lpSrcSD || !lpDevice) return 1;
  DDResolveAlias(lpDstSD);
  DDResolveAlias(lpSrcSD);
  DDRedirectBackBuffer(lpDstSD);
  DDRedirectBackBuffer(lpSrcSD);
  const DTDATA* src = lpSrcSD->lpDT;
  // Without pixels (a texture let go before a reset) there is nothing to draw from, and its
  // texture size of 0 would make the texture coordinates meaningless.
  if (!src || !src->lpVB || !src->lpSurface || lpSrcSD->nTexWidth <= 0 || lpSrcSD->nTexHeight <= 0) return 1;
  const D3DCOLOR diffuse = static_cast<D3DCOLOR>(static_cast<BYTE>(255 - nAlpha)) << 24 |
                           static_cast<D3DCOLOR>(bRed) << 16 | static_cast<D3DCOLOR>(bGreen) << 8 | bBlue;
  TLVERTEX* v = src->lpVB->vertices.data();
  D3DMakeQuad(v, 0, 0, lpDstSD->nWidth, lpDstSD->nHeight, lpSrcSD->nTexWidth, lpSrcSD->nTexHeight, 0, 0,
              lpDstSD->nWidth, lpDstSD->nHeight, diffuse);
  if (!D3DBeginScene() || !D3DSetRenderTarget(0, lpDstSD)) return 1;
  D3DSetBlitStage(D3DTOP_MODULATE, D3DTOP_MODULATE);
  lpDevice->SetTexture(src->lpSurface);
  lpDevice->DrawQuad(v);
  D3DSetRenderTarget(0, lpDTCon->lpRestTarget);
  return 1;
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue) {
  return DDChangeColorFrom(lpDstSD, x, y, nWidth, nHeight, lpDstSD, nAlpha, bRed, bGreen, bBlue);
}
