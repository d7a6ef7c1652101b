// Channel layouts of the pixel formats and conversions between them and 8-bit ARGB colours.
#pragma once

#include "gfx/DDTypes.h"

// Shifts and maxima (mask value after shifting) of red, green, blue and alpha.
struct DDCOLORFORMAT {
  int nRShift = 0, nGShift = 0, nBShift = 0, nAShift = 0;
  int nRMax = 0, nGMax = 0, nBMax = 0, nAMax = 0;
  bool operator==(const DDCOLORFORMAT&) const = default;
};

constexpr DDCOLORFORMAT DDFORMAT_ARGB8888{16, 8, 0, 24, 255, 255, 255, 255};
constexpr DDCOLORFORMAT DDFORMAT_ARGB1555{10, 5, 0, 15, 31, 31, 31, 1};
constexpr DDCOLORFORMAT DDFORMAT_RGB565{11, 5, 0, 16, 31, 63, 31, 0};

// Bytes per pixel of a format (P8 1, 16-bit 2, R8G8B8 3, 32-bit 4).
int FormatBytes(D3DFORMAT fmt);
// Bit layout of a format; P8 has none (all zero).
DDCOLORFORMAT FormatLayout(D3DFORMAT fmt);

// Widens a channel of max m (1, 31, 63, 255) to 0..255 by bit replication, as the hardware does.
inline int ExpandChannel(int value, int max) {
  switch (max) {
    case 255: return value;
    case 63: return (value << 2) | (value >> 4);
    case 31: return (value << 3) | (value >> 2);
    case 1: return value ? 255 : 0;
    default: return max > 0 ? value * 255 / max : 0;
  }
}
// Narrows 0..255 to 0..max, rounding to nearest.
inline int NarrowChannel(int value, int max) { return (value * max + 127) / 255; }

// A stored pixel of fmt as 0xAARRGGBB; formats without alpha read as opaque. P8 gives the index.
DWORD PixelToARGB(D3DFORMAT fmt, DWORD pixel);
// 0xAARRGGBB as a stored pixel of fmt (channels rounded to the format's precision).
DWORD ARGBToPixel(D3DFORMAT fmt, DWORD argb);

// Every 16-bit pixel of `from` converted (through ARGB) to a pixel of `to`: 65536 entries, built
// once per pair. `from` must be a 16-bit format.
const DWORD* ConversionTable16(D3DFORMAT from, D3DFORMAT to);
