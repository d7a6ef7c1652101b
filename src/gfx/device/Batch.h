// Direct3D scene bracket, render target, blend state, quad batches and the rectangle batch.
#pragma once

#include "gfx/DDTypes.h"
#include "gfx/device/Surface.h"

struct TLVERTEX;

int D3DBeginScene();
void D3DEndScene();
int D3DSetRenderTarget(int nIndex, DDSURFACEDATA* lpSD);

void DDSetDiffuse(DWORD dwARGB);
void DDResetDiffuse();
void DDSetColorOp(DWORD dwOp);
void DDResetColorOp();
void DDSetAlphaOp(DWORD dwOp);
void DDResetAlphaOp();

void DDBeginBatch(int bMerge);
void DDPauseBatch();
void DDResumeBatch();
void DDBatchAddTexture(DDSURFACEDATA* lpSD);
void DDBatchAddTextureCell(DDSURFACEDATA* lpSD, int nCellX, int nCellY);
void DDEndBatch();

void D3DBeginRectBatch();
void D3DEndRectBatch();

// Whether the current quad batch collects blits; DDBltEx then queues its clipped quad.
bool DDBatchCollecting();
void DDBatchAddQuad(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                    int sh, int flags);
// Whether the rectangle batch is open; D3DFillRect then queues its rectangle.
bool D3DRectBatchOpen();
void D3DRectBatchAdd(DDSURFACEDATA* lpSD, int x, int y, int w, int h, D3DCOLOR color);

// A released surface leaves every open batch, so no queued draw reaches freed pixels.
void DDForgetSurface(const DDSURFACEDATA* lpSD);
// Drops every open batch without drawing (release of the back end).
void DDDiscardBatches();

// Stage 0 as a blit sets it: the operations on texture and diffuse.
void D3DSetBlitStage(DWORD colorOp, DWORD alphaOp);
// Clears a rectangle of the render target to the transparent colour (opaque copies of keyed pictures).
void D3DClearToTransparent(DDSURFACEDATA* lpDst, int x, int y, int w, int h);

// The four vertices of one quad in triangle-strip order, as a blit draws it.
// Texture coordinates are the source rectangle over the texture size nTexW x nTexH.
void D3DMakeQuad(TLVERTEX* v, int x, int y, int w, int h, int nTexW, int nTexH, int sx, int sy, int sw, int sh,
                 D3DCOLOR diffuse);
