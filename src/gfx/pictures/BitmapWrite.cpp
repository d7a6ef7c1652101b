// BMP encoding with a 40-byte info header and a full colour table for indexed depths.
#include "gfx/pictures/BitmapWrite.h"

namespace {

// Encodes a BitmapImage as the bytes of a BMP file, in memory only. WriteBmp checks the picture,
// then appends the headers, the colour table and the rows to one buffer. Put16 and Put32 append
// the numeric fields low byte first, whatever the byte order of the machine.
void Put16(std::vector<BYTE>& v, DWORD x) {
  v.push_back(static_cast<BYTE>(x));
  v.push_back(static_cast<BYTE>(x >> 8));
}
void Put32(std::vector<BYTE>& v, DWORD x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

}  // namespace

// The checks all come before out is cleared, so a false return leaves the caller's buffer as it
// was.
bool WriteBmp(const BitmapImage& img, int nBitCount, bool bTopDown, std::vector<BYTE>& out) {
  const bool indexed = nBitCount == 1 || nBitCount == 4 || nBitCount == 8;
  if (!indexed && nBitCount != 24 && nBitCount != 32) return false;
  if (img.nWidth <= 0 || img.nHeight <= 0 || img.nWidth > kBmpMaxSide || img.nHeight > kBmpMaxSide) return false;
  const std::size_t count = static_cast<std::size_t>(img.nWidth) * img.nHeight;
  if ((indexed ? img.vecIndex.size() : img.vecPixel.size()) != count) return false;
  const std::size_t colours = indexed ? std::size_t{1} << nBitCount : 0;
  if (indexed && img.vecPalette.size() > colours) return false;

  // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits are 72 bits, and (72 + 31) / 32
  // * 4 = 12 bytes.
  const std::size_t stride = (static_cast<std::size_t>(img.nWidth) * nBitCount + 31) / 32 * 4;
  const DWORD offBits = static_cast<DWORD>(14 + 40 + colours * 4);
  const DWORD imageSize = static_cast<DWORD>(stride * img.nHeight);
  out.clear();
  out.reserve(offBits + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offBits + imageSize);
  Put32(out, 0);
  Put32(out, offBits);
  Put32(out, 40);
  Put32(out, static_cast<DWORD>(img.nWidth));
  Put32(out, static_cast<DWORD>(bTopDown ? -img.nHeight : img.nHeight));
  Put16(out, 1);
  Put16(out, static_cast<DWORD>(nBitCount));
  Put32(out, 0);  // BI_RGB
  Put32(out, imageSize);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, static_cast<DWORD>(colours));
  Put32(out, 0);
  for (std::size_t i = 0; i < colours; ++i) Put32(out, i < img.vecPalette.size() ? img.vecPalette[i] & 0xFFFFFF : 0);

  for (int row = 0; row < img.nHeight; ++row) {
    const int y = bTopDown ? row : img.nHeight - 1 - row;
    const std::size_t base = static_cast<std::size_t>(y) * img.nWidth;
    const std::size_t start = out.size();
    // The zero fill matters: indexed pixels are merged in with OR, and the padding and the fourth
    // byte of 32-bit pixels are not written below.
    out.resize(start + stride, 0);
    BYTE* dst = out.data() + start;
    for (int x = 0; x < img.nWidth; ++x) {
      if (indexed) {
        const int perByte = 8 / nBitCount;
        // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
        const int shift = 8 - nBitCount * (x % perByte + 1);
        dst[x / perByte] |= static_cast<BYTE>((img.vecIndex[base + x] & ((1 << nBitCount) - 1)) << shift);
      } else {
        const DWORD p = img.vecPixel[base + x];
        BYTE* d = dst + x * (nBitCount / 8);
        d[0] = static_cast<BYTE>(p);
        d[1] = static_cast<BYTE>(p >> 8);
        d[2] = static_cast<BYTE>(p >> 16);
      }
    }
  }
  return true;
}
