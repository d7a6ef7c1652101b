// The Direct3D quad forms of the effects: when a quad may draw, and drawing one.
#pragma once

#include "gfx/device/Surface.h"

class SoftSurface;
struct SoftVertexBuffer;
struct TLVERTEX;

// A surface as every Direct3D entry point addresses it: its texture owner, and the virtual back
// buffer in place of the back buffer while that is on.
void D3DFollowSurface(DDSURFACEDATA*& lpSD);
// Whether an effect draws by quad: the destination is a render target and the source is not a
// system-memory texture (both already followed).
bool D3DEffectUsesQuad(const DDSURFACEDATA* lpDst, const DDSURFACEDATA* lpSrc);
// Draws the four vertices (triangle-strip order) through the vertex buffer with the texture (null:
// none) and the texture stage as the caller set it onto lpDst, then makes the resting target the
// render target again. False when the scene or the target cannot be set.
bool D3DDrawQuadOnto(DDSURFACEDATA* lpDst, SoftVertexBuffer* lpVB, SoftSurface* lpTexture, const TLVERTEX* v);
// Draws the four vertices (triangle-strip order) with the source's texture onto the destination,
// through the source's vertex buffer and with the texture stage as the caller set it, then makes
// the resting target the render target again. False when the scene or the target cannot be set.
bool D3DDrawEffectQuad(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const TLVERTEX* v);

// The picture (sx, sy, w, h) of a source as a Direct3D effect draws it: a mirror cell mapped onto
// its owner's texture (sw or sh then negative), both surfaces followed.
struct D3DEffectSource {
  DDSURFACEDATA* lpDst = nullptr;
  DDSURFACEDATA* lpSrc = nullptr;
  int sx = 0, sy = 0, sw = 0, sh = 0;
};
D3DEffectSource D3DPrepareEffect(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, int sx, int sy, int w, int h);
// The picture as one quad at (x, y, w, h) with the given diffuse colour (stage set by the caller).
bool D3DDrawEffectRect(const D3DEffectSource& e, int x, int y, int w, int h, DWORD diffuse);
