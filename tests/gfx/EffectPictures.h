// Test helper: pictures whose pixels name their own position, so a drawn pixel tells where it came from.
#pragma once

#include <gtest/gtest.h>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "gfx/soft/SoftSurface.h"

// The two 32-bit modes: a pixel keeps 24 bits of a position on both back ends.
inline const std::vector<GfxMode>& Modes32() {
  static const std::vector<GfxMode> modes = {{"D3D32", 1, 32, 1}, {"DD32", 0, 32, 1}};
  return modes;
}

// Position (x, y) as a colour: x in the upper 12 bits, y in the lower.
inline DWORD PosCode(int x, int y) { return DWORD(x) << 12 | DWORD(y); }
// What an empty destination holds (no position of a test picture).
constexpr DWORD kNoPos = 0xFFFFFF;

// Sets every pixel of a 32-bit surface: value(x, y) in its colour bytes, alpha opaque.
template <class F>
void PaintSurface(DDSURFACEDATA* sd, F value) {
  SurfaceLock lock;
  lock.Lock(sd);
  ASSERT_NE(lock.m_lpBits, nullptr);
  SoftSurface& px = lock.Pixels();
  for (int y = 0; y < sd->nHeight; ++y)
    for (int x = 0; x < sd->nWidth; ++x) px.SetPixel(x, y, 0xFF000000u | value(x, y));
}

// A w x h picture whose pixel (x, y) holds PosCode(x, y).
inline void MakePosPicture(DDSURFACEDATA& sd, int w, int h, DTMEMORYTYPE mem = DTMEMORYTYPE_VIDEO_RT) {
  ASSERT_TRUE(DDCreateSurface(&sd, w, h, 1, mem == DTMEMORYTYPE_SYSTEM ? 1 : 0, mem, nullptr, 0));
  PaintSurface(&sd, PosCode);
}

// A w x h destination holding kNoPos everywhere.
inline void MakeEmptyTarget(DDSURFACEDATA& sd, int w, int h, DTMEMORYTYPE mem = DTMEMORYTYPE_VIDEO_RT) {
  ASSERT_TRUE(DDCreateSurface(&sd, w, h, 0, mem == DTMEMORYTYPE_SYSTEM ? 1 : 0, mem, nullptr, 0));
  PaintSurface(&sd, [](int, int) { return kNoPos; });
}

// The stored pixels of a surface, read with one lock.
struct Snapshot {
  int w = 0, h = 0;
  std::vector<DWORD> px;
  explicit Snapshot(DDSURFACEDATA* sd) : w(sd->nWidth), h(sd->nHeight) {
    SurfaceLock lock;
    lock.Lock(sd);
    if (!lock.m_lpBits) return;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px.push_back(lock.Pixels().GetPixel(x, y));
  }
  DWORD At(int x, int y) const { return px.at(static_cast<std::size_t>(y) * w + x); }
  // The colour bytes: a position code, or kNoPos.
  DWORD Pos(int x, int y) const { return At(x, y) & 0xFFFFFFu; }
};

// The colour bytes of one pixel.
inline DWORD PosAt(DDSURFACEDATA* sd, int x, int y) { return PixelAt(sd, x, y) & 0xFFFFFFu; }
