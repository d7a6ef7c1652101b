// Building palette index maps from locked pixels of either back end and depth.
#include "gfx/PalIndex.h"

#include <cstring>
#include <unordered_map>

#include "gfx/Device.h"
#include "gfx/Palette.h"
#include "gfx/SoftSurface.h"
#include "gfx/SurfaceLock.h"
#include "shell/MesBox.h"

namespace {

// The value of a palette entry as it would be stored in the locked pixels, for the lookup.
DWORD EntryKey(const PALETTEENTRY& e, int index, int bits) {
  if (bits == 8) return static_cast<DWORD>(index);
  if (bits == 16 && !lpDTCon) return DDPalToRGB16(e);
  return DWORD(e.peRed) << 16 | DWORD(e.peGreen) << 8 | e.peBlue;
}

// The lookup value of a locked pixel, matching EntryKey.
DWORD PixelKey(const BYTE* p, int bits) {
  if (bits == 8) return p[0];
  if (bits == 16) {
    const DWORD v = p[0] | p[1] << 8;
    if (!lpDDCon && lpDTCon) {
      const DDCOLORFORMAT& f = DDPixelFormat;
      const DWORD r = (v >> f.nRShift & f.nRMax) * 255 / f.nRMax, g = (v >> f.nGShift & f.nGMax) * 255 / f.nGMax,
                  b = (v >> f.nBShift & f.nBMax) * 255 / f.nBMax;
      return r << 16 | g << 8 | b;
    }
    return v;
  }
  return DWORD(p[2]) << 16 | DWORD(p[1]) << 8 | p[0];
}

}  // namespace

int DDMakePalIndexMap(BYTE*& lpPalIndex, DDSURFACEDATA* lpSD) {
  SurfaceLock lock;
  lock.Lock(lpSD);
  if (!lock.m_lpBits) {
    OutOfMemoryBox();
    return 0;
  }
  const int bits = lock.m_nBitCount, bytes = lock.m_nByteCount, pitch = lock.m_nPitch;
  const int rows = lpSD->nHeight;
  delete[] lpPalIndex;
  lpPalIndex = new BYTE[static_cast<std::size_t>(rows) * pitch]();
  // The first entry of each colour wins.
  std::unordered_map<DWORD, BYTE> first;
  for (int i = 0; i < 256; ++i) first.emplace(EntryKey(BasePal[i], i, bits), static_cast<BYTE>(i));
  const bool keyedTexture = lpDTCon && bits == 16 && lock.m_lpSD->lpDT && lock.m_lpSD->lpDT->bColorKey;
  const SoftSurface& s = lock.Pixels();
  for (int y = 0; y < rows && y < s.Height(); ++y) {
    const BYTE* row = lock.m_lpBits + static_cast<std::size_t>(y) * pitch * bytes;
    for (int x = 0; x < pitch && x < s.Width(); ++x) {
      const BYTE* p = row + static_cast<std::size_t>(x) * bytes;
      if (keyedTexture && p[0] == 0 && p[1] == 0) continue;  // transparent texel: index 0
      const auto it = first.find(PixelKey(p, bits));
      if (it != first.end()) lpPalIndex[static_cast<std::size_t>(y) * pitch + x] = it->second;
    }
  }
  return 1;
}
