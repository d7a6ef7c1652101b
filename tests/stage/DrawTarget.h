// Test helper: a drawing mode with a 640 x 480 target filled with a background colour, and what a box of it shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "gfx/GfxMode.h"

namespace drawtest {

constexpr int kBack = 5;

// The two back ends, in windows.
inline auto Modes() { return ::testing::Values(GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"DD32Window", 0, 32, 1}); }

class DrawTarget {
 public:
  explicit DrawTarget(const GfxMode& mode) : m_Mode(std::make_unique<GfxModeScope>(mode)) {
    m_bOk = m_Mode->Ok() && DDCreateSurface(&m_Target, 640, 480, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0);
    if (m_bOk) Clear();
  }
  ~DrawTarget() {
    DDReleaseSurface(&m_Target);
    m_Mode.reset();
  }
  DrawTarget(const DrawTarget&) = delete;
  DrawTarget& operator=(const DrawTarget&) = delete;

  bool Ok() const { return m_bOk; }
  void Clear() { DDFillSurface(&m_Target, kBack); }
  DDSURFACEDATA* Target() { return &m_Target; }

  // The palette colour below 64 that covers the corners and the centre of the w x h box at
  // (x, y), or -1 when they differ or show none of them.
  int Shown(int x, int y, int w, int h) {
    for (int colour = 0; colour < 64; ++colour) {
      const DWORD v = BlitValue(&m_Target, colour);
      bool all = true;
      for (const int px : {x, x + w / 2, x + w - 1})
        for (const int py : {y, y + h / 2, y + h - 1}) all = all && PixelAt(&m_Target, px, py) == v;
      if (all) return colour;
    }
    return -1;
  }

 private:
  std::unique_ptr<GfxModeScope> m_Mode;
  DDSURFACEDATA m_Target;
  bool m_bOk = false;
};

}  // namespace drawtest
