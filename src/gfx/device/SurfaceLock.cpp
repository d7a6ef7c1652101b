// Locking a surface for direct pixel access on both back ends, and the full-screen back-buffer test.
#include "gfx/device/SurfaceLock.h"

#include <algorithm>
#include <cstring>

#include "gfx/device/Device.h"
#include "gfx/device/Present.h"
#include "gfx/soft/SoftSurface.h"
#include "shell/Report.h"
#include "shell/ui/MesBox.h"

namespace {
void CopyPixels(const SoftSurface& from, SoftSurface& to) {
  std::memcpy(to.Bits(), from.Bits(), std::min(from.SizeBytes(), to.SizeBytes()));
}
bool IsRenderTargetTexture(const DDSURFACEDATA* sd) { return sd->lpDT->bRenderTarget && sd != &BackBuffer; }
// The render target's system-memory copy, made when first needed, of the texture's size.
SoftSurface& SystemCopy(DTDATA& dt) {
  const SoftSurface& s = *dt.lpSurface;
  SoftSurface*& copy = dt.lpSystemSurface;
  if (!copy || copy->Width() != s.Width() || copy->Height() != s.Height() || copy->Format() != s.Format()) {
    delete copy;
    copy = new SoftSurface(s.Width(), s.Height(), s.Format(), false);
  }
  return *copy;
}
}  // namespace

void SurfaceLock::Lock(DDSURFACEDATA* lpSD) { Take(lpSD, false); }
void SurfaceLock::LockForReading(DDSURFACEDATA* lpSD) { Take(lpSD, true); }

void SurfaceLock::Take(DDSURFACEDATA* lpSD, bool bReadOnly) {
  Unlock();
  m_bReadOnly = bReadOnly;
  if (!lpSD) return;
  SoftSurface* pixels = nullptr;
  if (lpDTCon) {
    DDResolveAlias(lpSD);
    DDRedirectBackBuffer(lpSD);
    m_lpSD = lpSD;
    m_nBitCount = nBpp;
    m_nByteCount = nBpp / 8;
    DTDATA* dt = lpSD->lpDT;
    if (!dt) return;
    if (IsRenderTargetTexture(lpSD)) {
      if (!dt->lpSurface || dt->lpSurface->IsLost()) {
        DebugLogPrintf("FAILED( lpDevice->GetRenderTargetData(lpSD->lpDT->lpSurface,lpSD->lpDT->lpSystemSurface) )");
        return;
      }
      if (bReadOnly) {
        pixels = dt->lpSurface;
      } else {
        pixels = &SystemCopy(*dt);
        CopyPixels(*dt->lpSurface, *pixels);
      }
    } else if (dt->lpSurface) {
      if (dt->lpSurface->IsLost()) {
        DebugBoxF("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
        return;
      }
      pixels = dt->lpSurface;
    }
  } else {
    m_lpSD = lpSD;
    m_nBitCount = nBpp;
    m_nByteCount = nBpp / 8;
    DDSURFACEDESC2 desc;
    BYTE* bits = nullptr;
    if (!DDLock(lpSD, desc, bits, nBpp)) return;
    pixels = lpSD->lpDDS->lpSurface;
  }
  // A surface whose pixel size differs from the screen depth cannot be walked by the effects,
  // and one of no pixels (zero size) has no first pixel to point at.
  if (!pixels || m_nByteCount <= 0 || pixels->BytesPerPixel() != m_nByteCount || pixels->SizeBytes() == 0) return;
  m_lpPixels = pixels;
  m_lpBits = pixels->Bits();
  m_nPitch = pixels->Pitch() / m_nByteCount;
}

void SurfaceLock::Unlock() {
  if (!m_lpSD) return;
  if (lpDTCon && m_lpBits && !m_bReadOnly && m_lpSD->lpDT && IsRenderTargetTexture(m_lpSD) && m_lpSD->lpDT->lpSurface &&
      m_lpSD->lpDT->lpSystemSurface)
    CopyPixels(*m_lpSD->lpDT->lpSystemSurface, *m_lpSD->lpDT->lpSurface);
  m_lpSD = nullptr;
  m_lpBits = nullptr;
  m_lpPixels = nullptr;
}

bool DDIsFullScreenBackBuffer(const DDSURFACEDATA* lpSD) { return lpSD == &BackBuffer && bWindow == 0; }
