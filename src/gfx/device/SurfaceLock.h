// Locking a surface for direct pixel access on both back ends, and the full-screen back-buffer test.
#pragma once

#include "gfx/DDTypes.h"
#include "gfx/device/Surface.h"

class SoftSurface;

class SurfaceLock {
 public:
  SurfaceLock() = default;
  ~SurfaceLock() { Unlock(); }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

  // On success m_lpBits points at pixel (0, 0); on failure it stays null.
  void Lock(DDSURFACEDATA* lpSD);
  // Lock only to read: a render-target texture is read where it is, and nothing is written back.
  void LockForReading(DDSURFACEDATA* lpSD);
  void Unlock();
  // The locked pixels (only while m_lpBits is set).
  SoftSurface& Pixels() const { return *m_lpPixels; }

  DDSURFACEDATA* m_lpSD = nullptr;
  BYTE* m_lpBits = nullptr;
  int m_nPitch = 0;  // in pixels
  int m_nBitCount = 32;
  int m_nByteCount = 4;

 private:
  void Take(DDSURFACEDATA* lpSD, bool bReadOnly);
  SoftSurface* m_lpPixels = nullptr;
  bool m_bReadOnly = false;
};

bool DDIsFullScreenBackBuffer(const DDSURFACEDATA* lpSD);
