// The flipped copy of a sheet and the mapping of blits from a mirror alias.
#include "gfx/effects/Mirror.h"

#include "gfx/Coord.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/soft/SoftDevice.h"

namespace {
// One axis of D3DMapMirrorCell for cells of size n.
void MapSpan(int& s, int& len, int n) {
  if (n <= 0) return;  // zero or negative cell sizes flip nothing, as in the picture copy
  if (len == n) {
    s = CoordSum(s, n);
    len = -n;
  } else if (len < n) {
    s = CoordSum(s, n, -2LL * (s % n));
    len = CoordSum(0, -static_cast<long long>(len));
  }
}
}  // namespace

bool CreateMirror(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrcSD, int nMirrorW, int nMirrorH) {
  if (!lpDTCon || nMirrorW == 0 || nMirrorH != 0) return true;
  if (!lpSD || !lpSrcSD) return false;
  if (D3DSetRenderTarget(0, lpSD)) {
    lpDevice->Clear(nullptr, lpDTCon->dwTransmitClear);
    D3DSetRenderTarget(0, lpDTCon->lpRestTarget);
  }
  const int w = nMirrorW, h = lpSrcSD->nHeight;
  for (int k = 0; k < lpSrcSD->nWidth / w; ++k) DDBltEx(lpSD, k * w, 0, w, h, lpSrcSD, k * w + w, 0, -w, h, 0);
  return true;
}

void D3DMapMirrorCell(const DDSURFACEDATA* lpSrcSD, int& sx, int& sy, int& sw, int& sh) {
  if (!lpDTCon || !lpSrcSD || !lpSrcSD->lpShareSD) return;
  MapSpan(sx, sw, lpSrcSD->nMirrorW);
  MapSpan(sy, sh, lpSrcSD->nMirrorH);
}
