// Reading Windows BMP files into a neutral top-down pixel buffer, every header field checked.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Types.h"

// A decoded picture. Rows run top to bottom whatever the file's orientation.
struct BitmapImage {
  int nWidth = 0;
  int nHeight = 0;
  // Depth as stored in the file (1, 4, 8, 16, 24 or 32); 32 for pictures from other formats.
  int nBitCount = 0;
  // Colour table of an indexed picture, 0x00RRGGBB per entry (empty above 8 bits).
  std::vector<DWORD> vecPalette;
  // Palette indices of an indexed picture, nWidth per row (empty above 8 bits).
  std::vector<BYTE> vecIndex;
  // Every pixel as 0xAARRGGBB; BMP pixels are opaque (alpha 255), as GDI shows them.
  std::vector<DWORD> vecPixel;

  bool IsIndexed() const { return nBitCount <= 8; }
  DWORD Pixel(int x, int y) const { return vecPixel[static_cast<std::size_t>(y) * nWidth + x]; }
};

enum class BmpError {
  None,
  Signature,    // not "BM"
  Truncated,    // the file ends inside a header, the colour table or the pixels
  HeaderSize,   // unknown info-header size
  Dimensions,   // width or height zero, negative width, or too large
  Planes,       // planes not 1
  BitCount,     // depth not 1, 4, 8, 16, 24 or 32
  Compression,  // compression unknown or not allowed for the depth or orientation
  Palette,      // colour-table count beyond what the depth allows
  Offset,       // pixel offset inside the headers or beyond the file
  Masks,        // bit-field masks empty, overlapping or not contiguous
  RleData,      // run-length data running outside the picture or the file
};

// A short English description for the run log.
const char* BmpErrorText(BmpError error);

// Largest accepted side and pixel count: a corrupt header never makes a huge allocation.
constexpr int kBmpMaxSide = 16384;
constexpr long long kBmpMaxPixels = 1LL << 24;

// Decodes a whole BMP file held in memory. On failure out is left empty.
BmpError ReadBmp(const BYTE* data, std::size_t size, BitmapImage& out);
