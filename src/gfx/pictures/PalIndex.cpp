// Building palette index maps from locked pixels of either back end and depth.
#include "gfx/pictures/PalIndex.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "gfx/device/Device.h"
#include "gfx/device/SurfaceLock.h"
#include "gfx/pictures/Palette.h"
#include "gfx/soft/PixelFormat.h"
#include "gfx/soft/SoftSurface.h"
#include "shell/ui/MesBox.h"

namespace {

// The colour bits of a Direct3D 16-bit texel (its alpha bit left out).
DWORD TexelColour(DWORD texel) {
  return texel & 0xFFFF & ~(static_cast<DWORD>(DDPixelFormat.nAMax) << DDPixelFormat.nAShift);
}

// The values a palette entry may be stored as in the locked pixels, for the lookup.
std::vector<DWORD> EntryKeys(const PALETTEENTRY& e, int index, int bits) {
  if (bits == 8) return {static_cast<DWORD>(index)};
  const DWORD rgb = DWORD(e.peRed) << 16 | DWORD(e.peGreen) << 8 | e.peBlue;
  if (bits != 16) return {rgb};
  if (!lpDTCon) return {DDPalToRGB16(e)};
  // Compared at the texture's precision, as a fill (channels cut) or a picture or quad
  // (channels rounded) stores the colour: an exact 8-bit match would leave every colour that
  // five bits cannot hold unmapped.
  const DDCOLORFORMAT& f = DDPixelFormat;
  auto cut = [](DWORD c, int max) { return c * static_cast<DWORD>(max) / 255; };
  const DWORD truncated =
      cut(e.peRed, f.nRMax) << f.nRShift | cut(e.peGreen, f.nGMax) << f.nGShift | cut(e.peBlue, f.nBMax) << f.nBShift;
  return {TexelColour(ARGBToPixel(lpDTCon->fmtTexture, 0xFF000000u | rgb)), truncated};
}

// The lookup value of a locked pixel, matching EntryKeys.
DWORD PixelKey(const BYTE* p, int bits) {
  if (bits == 8) return p[0];
  if (bits == 16) {
    const DWORD v = DWORD(p[0]) | DWORD(p[1]) << 8;
    return lpDTCon ? TexelColour(v) : v;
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
  for (int i = 0; i < 256; ++i)
    for (DWORD key : EntryKeys(BasePal[i], i, bits)) first.emplace(key, static_cast<BYTE>(i));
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
