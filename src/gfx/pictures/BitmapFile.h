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
  // Every pixel as 0xAARRGGBB; BMP pixels are opaque (alpha 255), as GDI shows them. Empty for an
  // indexed picture read for its indices only (BmpPixels::IndicesOnly): Pixel looks them up.
  std::vector<DWORD> vecPixel;

  bool IsIndexed() const { return nBitCount <= 8; }
  // The colour of a palette index; indices past the colour table show black.
  DWORD Colour(BYTE index) const { return 0xFF000000u | (index < vecPalette.size() ? vecPalette[index] : 0); }
  DWORD Pixel(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>(y) * nWidth + x;
    return vecPixel.empty() && IsIndexed() ? Colour(vecIndex[i]) : vecPixel[i];
  }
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

// What a decode of an indexed picture keeps: its colours too, or only its indices and palette
// (a quarter of the memory, for a reader that looks the colours up as it goes).
enum class BmpPixels { All, IndicesOnly };

// Decodes a whole BMP file held in memory. On failure out is left empty.
BmpError ReadBmp(const BYTE* data, std::size_t size, BitmapImage& out, BmpPixels keep = BmpPixels::All);

// One colour channel of a bit-field pixel, scaled to 0..255.
struct BmpChannel {
  DWORD dwMask = 0;
  int nShift = 0;
  DWORD dwMax = 0;
  BYTE Extract(DWORD v) const { return static_cast<BYTE>(((v & dwMask) >> nShift) * 255 / dwMax); }
};

// A BMP file's headers and colour table, checked, for a reader that takes its rows as they come:
// the picture without pixels, and where and how its rows are stored.
struct BmpLayout {
  BitmapImage picture;        // size, depth and colour table
  std::size_t nOffset = 0;    // where the pixel data starts in the file
  std::size_t nDataSize = 0;  // its bytes, all inside the file
  std::size_t nStride = 0;    // bytes per stored row (uncompressed data)
  bool bTopDown = false;      // rows stored top to bottom
  bool bRunLength = false;    // run-length data: not readable a row at a time
  bool bMasks = false;        // the pixels are bit fields of `masks`
  BmpChannel masks[3];
};

// Reads the layout from the file's first `size` bytes, those up to the pixel data at least, of
// a file of `fileSize` bytes: every check ReadBmp makes but those of run-length data.
BmpError ReadBmpLayout(const BYTE* data, std::size_t size, std::size_t fileSize, BmpLayout& out);

// One stored row of uncompressed data as layout.picture.nWidth opaque 0xAARRGGBB pixels.
void DecodeBmpRow(const BmpLayout& layout, const BYTE* src, DWORD* out);
