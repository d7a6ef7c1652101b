// Direct3D scene bracket, render target, blend state, quad batches and the rectangle batch.
#include "gfx/device/Batch.h"

#include <algorithm>
#include <climits>
#include <list>
#include <vector>

#include "gfx/device/Device.h"
#include "gfx/soft/SoftDevice.h"
#include "gfx/soft/SoftSurface.h"
#include "shell/Report.h"

namespace {

// Gathers textured quads and plain coloured rectangles and draws them in runs, so that
// neighbouring draws with equal state share one setup of target, stage and texture. Quad batches
// form a stack: a begin pushes one, blits are queued into the top one, and an end pops it, sorts
// it if it merges, and hands each run to DrawRun. The rectangle batch is a single global list that
// keeps its call order. Diffuse colour and blend operations live in lpDTCon and are copied into a
// quad when it is queued, so later changes do not reach it.
struct DDBATCHQUAD {
  int nIndex = 0, nKey = 0;
  DDSURFACEDATA* lpDst = nullptr;
  DDSURFACEDATA* lpSrc = nullptr;
  int x = 0, y = 0, w = 0, h = 0, sx = 0, sy = 0, sw = 0, sh = 0;
  int flags = 0;
  DWORD dwDiffuse = 0, dwColorOp = 0, dwAlphaOp = 0;
  int nZero = 0;
  // Set when the key came from a cell registration: later quads then share the key only if their
  // source corner is the same.
  int bCell = 0;
  // What drawing needs, taken when the blit was queued: the records above may move in their
  // containers before the batch ends, so they serve only as identities.
  DTDATA* lpDstDT = nullptr;
  DTDATA* lpSrcDT = nullptr;
  int nSrcTexW = 0, nSrcTexH = 0;
  bool bDstBack = false;
};

// Gives a source picture, or one cell of it, its place in the sorted order of a merging batch.
struct DDBATCHTEX {
  DDSURFACEDATA* lpSD = nullptr;
  int bCell = 0, nCellX = 0, nCellY = 0;
  // A multiple of 100000, added to the running key, so registered sources sort after unregistered
  // ones.
  int nOrder = 0;
};

struct DDBATCH {
  int bCollect = 1;
  std::vector<DDBATCHQUAD> vecQuad;
  // Goes up once for each quad that finds no earlier quad to share a key with, which keeps sources
  // in order of first use.
  int nNextKey = 0;
  int bMerge = 0;
  std::vector<DDBATCHTEX> vecTexture;
};

// The pixels are reached through lpDT when the batch ends, so a record must leave the list before
// its DTDATA is freed.
struct RECTRECORD {
  DTDATA* lpDT = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  D3DCOLOR color = 0;
};

// At this depth a further begin pushes nothing, and the batch on top stays the current one.
constexpr std::size_t kMaxBatches = 100;
std::list<DDBATCH> g_Batches;
bool g_bRectBatch = false;
std::vector<RECTRECORD> g_RectRecords;

// The colour an opaque copy of a keyed picture leaves where the picture is transparent.
void ClearToTransparent(bool back, int x, int y, int w, int h) {
  // A scaled quad's rectangle is not clipped: its far edges are summed wide and cut to the int
  // range (the clear clips to the target).
  auto end = [](int start, int len) {
    // For example 2147483600 + 100 is cut to 2147483647 instead of wrapping to a negative edge.
    return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(start) + len, INT_MIN, INT_MAX));
  };
  const RECT r{x, y, end(x, w), end(y, h)};
  if (nBpp == 16) {
    // The 16-bit key is a packed texture pixel, not a colour: widen it before clearing, or the
    // clear would paint an unrelated colour.
    const WORD key = back ? lpDTCon->wTransmitOpaque_16 : lpDTCon->wTransmit_16;
    lpDevice->Clear(&r, PixelToARGB(D3DFMT_A1R5G5B5, key));
  } else {
    lpDevice->Clear(&r, back ? lpDTCon->dwTransmitOpaque : lpDTCon->dwTransmitClear);
  }
}

// DrawRun takes target, texture, flags and operations from the first quad alone, so whatever it
// reads there for the whole run has to be compared here. Position and source rectangle may differ.
bool SameRun(const DDBATCHQUAD& a, const DDBATCHQUAD& b) {
  return a.lpSrc == b.lpSrc && a.lpDst == b.lpDst && a.flags == b.flags && a.dwDiffuse == b.dwDiffuse &&
         a.dwColorOp == b.dwColorOp && a.dwAlphaOp == b.dwAlphaOp;
}

// All clears come before the first quad, so a later quad's clear cannot wipe an earlier quad of
// the same run where they overlap.
void DrawRun(const DDBATCHQUAD* q, std::size_t n) {
  D3DBeginScene();
  lpDevice->SetRenderTarget(q[0].lpDstDT->lpSurface);
  // Flags of 0 ask for an opaque copy: the area is first given the transparent colour, as the
  // keyed parts of the picture must replace what was there.
  if (q[0].flags == 0 && q[0].lpSrcDT->bColorKey)
    for (std::size_t i = 0; i < n; ++i) ClearToTransparent(q[i].bDstBack, q[i].x, q[i].y, q[i].w, q[i].h);
  D3DSetBlitStage(q[0].dwColorOp, q[0].dwAlphaOp);
  lpDevice->SetTexture(q[0].lpSrcDT->lpSurface);
  TLVERTEX v[4];
  for (std::size_t i = 0; i < n; ++i) {
    D3DMakeQuad(v, q[i].x, q[i].y, q[i].w, q[i].h, q[i].nSrcTexW, q[i].nSrcTexH, q[i].sx, q[i].sy, q[i].sw, q[i].sh,
                q[i].dwDiffuse);
    lpDevice->DrawQuad(v);
  }
  D3DSetRenderTarget(0, lpDTCon->lpRestTarget);
}

}  // namespace

// Texture is argument 1 and diffuse argument 2, so SELECTARG1 shows the texture alone and MODULATE
// multiplies both. The fills leave other values in the stage, hence the full setup before each
// textured draw.
void D3DSetBlitStage(DWORD colorOp, DWORD alphaOp) {
  lpDevice->colorOp = colorOp;
  lpDevice->colorArg1 = D3DTA_TEXTURE;
  lpDevice->colorArg2 = D3DTA_DIFFUSE;
  lpDevice->alphaOp = alphaOp;
  lpDevice->alphaArg1 = D3DTA_TEXTURE;
  lpDevice->alphaArg2 = D3DTA_DIFFUSE;
}

// The clear goes to the device's current target; lpDst only selects the colour. The target must
// therefore be set first, and any redirection already applied.
void D3DClearToTransparent(DDSURFACEDATA* lpDst, int x, int y, int w, int h) {
  ClearToTransparent(lpDst == &BackBuffer, x, y, w, h);
}

int D3DBeginScene() {
  if (!lpDevice || !lpDTCon) return 0;
  lpDTCon->bSceneOpen = 1;
  return 1;
}

void D3DEndScene() {
  if (lpDTCon) lpDTCon->bSceneOpen = 0;
}

// A 0 means the previous target is still in force. Only a render target that has lost its surface
// is reported.
int D3DSetRenderTarget(int, DDSURFACEDATA* lpSD) {
  if (!lpDevice || !lpSD || !lpSD->lpDT || !lpSD->lpDT->bRenderTarget) return 0;
  if (!lpSD->lpDT->lpSurface) {
    ReportPrintf("SetRenderTarget Err %x (%s)", static_cast<unsigned>(D3DERR_INVALIDCALL), lpSD->szFile);
    return 0;
  }
  lpDevice->SetRenderTarget(lpSD->lpDT->lpSurface);
  return 1;
}

void DDSetDiffuse(DWORD dwARGB) {
  if (lpDTCon) lpDTCon->dwDiffuse = dwARGB;
}
// White with full alpha leaves the texture's colour unchanged under MODULATE.
void DDResetDiffuse() { DDSetDiffuse(0xFFFFFFFF); }
void DDSetColorOp(DWORD dwOp) {
  if (lpDTCon) lpDTCon->dwColorOp = dwOp;
}
void DDResetColorOp() { DDSetColorOp(D3DTOP_MODULATE); }
void DDSetAlphaOp(DWORD dwOp) {
  if (lpDTCon) lpDTCon->dwAlphaOp = dwOp;
}
void DDResetAlphaOp() { DDSetAlphaOp(D3DTOP_SELECTARG1); }

// The half pixel shift puts texel centres on pixel centres, as Direct3D 9 has pixel centres at
// whole coordinates: x = 10, w = 20 spans 9.5 to 29.5.
void D3DMakeQuad(TLVERTEX* v, int x, int y, int w, int h, int nTexW, int nTexH, int sx, int sy, int sw, int sh,
                 D3DCOLOR diffuse) {
  // Ends summed in double: a scaled quad is not clipped to its target, and x + w may pass INT_MAX.
  const float l = float(x) - 0.5f, t = float(y) - 0.5f;
  const float r = float(double(x) + w) - 0.5f, b = float(double(y) + h) - 0.5f;
  const float tw = float(nTexW), th = float(nTexH);
  const float u0 = float(sx) / tw, v0 = float(sy) / th;
  // A negative sw mirrors the picture: sx = 32, sw = -32 on a 64 wide texture gives u0 = 0.5 and
  // u1 = 0.
  const float u1 = float(double(sx) + sw) / tw, v1 = float(double(sy) + sh) / th;
  v[0] = TLVERTEX{l, t, 0, 1, diffuse, u0, v0};
  v[1] = TLVERTEX{l, b, 0, 1, diffuse, u0, v1};
  v[2] = TLVERTEX{r, t, 0, 1, diffuse, u1, v0};
  v[3] = TLVERTEX{r, b, 0, 1, diffuse, u1, v1};
}

void DDBeginBatch(int bMerge) {
  if (!lpDTCon || g_Batches.size() >= kMaxBatches) return;
  g_Batches.emplace_back();
  g_Batches.back().bMerge = bMerge;
}

// Queued quads stay queued while blits draw at once, so those blits reach the target before the
// batch does.
void DDPauseBatch() {
  if (!g_Batches.empty()) g_Batches.back().bCollect = 0;
}

void DDResumeBatch() {
  if (!g_Batches.empty()) g_Batches.back().bCollect = 1;
}

bool DDBatchCollecting() { return lpDTCon && !g_Batches.empty() && g_Batches.back().bCollect; }

namespace {
void AddRegistration(DDSURFACEDATA* lpSD, int bCell, int nCellX, int nCellY) {
  if (!DDBatchCollecting() || !g_Batches.back().bMerge) return;
  // Quads are queued with resolved records and matched by pointer, so registrations must be
  // resolved too.
  DDResolveAlias(lpSD);
  DDBATCH& b = g_Batches.back();
  // A whole picture is stored with cell 0,0 and so counts as equal to that cell; any other cell of
  // it gets an entry of its own.
  for (const DDBATCHTEX& r : b.vecTexture)
    if (r.lpSD == lpSD && (!(r.bCell || bCell) || (r.nCellX == nCellX && r.nCellY == nCellY))) return;
  b.vecTexture.push_back(DDBATCHTEX{lpSD, bCell, nCellX, nCellY, static_cast<int>(b.vecTexture.size() + 1) * 100000});
}
}  // namespace

void DDBatchAddTexture(DDSURFACEDATA* lpSD) { AddRegistration(lpSD, 0, 0, 0); }
void DDBatchAddTextureCell(DDSURFACEDATA* lpSD, int nCellX, int nCellY) { AddRegistration(lpSD, 1, nCellX, nCellY); }

// Requires DDBatchCollecting() to be true, since the top batch and lpDTCon are used unchecked, and
// both records to have their lpDT.
void DDBatchAddQuad(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                    int sh, int flags) {
  DDBATCH& b = g_Batches.back();
  // The values are positional and must follow the field order of DDBATCHQUAD.
  DDBATCHQUAD q{static_cast<int>(b.vecQuad.size()),
                0,
                lpDst,
                lpSrc,
                x,
                y,
                w,
                h,
                sx,
                sy,
                sw,
                sh,
                flags,
                lpDTCon->dwDiffuse,
                lpDTCon->dwColorOp,
                lpDTCon->dwAlphaOp,
                0,
                0,
                lpDst->lpDT,
                lpSrc->lpDT,
                lpSrc->nTexWidth,
                lpSrc->nTexHeight,
                lpDst == &BackBuffer};
  bool bKeyed = false;
  if (b.bMerge) {
    // A source seen before passes on its key, which brings its quads together after sorting.
    for (const DDBATCHQUAD& e : b.vecQuad) {
      if (e.lpSrc == lpSrc && (!e.bCell || (e.sx == sx && e.sy == sy))) {
        q.nKey = e.nKey;
        q.bCell = e.bCell;
        bKeyed = true;
        break;
      }
    }
  }
  if (!bKeyed) {
    q.nKey = b.nNextKey++;
    for (const DDBATCHTEX& r : b.vecTexture) {
      if (r.lpSD != lpSrc) continue;
      if (r.bCell) {
        if (r.nCellX != sx || r.nCellY != sy) continue;
        q.bCell = 1;
      }
      // The fifth new source, registered second, gets 4 + 200000 = 200004.
      q.nKey += r.nOrder;
    }
  }
  b.vecQuad.push_back(q);
}

void DDEndBatch() {
  if (g_Batches.empty()) return;
  DDBATCH b = std::move(g_Batches.back());
  g_Batches.pop_back();
  if (b.vecQuad.empty() || !lpDevice) return;
  if (b.bMerge)
    std::sort(b.vecQuad.begin(), b.vecQuad.end(), [](const DDBATCHQUAD& l, const DDBATCHQUAD& r) {
      // The sort is not stable by itself; the index keeps quads with equal keys in call order, so
      // overlaps come out as queued.
      return l.nKey != r.nKey ? l.nKey < r.nKey : l.nIndex < r.nIndex;
    });
  std::size_t start = 0;
  // The loop runs one past the end to draw the last run: for states A A B it draws two quads at i
  // = 2 and one at i = 3.
  for (std::size_t i = 1; i <= b.vecQuad.size(); ++i) {
    if (i < b.vecQuad.size() && SameRun(b.vecQuad[start], b.vecQuad[i])) continue;
    DrawRun(&b.vecQuad[start], i - start);
    start = i;
  }
}

void D3DBeginRectBatch() {
  if (!lpDTCon) return;
  g_bRectBatch = true;
  g_RectRecords.clear();
}

bool D3DRectBatchOpen() { return lpDTCon && g_bRectBatch; }

// D3DFillRect has already checked and clipped the rectangle, so the later sums x + w and y + h
// stay within the surface.
void D3DRectBatchAdd(DDSURFACEDATA* lpSD, int x, int y, int w, int h, D3DCOLOR color) {
  g_RectRecords.push_back(RECTRECORD{lpSD->lpDT, x, y, w, h, color});
}

void D3DEndRectBatch() {
  if (!lpDTCon || !lpDevice) return;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= g_RectRecords.size(); ++i) {
    if (i < g_RectRecords.size() && g_RectRecords[i].lpDT == g_RectRecords[start].lpDT) continue;
    D3DBeginScene();
    lpDevice->SetRenderTarget(g_RectRecords[start].lpDT->lpSurface);
    // Only the vertex colour is shown, so the bound texture does not affect the result.
    lpDevice->colorOp = D3DTOP_SELECTARG2;
    lpDevice->colorArg2 = D3DTA_DIFFUSE;
    lpDevice->alphaOp = D3DTOP_DISABLE;
    lpDevice->SetTexture(WorkSD.lpDT ? WorkSD.lpDT->lpSurface : nullptr);
    for (std::size_t k = start; k < i; ++k) {
      const RECTRECORD& r = g_RectRecords[k];
      const float l = float(r.x) - 0.5f, t = float(r.y) - 0.5f;
      const float rr = float(r.x + r.w) - 0.5f, bb = float(r.y + r.h) - 0.5f;
      const TLVERTEX v[4] = {{l, t, 0, 1, r.color, 0, 0},
                             {l, bb, 0, 1, r.color, 0, float(r.h)},
                             {rr, t, 0, 1, r.color, float(r.w), 0},
                             {rr, bb, 0, 1, r.color, float(r.w), float(r.h)}};
      lpDevice->DrawQuad(v);
    }
    D3DSetRenderTarget(0, lpDTCon->lpRestTarget);
    start = i;
  }
  g_bRectBatch = false;
  g_RectRecords.clear();
}

// Must run while lpSD->lpDT is still set: quads and rectangles are matched by that pointer,
// registrations by the record. Batches lower in the stack are searched as well.
void DDForgetSurface(const DDSURFACEDATA* lpSD) {
  const DTDATA* dt = lpSD->lpDT;
  for (DDBATCH& b : g_Batches) {
    std::erase_if(b.vecQuad, [dt](const DDBATCHQUAD& q) { return q.lpSrcDT == dt || q.lpDstDT == dt; });
    std::erase_if(b.vecTexture, [lpSD](const DDBATCHTEX& r) { return r.lpSD == lpSD; });
  }
  std::erase_if(g_RectRecords, [dt](const RECTRECORD& r) { return r.lpDT == dt; });
}

void DDDiscardBatches() {
  g_Batches.clear();
  g_bRectBatch = false;
  g_RectRecords.clear();
}
