// Test helper: brings the graphics library up in one drawing mode with a known palette and key.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gfx/DD.h"
#include "gfx/soft/SoftSurface.h"

struct GfxMode {
  const char* name;
  int bDirect3D;
  int nBpp;
  int bWindow;
};

// The five drawing modes (a window uses the desktop's 32 bits), plus the 32-bit full screens.
inline const std::vector<GfxMode>& AllModes() {
  static const std::vector<GfxMode> modes = {
      {"D3D32Window", 1, 32, 1}, {"D3D32Full", 1, 32, 0}, {"D3D16Full", 1, 16, 0}, {"DD32Window", 0, 32, 1},
      {"DD32Full", 0, 32, 0},    {"DD16Full", 0, 16, 0},  {"DD8Full", 0, 8, 0},
  };
  return modes;
}

// The mode of that name (the first mode for an unknown name).
inline GfxMode Mode(const char* name) {
  for (const GfxMode& m : AllModes())
    if (std::string(m.name) == name) return m;
  return AllModes()[0];
}

inline std::string ModeName(const testing::TestParamInfo<GfxMode>& info) { return info.param.name; }

// Palette entry i of the test palette: distinct colours in the ranges the mode stores (DirectDraw
// 16 bits keeps raw channel values); entry 0 is the transparent colour (255, 0, 255 in 8-bit units).
inline PALETTEENTRY TestPaletteEntry(const GfxMode& m, int i) {
  if (!m.bDirect3D && m.nBpp == 16) {
    if (i == 0) return PALETTEENTRY{31, 0, 31, 0};
    return PALETTEENTRY{BYTE(i % 31), BYTE((i * 3) % 63), BYTE((i * 7) % 31), 0};
  }
  if (i == 0) return PALETTEENTRY{255, 0, 255, 0};
  return PALETTEENTRY{BYTE(i), BYTE(255 - i), BYTE((i * 37) % 256), 0};
}

// Brings the mode up (asserting success), sets the palette and the transparent colour.
class GfxModeScope {
 public:
  explicit GfxModeScope(const GfxMode& m, const DDDEVICECAPS& caps = DDDEVICECAPS{}) {
    g_DDDeviceCaps = caps;
    m_bOk = DDInit(m.bDirect3D, nullptr, 640, 480, m.nBpp, 0, m.bWindow, 1, 60, 0, nullptr, nullptr, 0, 0);
    if (!m_bOk) return;
    for (int i = 0; i < 256; ++i) BasePal[i] = ScreenPal[i] = TestPaletteEntry(m, i);
    if (lpDDPalette) lpDDPalette->SetEntries(0, 256, BasePal);
    const PALETTEENTRY key = BasePal[0];
    if (m.bDirect3D && m.nBpp == 16)
      DDSetTransmit(key.peRed >> 3, key.peGreen >> 3, key.peBlue >> 3);
    else if (!m.bDirect3D && (m.nBpp == 16 || m.nBpp == 24))  // the key a SetTrans would read
      dwColorKey = PalNumToRGB(0);
    else if (m.nBpp != 8)
      DDSetTransmit(key.peRed, key.peGreen, key.peBlue);
  }
  ~GfxModeScope() {
    DDRelease();
    g_DDDeviceCaps = DDDEVICECAPS{};
  }
  bool Ok() const { return m_bOk; }

 private:
  bool m_bOk = false;
};

inline const SoftSurface* PixelsOf(const DDSURFACEDATA* sd) {
  return sd->lpDT ? sd->lpDT->lpSurface : sd->lpDDS->lpSurface;
}

// The stored pixel a fill with palette index i leaves on sd (opaque colours).
inline DWORD FillValue(const DDSURFACEDATA* sd, int i) {
  const DWORD v = PalNumToRGB(static_cast<DWORD>(i));
  if (!lpDTCon) return v;
  return ARGBToPixel(PixelsOf(sd)->Format(), v);
}
inline DWORD ScreenValue(int i) { return FillValue(&BackBuffer, i); }

// The stored pixel colour i leaves on dst after passing through a picture (texture precision).
inline DWORD BlitValue(const DDSURFACEDATA* dst, int i) {
  const DWORD v = PalNumToRGB(static_cast<DWORD>(i));
  if (!lpDTCon) return v;
  const D3DFORMAT tex = lpDTCon->fmtTexture;
  return ARGBToPixel(PixelsOf(dst)->Format(), PixelToARGB(tex, ARGBToPixel(tex, v)));
}

inline DWORD PixelAt(DDSURFACEDATA* sd, int x, int y) {
  SurfaceLock lock;
  lock.Lock(sd);
  if (!lock.m_lpBits) return 0xDEADBEEF;
  return lock.Pixels().GetPixel(x, y);
}

// A source with the colour key and a destination, w x h each, in system memory (Direct3D then
// computes pixels rather than drawing quads); both let go when the pair goes.
class SystemPair {
 public:
  DDSURFACEDATA src, dst;
  SystemPair(int w, int h) {
    m_bOk = DDCreateSurface(&src, w, h, 1, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0) &&
            DDCreateSurface(&dst, w, h, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0);
  }
  ~SystemPair() {
    DDReleaseSurface(&src);
    DDReleaseSurface(&dst);
  }
  SystemPair(const SystemPair&) = delete;
  SystemPair& operator=(const SystemPair&) = delete;
  bool Ok() const { return m_bOk; }

 private:
  bool m_bOk = false;
};

// Sets the first pixels of row y to the stored values px.
template <std::size_t N>
void SetRow(DDSURFACEDATA* sd, const DWORD (&px)[N], int y = 0) {
  SurfaceLock lock;
  lock.Lock(sd);
  ASSERT_NE(lock.m_lpBits, nullptr);
  for (std::size_t i = 0; i < N; ++i) lock.Pixels().SetPixel(static_cast<int>(i), y, px[i]);
}

// A window procedure for test windows whose messages nobody reads.
inline LRESULT IgnoreMessages(HWND, UINT, WPARAM, LPARAM) { return 0; }
