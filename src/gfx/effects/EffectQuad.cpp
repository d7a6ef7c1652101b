// The Direct3D quad forms of the effects: when a quad may draw, and drawing one.
#include "gfx/effects/EffectQuad.h"

#include <algorithm>

#include "gfx/device/Batch.h"
#include "gfx/device/Device.h"
#include "gfx/device/Present.h"
#include "gfx/effects/Mirror.h"
#include "gfx/soft/SoftDevice.h"

// Draws a source rectangle as one textured quad. D3DPrepareEffect settles surfaces and source
// rectangle, D3DDrawEffectRect builds the vertices from them, and D3DDrawQuadOnto submits them.
// Callers set the texture stage beforehand, as nothing here does.
void D3DFollowSurface(DDSURFACEDATA*& lpSD) {
  DDResolveAlias(lpSD);
  DDRedirectBackBuffer(lpSD);
}

bool D3DEffectUsesQuad(const DDSURFACEDATA* lpDst, const DDSURFACEDATA* lpSrc) {
  return lpDst->lpDT && lpDst->lpDT->bRenderTarget && lpSrc->lpDT && lpSrc->lpDT->MemType != DTMEMORYTYPE_SYSTEM;
}

bool D3DDrawQuadOnto(DDSURFACEDATA* lpDst, SoftVertexBuffer* lpVB, SoftSurface* lpTexture, const TLVERTEX* v) {
  // Overwrites the buffer's first four vertices unchecked, so it must already hold at least four.
  std::copy(v, v + 4, lpVB->vertices.begin());
  if (!D3DBeginScene() || !D3DSetRenderTarget(0, lpDst)) return false;
  lpDevice->SetTexture(lpTexture);
  lpDevice->DrawQuad(lpVB->vertices.data());
  return D3DSetRenderTarget(0, lpDTCon->lpRestTarget) != 0;
}

bool D3DDrawEffectQuad(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const TLVERTEX* v) {
  DTDATA* src = lpSrc->lpDT;
  // A source lacking texture data, vertex buffer or surface also gives false, before any device
  // call.
  if (!src || !src->lpVB || !src->lpSurface) return false;
  return D3DDrawQuadOnto(lpDst, src->lpVB, src->lpSurface, v);
}

D3DEffectSource D3DPrepareEffect(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, int sx, int sy, int w, int h) {
  D3DEffectSource e{lpDst, lpSrc, sx, sy, w, h};
  // Takes the surface as passed: once followed, e.lpSrc is the texture's owner, not the mirror
  // cell.
  D3DMapMirrorCell(lpSrc, e.sx, e.sy, e.sw, e.sh);
  D3DFollowSurface(e.lpDst);
  D3DFollowSurface(e.lpSrc);
  return e;
}

bool D3DDrawEffectRect(const D3DEffectSource& e, int x, int y, int w, int h, DWORD diffuse) {
  TLVERTEX v[4];
  // Destination and source sizes are independent: sw 32 with w 64 draws at double width.
  D3DMakeQuad(v, x, y, w, h, e.lpSrc->nTexWidth, e.lpSrc->nTexHeight, e.sx, e.sy, e.sw, e.sh, diffuse);
  return D3DDrawEffectQuad(e.lpDst, e.lpSrc, v);
}
