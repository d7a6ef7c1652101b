// Channel layouts of the pixel formats and conversions between them and 8-bit ARGB colours.
#include "gfx/soft/PixelFormat.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

int FormatBytes(D3DFORMAT fmt) {
  switch (fmt) {
    case D3DFMT_P8: return 1;
    case D3DFMT_R5G6B5:
    case D3DFMT_A1R5G5B5: return 2;
    case D3DFMT_R8G8B8: return 3;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 4;
    default: return 0;
  }
}

DDCOLORFORMAT FormatLayout(D3DFORMAT fmt) {
  switch (fmt) {
    case D3DFMT_R5G6B5: return DDFORMAT_RGB565;
    case D3DFMT_A1R5G5B5: return DDFORMAT_ARGB1555;
    case D3DFMT_A8R8G8B8: return DDFORMAT_ARGB8888;
    case D3DFMT_R8G8B8:
    // An alpha maximum of 0 marks a format without alpha; the 24-bit shift beside it then selects
    // nothing.
    case D3DFMT_X8R8G8B8: return DDCOLORFORMAT{16, 8, 0, 24, 255, 255, 255, 0};
    default: return DDCOLORFORMAT{};
  }
}

// The direct cases need no channel arithmetic; 16-bit formats go through their layout. The RGB565
// pixel 0x8410 has channels 16, 32 and 16, which widen to 132, 130 and 132, giving 0xFF848284. An
// unlisted format has an all-zero layout and reads as opaque black.
DWORD PixelToARGB(D3DFORMAT fmt, DWORD pixel) {
  switch (fmt) {
    case D3DFMT_P8: return pixel & 0xFF;
    case D3DFMT_A8R8G8B8: return pixel;
    case D3DFMT_R8G8B8:
    case D3DFMT_X8R8G8B8: return 0xFF000000u | (pixel & 0xFFFFFFu);
    default: break;
  }
  const DDCOLORFORMAT f = FormatLayout(fmt);
  const int r = ExpandChannel((pixel >> f.nRShift) & f.nRMax, f.nRMax);
  const int g = ExpandChannel((pixel >> f.nGShift) & f.nGMax, f.nGMax);
  const int b = ExpandChannel((pixel >> f.nBShift) & f.nBMax, f.nBMax);
  const int a = f.nAMax ? ExpandChannel((pixel >> f.nAShift) & f.nAMax, f.nAMax) : 255;
  return DWORD(a) << 24 | DWORD(r) << 16 | DWORD(g) << 8 | DWORD(b);
}

// Rounding to nearest undoes the widening of PixelToARGB: 0xFF848284 narrows back to 16, 32 and
// 16, so 0x8410 survives the round trip.
DWORD ARGBToPixel(D3DFORMAT fmt, DWORD argb) {
  switch (fmt) {
    case D3DFMT_P8: return argb & 0xFF;
    case D3DFMT_A8R8G8B8: return argb;
    case D3DFMT_R8G8B8: return argb & 0xFFFFFFu;
    // The unused byte of X8R8G8B8 reads back as opaque, so pixel effects never see it as a hole.
    case D3DFMT_X8R8G8B8: return 0xFF000000u | (argb & 0xFFFFFFu);
    default: break;
  }
  const DDCOLORFORMAT f = FormatLayout(fmt);
  const DWORD r = NarrowChannel((argb >> 16) & 0xFF, f.nRMax);
  const DWORD g = NarrowChannel((argb >> 8) & 0xFF, f.nGMax);
  const DWORD b = NarrowChannel(argb & 0xFF, f.nBMax);
  // With one alpha bit, 128 and above become 1 and anything lower 0.
  const DWORD a = f.nAMax ? DWORD(NarrowChannel(argb >> 24, f.nAMax)) : 0;
  return r << f.nRShift | g << f.nGShift | b << f.nBShift | a << f.nAShift;
}

const DWORD* ConversionTable16(D3DFORMAT from, D3DFORMAT to) {
  static std::mutex mutex;
  static std::map<std::pair<int, int>, std::unique_ptr<std::vector<DWORD>>> tables;
  // Held while a table is built, so a second thread asking for the same pair waits and never sees
  // a half-filled one.
  std::lock_guard<std::mutex> lock(mutex);
  // The first request for a pair inserts a null pointer, which is what triggers the build below.
  auto& table = tables[{from, to}];
  if (!table) {
    table = std::make_unique<std::vector<DWORD>>(65536);
    for (DWORD p = 0; p < 65536; ++p) (*table)[p] = ARGBToPixel(to, PixelToARGB(from, p));
  }
  // The pointer stays valid after the lock is dropped: tables are neither removed nor resized once
  // made, and new map entries do not move them.
  return table->data();
}
