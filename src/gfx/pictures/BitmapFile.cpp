// BMP decoding: headers, colour tables, bit fields and run-length data, all bounds-checked.
#include "gfx/pictures/BitmapFile.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Turns a BMP file in memory into palette indices or opaque pixels, or into a layout from which a
// caller decodes rows itself. Both routes go through ReadLayout, which parses the info header,
// validates it, then settles masks, colour table, offset and stride. The row decoders do no bounds
// checks of their own and rely on those results, so the layout must succeed before any row is
// touched. ReadBmp then fills a top-down image from plain rows or run-length data, while
// DecodeBmpRow handles one plain row per call. The two public readers reset their output on
// failure.
constexpr DWORD kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;
constexpr std::size_t kFileHeaderSize = 14;

// Values are assembled byte by byte, so neither the alignment of p nor the host's byte order
// matters. The caller must have checked that the bytes exist.
DWORD Le16(const BYTE* p) { return static_cast<DWORD>(p[0] | p[1] << 8); }
DWORD Le32(const BYTE* p) {
  // Each byte is widened to DWORD before its shift; a plain int would overflow when a top byte of
  // 0x80 or more moves up 24 bits.
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

// The fields of either info-header form, widened so that no later arithmetic overflows.
struct Header {
  std::size_t nInfoSize = 0;
  long long nWidth = 0, nHeight = 0;  // height signed: negative means top-down
  DWORD nPlanes = 0, nBitCount = 0, dwCompression = kBiRgb, dwSizeImage = 0, dwClrUsed = 0;
  bool bCore = false;    // 12-byte header: three-byte colour entries, no compression
  DWORD dwMask[3] = {};  // red, green, blue bit fields
  // Set for headers of 52 bytes and up. When false, ReadLayout takes the masks from the 12 bytes
  // after the header and moves the colour table's start past them.
  bool bMasksInHeader = false;
};

// Fills c from one mask, or returns false for a mask that is empty, too wide for the pixel or has
// gaps. Refusing zero keeps dwMax above zero, which Extract divides by.
bool MakeChannel(DWORD mask, int bitCount, BmpChannel& c) {
  if (mask == 0) return false;
  // The depth test comes first because shifting a 32-bit value by 32 is undefined.
  if (bitCount < 32 && (mask >> bitCount) != 0) return false;
  c.dwMask = mask;
  c.nShift = std::countr_zero(mask);
  c.dwMax = mask >> c.nShift;
  // For 0x07E0 the shift is 5 and the maximum 63, and 63 & 64 is 0, so it passes. For 0x0F0F the
  // maximum keeps its gap, and 0x0F0F & 0x0F10 leaves 0x0F00, so it is refused.
  return (c.dwMax & (c.dwMax + 1)) == 0;  // contiguous: max is 2^k - 1
}

BmpError ParseInfoHeader(const BYTE* data, std::size_t size, Header& h) {
  // The extra 4 bytes are the header's own size field, which has to be readable before the full
  // length can be checked.
  if (size < kFileHeaderSize + 4) return BmpError::Truncated;
  h.nInfoSize = Le32(data + kFileHeaderSize);
  const std::size_t known[] = {12, 40, 52, 56, 108, 124};
  bool ok = false;
  for (std::size_t k : known) ok = ok || h.nInfoSize == k;
  if (!ok) return BmpError::HeaderSize;
  // Covers every fixed offset read below: the masks end at byte 52 of the header and are read only
  // when it is at least that long.
  if (size < kFileHeaderSize + h.nInfoSize) return BmpError::Truncated;
  const BYTE* p = data + kFileHeaderSize;
  if (h.nInfoSize == 12) {
    h.bCore = true;
    h.nWidth = Le16(p + 4);
    h.nHeight = static_cast<std::int16_t>(Le16(p + 6));
    h.nPlanes = Le16(p + 8);
    h.nBitCount = Le16(p + 10);
    return BmpError::None;
  }
  h.nWidth = static_cast<std::int32_t>(Le32(p + 4));
  h.nHeight = static_cast<std::int32_t>(Le32(p + 8));
  h.nPlanes = Le16(p + 12);
  h.nBitCount = Le16(p + 14);
  h.dwCompression = Le32(p + 16);
  h.dwSizeImage = Le32(p + 20);
  h.dwClrUsed = Le32(p + 32);
  if (h.nInfoSize >= 52) {
    h.bMasksInHeader = true;
    for (int i = 0; i < 3; ++i) h.dwMask[i] = Le32(p + 40 + 4 * i);
  }
  return BmpError::None;
}

BmpError CheckHeader(const Header& h) {
  if (h.nWidth <= 0 || h.nHeight == 0) return BmpError::Dimensions;
  // Negation is safe even for the lowest 32-bit height, since the field is held as long long.
  const long long height = h.nHeight < 0 ? -h.nHeight : h.nHeight;
  // The side limits are tested first, so the product stays at or below 2^28. A 4096 x 4096 picture
  // is exactly at the pixel limit and passes; 16384 x 1025 is over it.
  if (h.nWidth > kBmpMaxSide || height > kBmpMaxSide || h.nWidth * height > kBmpMaxPixels) return BmpError::Dimensions;
  if (h.nPlanes != 1) return BmpError::Planes;
  const DWORD depth = h.nBitCount;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) return BmpError::BitCount;
  if (h.bCore && depth != 1 && depth != 4 && depth != 8 && depth != 24) return BmpError::BitCount;
  switch (h.dwCompression) {
    case kBiRgb: break;
    case kBiRle8:
      // Run-length data is accepted only bottom-up, which is the row order DecodeRle assumes.
      if (depth != 8 || h.nHeight < 0) return BmpError::Compression;
      break;
    case kBiRle4:
      if (depth != 4 || h.nHeight < 0) return BmpError::Compression;
      break;
    case kBiBitfields:
      if (depth != 16 && depth != 32) return BmpError::Compression;
      break;
    default: return BmpError::Compression;
  }
  // A count beyond the depth's colours (or beyond 256 for direct colour) is a damaged header.
  const DWORD maxColours = depth <= 8 ? (1u << depth) : 256u;
  if (h.dwClrUsed > maxColours) return BmpError::Palette;
  return BmpError::None;
}

void IndexedToPixels(BitmapImage& img) {
  // All 256 slots are filled, even for a short palette, so any byte in vecIndex can be looked up
  // without a range check; indices past the palette give black.
  DWORD colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = img.Colour(static_cast<BYTE>(i));
  const std::size_t n = img.vecIndex.size();
  img.vecPixel.resize(n);
  const BYTE* index = img.vecIndex.data();
  DWORD* pixel = img.vecPixel.data();
  for (std::size_t i = 0; i < n; ++i) pixel[i] = colours[index[i]];
}

// One stored row of an indexed picture as palette indices.
void DecodeIndexRow(int bits, const BYTE* src, int w, BYTE* out) {
  if (bits == 8) {
    std::memcpy(out, src, static_cast<std::size_t>(w));
    return;
  }
  const int perByte = 8 / bits;
  const int mask = (1 << bits) - 1;
  for (int x = 0; x < w; ++x) {
    // The leftmost pixel sits in the highest bits. At 1 bit, x = 10 reads byte 1 with shift 8 - 3
    // = 5; at 4 bits, even x takes the high nibble and odd x the low one.
    const int shift = 8 - bits * (x % perByte + 1);
    out[x] = static_cast<BYTE>(src[x / perByte] >> shift & mask);
  }
}

// Each channel is scaled to 0..255 before packing. With 5-5-5 masks, 0x7C00 gives red 31 * 255 /
// 31 = 255 and the result 0xFFFF0000.
DWORD FromMasks(const BmpChannel* masks, DWORD v) {
  return 0xFF000000u | static_cast<DWORD>(masks[0].Extract(v)) << 16 | static_cast<DWORD>(masks[1].Extract(v)) << 8 |
         masks[2].Extract(v);
}

// One stored row of a direct-colour picture (16, 24 or 32 bits) as opaque 0xAARRGGBB pixels.
void DecodeDirectRow(int bits, const BmpChannel* masks, const BYTE* src, int w, DWORD* out) {
  switch (bits) {
    case 16:
      for (int x = 0; x < w; ++x) out[x] = FromMasks(masks, Le16(src + 2 * x));
      break;
    case 24:
      for (int x = 0; x < w; ++x) {
        const BYTE* s = src + 3 * x;
        out[x] = 0xFF000000u | static_cast<DWORD>(s[2]) << 16 | static_cast<DWORD>(s[1]) << 8 | s[0];
      }
      break;
    case 32:
      for (int x = 0; x < w; ++x) {
        const DWORD v = Le32(src + 4 * x);
        // Without masks the stored top byte is discarded and alpha forced to 255.
        out[x] = masks ? FromMasks(masks, v) : 0xFF000000u | (v & 0x00FFFFFFu);
      }
      break;
  }
}

// Uncompressed rows of any depth; `stride` bytes per row, bottom-up unless topDown.
void DecodeRows(const BYTE* pixels, std::size_t stride, bool topDown, const BmpChannel* masks, BitmapImage& img) {
  const int w = img.nWidth;
  for (int row = 0; row < img.nHeight; ++row) {
    const BYTE* src = pixels + stride * static_cast<std::size_t>(row);
    // Bottom-up data is flipped here: with 10 rows, stored row 0 lands at y = 9.
    const int y = topDown ? row : img.nHeight - 1 - row;
    const std::size_t base = static_cast<std::size_t>(y) * w;
    if (img.IsIndexed())
      DecodeIndexRow(img.nBitCount, src, w, &img.vecIndex[base]);
    else
      DecodeDirectRow(img.nBitCount, masks, src, w, &img.vecPixel[base]);
  }
}

// Run-length data (8 or 4 bits), bottom-up. Pixels falling outside the picture are dropped,
// a jump below the last row ends the picture, and a run needing bytes past the data fails.
BmpError DecodeRle(const BYTE* p, std::size_t n, BitmapImage& img) {
  // Returning None does not mean every pixel was written: data may stop without an end marker, and
  // pixels it skipped keep the index 0 that Decode filled in.
  const bool four = img.nBitCount == 4;
  long long x = 0, row = 0;  // row counts from the bottom
  auto put = [&](BYTE index) {
    if (x >= 0 && x < img.nWidth && row < img.nHeight)
      img.vecIndex[static_cast<std::size_t>(img.nHeight - 1 - row) * img.nWidth + x] = index;
    // x advances even when the pixel is dropped, so later jumps in the same row still count from
    // the right column.
    ++x;
  };
  std::size_t i = 0;
  // Codes come in byte pairs, so a single leftover byte ends the loop quietly.
  while (i + 2 <= n && row < img.nHeight) {
    const BYTE count = p[i], value = p[i + 1];
    i += 2;
    if (count > 0) {
      // A 4-bit run alternates the two nibbles, high first: count 5 with value 0x3A gives 3, 10,
      // 3, 10, 3.
      for (int k = 0; k < count; ++k) put(four ? static_cast<BYTE>(k % 2 ? value & 15 : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of picture
      break;
    } else if (value == 2) {  // jump right and up
      if (i + 2 > n) return BmpError::RleData;
      // The jump is relative to the current position, and x is not reset as it is at an end of
      // line.
      x += p[i];
      row += p[i + 1];
      i += 2;
    } else {  // a literal run of `value` pixels, padded to a 16-bit boundary
      // Five 4-bit pixels take 3 bytes, padded to 4.
      const std::size_t bytes = four ? (value + 1u) / 2 : value;
      const std::size_t padded = bytes + (bytes & 1);
      if (i + bytes > n) return BmpError::RleData;
      for (int k = 0; k < value; ++k) {
        const BYTE b = p[i + (four ? k / 2 : k)];
        put(four ? static_cast<BYTE>(k % 2 ? b & 15 : b >> 4) : b);
      }
      // Only the pixel bytes are required; if the padding byte is missing at the end of the data,
      // i stops at n instead of passing it.
      i += padded < n - i ? padded : n - i;
    }
  }
  return BmpError::None;
}

}  // namespace

const char* BmpErrorText(BmpError error) {
  switch (error) {
    case BmpError::None: return "no error";
    case BmpError::Signature: return "not a BMP file";
    case BmpError::Truncated: return "file is truncated";
    case BmpError::HeaderSize: return "unknown header size";
    case BmpError::Dimensions: return "bad picture size";
    case BmpError::Planes: return "bad plane count";
    case BmpError::BitCount: return "unsupported bit depth";
    case BmpError::Compression: return "unsupported compression";
    case BmpError::Palette: return "bad colour table size";
    case BmpError::Offset: return "bad pixel data offset";
    case BmpError::Masks: return "bad colour masks";
    case BmpError::RleData: return "bad run-length data";
  }
  return "unknown error";
}

namespace {

// The headers and colour table from the file's first `size` bytes; `fileSize` is the whole
// file's, which must hold every row.
BmpError ReadLayout(const BYTE* data, std::size_t size, std::size_t fileSize, BmpLayout& out) {
  if (size < 2 || data[0] != 'B' || data[1] != 'M') return BmpError::Signature;
  if (size < kFileHeaderSize) return BmpError::Truncated;
  const std::size_t offBits = Le32(data + 10);

  Header h;
  if (BmpError e = ParseInfoHeader(data, size, h); e != BmpError::None) return e;
  if (BmpError e = CheckHeader(h); e != BmpError::None) return e;

  // Bit-field masks: inside a large header, or three words after a 40-byte one.
  std::size_t tableStart = kFileHeaderSize + h.nInfoSize;
  // Uncompressed 16-bit pixels also go through masks, while uncompressed 32-bit ones leave bMasks
  // false and take the plain path in DecodeDirectRow.
  if (h.dwCompression == kBiBitfields || h.nBitCount == 16) {
    DWORD m[3] = {0x7C00, 0x03E0, 0x001F};  // the 16-bit default is 5-5-5
    if (h.dwCompression == kBiBitfields) {
      if (!h.bMasksInHeader) {
        if (size < tableStart + 12) return BmpError::Truncated;
        for (int i = 0; i < 3; ++i) h.dwMask[i] = Le32(data + tableStart + 4 * i);
        tableStart += 12;
      }
      for (int i = 0; i < 3; ++i) m[i] = h.dwMask[i];
      // No two channels may share a bit.
      if ((m[0] & m[1]) || (m[0] & m[2]) || (m[1] & m[2])) return BmpError::Masks;
    }
    for (int i = 0; i < 3; ++i)
      if (!MakeChannel(m[i], static_cast<int>(h.nBitCount), out.masks[i])) return BmpError::Masks;
    out.bMasks = true;
  }

  BitmapImage& picture = out.picture;
  picture.nWidth = static_cast<int>(h.nWidth);
  picture.nHeight = static_cast<int>(h.nHeight < 0 ? -h.nHeight : h.nHeight);
  picture.nBitCount = static_cast<int>(h.nBitCount);

  const std::size_t entrySize = h.bCore ? 3 : 4;
  // A stored count of zero means a full table, 16 entries at 4 bits. Above 8 bits a table is
  // neither read nor counted in tableEnd.
  const std::size_t entries = h.nBitCount <= 8 ? (h.dwClrUsed ? h.dwClrUsed : 1u << h.nBitCount) : 0;
  const std::size_t tableEnd = tableStart + entries * entrySize;
  if (size < tableEnd) return BmpError::Truncated;
  // The offset may leave a gap after the table but not point into it. Being below fileSize also
  // keeps the subtraction for available from wrapping.
  if (offBits < tableEnd || offBits >= fileSize) return BmpError::Offset;
  for (std::size_t i = 0; i < entries; ++i) {
    const BYTE* e = data + tableStart + i * entrySize;
    picture.vecPalette.push_back(static_cast<DWORD>(e[2]) << 16 | static_cast<DWORD>(e[1]) << 8 | e[0]);
  }

  out.nOffset = offBits;
  out.bTopDown = h.nHeight < 0;
  out.bRunLength = h.dwCompression == kBiRle8 || h.dwCompression == kBiRle4;
  const std::size_t available = fileSize - offBits;
  if (out.bRunLength) {
    if (h.dwSizeImage > available) return BmpError::Truncated;
    // A stored size of zero means the run-length data extends to the end of the file.
    out.nDataSize = h.dwSizeImage ? h.dwSizeImage : available;
  } else {
    // Rows are rounded up to whole 4-byte units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32
    // = 4 units, so 16 bytes.
    out.nStride = (static_cast<std::size_t>(picture.nWidth) * h.nBitCount + 31) / 32 * 4;
    out.nDataSize = out.nStride * static_cast<std::size_t>(picture.nHeight);
    if (out.nDataSize > available) return BmpError::Truncated;
  }
  return BmpError::None;
}

BmpError Decode(const BYTE* data, std::size_t size, BitmapImage& out, BmpPixels keep) {
  BmpLayout layout;
  if (BmpError e = ReadLayout(data, size, size, layout); e != BmpError::None) return e;
  // Only the size, depth and palette move over; the pixel buffers are sized next, before either
  // decoder writes through them.
  out = std::move(layout.picture);
  const std::size_t pixelCount = static_cast<std::size_t>(out.nWidth) * out.nHeight;
  if (out.IsIndexed())
    out.vecIndex.assign(pixelCount, 0);
  else
    out.vecPixel.assign(pixelCount, 0xFF000000u);

  const BYTE* pixels = data + layout.nOffset;
  if (layout.bRunLength) {
    if (BmpError e = DecodeRle(pixels, layout.nDataSize, out); e != BmpError::None) return e;
  } else {
    DecodeRows(pixels, layout.nStride, layout.bTopDown, layout.bMasks ? layout.masks : nullptr, out);
  }
  // Runs last because it converts the finished indices. With IndicesOnly, vecPixel stays empty and
  // Pixel uses the palette instead.
  if (out.IsIndexed() && keep == BmpPixels::All) IndexedToPixels(out);
  return BmpError::None;
}

}  // namespace

BmpError ReadBmp(const BYTE* data, std::size_t size, BitmapImage& out, BmpPixels keep) {
  out = BitmapImage{};
  const BmpError e = Decode(data, size, out, keep);
  // A run-length error surfaces after the buffers are allocated and partly filled, so the partial
  // picture is dropped here.
  if (e != BmpError::None) out = BitmapImage{};
  return e;
}

// The returned picture has its size, depth and palette but no pixel buffers.
BmpError ReadBmpLayout(const BYTE* data, std::size_t size, std::size_t fileSize, BmpLayout& out) {
  out = BmpLayout{};
  const BmpError e = ReadLayout(data, size, fileSize, out);
  if (e != BmpError::None) out = BmpLayout{};
  return e;
}

// Needs a layout that ReadBmpLayout accepted with bRunLength false, nStride readable bytes at src
// and room for nWidth pixels at out. Rows are taken in stored order, so the caller places them
// according to bTopDown.
void DecodeBmpRow(const BmpLayout& layout, const BYTE* src, DWORD* out) {
  const BitmapImage& picture = layout.picture;
  const int w = picture.nWidth;
  if (!picture.IsIndexed()) {
    DecodeDirectRow(picture.nBitCount, layout.bMasks ? layout.masks : nullptr, src, w, out);
    return;
  }
  // The indices go to the row's far end first: each is read before its colour overwrites it.
  BYTE* indices = reinterpret_cast<BYTE*>(out) + 3 * static_cast<std::size_t>(w);
  DecodeIndexRow(picture.nBitCount, src, w, indices);
  for (int x = 0; x < w; ++x) out[x] = picture.Colour(indices[x]);
}
