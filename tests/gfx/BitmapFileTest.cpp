// BMP reader: every depth and orientation, hand-made encodings, and damaged headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/pictures/BitmapFile.h"
#include "gfx/pictures/BitmapWrite.h"

namespace {

// A 5 by 3 picture: odd width so that every depth has row padding.
BitmapImage Sample(int bitCount) {
  // Depths up to 8 fill vecIndex and the palette and leave vecPixel empty, while 24 and 32 fill
  // vecPixel only. Tests that compare vecPixel with the source must therefore branch on the depth.
  BitmapImage img;
  img.nWidth = 5;
  img.nHeight = 3;
  img.nBitCount = bitCount;
  // Zero colours marks a picture without a palette. The same value switches the pixel loop below
  // from indices to colours and guards the % against a zero divisor.
  const int colours = bitCount <= 8 ? 1 << bitCount : 0;
  // The mask matters at 8 bits: entry 255 works out as 0x111212D, which runs into the top byte and
  // is cut to 0x11212D.
  for (int i = 0; i < colours; ++i) img.vecPalette.push_back(static_cast<DWORD>(i * 0x010203 + 0x102030) & 0xFFFFFF);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      // The remainder keeps every index inside the palette: the last pixel gives 4 * 3 + 2 * 7 =
      // 26, stored as 26 at 8 bits, 10 at 4 bits and 0 at 1 bit.
      if (colours)
        img.vecIndex.push_back(static_cast<BYTE>((x * 3 + y * 7) % colours));
      else
        img.vecPixel.push_back(0xFF000000u | static_cast<DWORD>(x * 40) << 16 | static_cast<DWORD>(y * 90) << 8 |
                               static_cast<DWORD>(x + y * 5));
    }
  return img;
}

// Stores v lowest byte first, the byte order of BMP fields. It overwrites in place and never grows
// f, so at + 4 must not exceed the size.
void Put32(std::vector<BYTE>& f, std::size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) f[at + i] = static_cast<BYTE>(v >> (8 * i));
}
// Bits of v above the low 16 are dropped; at + 2 must not exceed the size.
void Put16(std::vector<BYTE>& f, std::size_t at, DWORD v) {
  f[at] = static_cast<BYTE>(v);
  f[at + 1] = static_cast<BYTE>(v >> 8);
}

// File header + 40-byte info header, then `extra` bytes (masks, colour table, pixels).
std::vector<BYTE> Headers(int w, int h, int bits, DWORD compression, DWORD clrUsed, const std::vector<BYTE>& extra,
                          std::size_t offBitsFromEnd) {
  // 54 is the 14-byte file header plus the 40-byte info header. Fields not set below, such as the
  // image size, stay zero.
  std::vector<BYTE> f(54 + extra.size(), 0);
  std::copy(extra.begin(), extra.end(), f.begin() + 54);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 2, static_cast<DWORD>(54 + extra.size()));
  // The pixels are taken to be the last offBitsFromEnd bytes of `extra`. With a 1024-byte colour
  // table and 18 bytes of run-length data the offset is 54 + 1042 - 18 = 1078.
  Put32(f, 10, static_cast<DWORD>(54 + extra.size() - offBitsFromEnd));
  Put32(f, 14, 40);
  Put32(f, 18, static_cast<DWORD>(w));
  // A negative height survives the cast as its two's complement bits, which is how a top-down
  // picture is marked.
  Put32(f, 22, static_cast<DWORD>(h));
  Put16(f, 26, 1);
  Put16(f, 28, static_cast<DWORD>(bits));
  Put32(f, 30, compression);
  Put32(f, 46, clrUsed);
  return f;
}

BmpError Read(const std::vector<BYTE>& f, BitmapImage& img) { return ReadBmp(f.data(), f.size(), img); }

TEST(BitmapFile, EveryDepthAndOrientationReadsBack) {
  for (int bits : {1, 4, 8, 24, 32})
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, top-down " << topDown);
      const BitmapImage src = Sample(bits);
      std::vector<BYTE> file;
      ASSERT_TRUE(WriteBmp(src, bits, topDown, file));
      BitmapImage img;
      ASSERT_EQ(Read(file, img), BmpError::None);
      EXPECT_EQ(img.nWidth, 5);
      EXPECT_EQ(img.nHeight, 3);
      EXPECT_EQ(img.nBitCount, bits);
      ASSERT_EQ(img.vecPixel.size(), 15u);
      if (bits <= 8) {
        EXPECT_EQ(img.vecIndex, src.vecIndex);
        EXPECT_EQ(img.vecPalette, src.vecPalette);
        for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(img.vecPixel[i], 0xFF000000u | src.vecPalette[src.vecIndex[i]]);
      } else {
        // This holds for 32 bits as well because Sample gives each colour an alpha of 0xFF, the
        // value the reader returns.
        EXPECT_EQ(img.vecPixel, src.vecPixel);
      }
    }
}

// A reader of indices only gets the same picture: the same indices and palette, and through
// Pixel the same colours, those past a short colour table black; a picture of colours is whole.
TEST(BitmapFile, IndicesOnlyKeepsThePictureWithoutItsColours) {
  for (int bits : {1, 4, 8, 24}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    BitmapImage src = Sample(bits);
    if (bits == 8) src.vecPalette.resize(7);  // indices up to 20 run past it
    std::vector<BYTE> file;
    ASSERT_TRUE(WriteBmp(src, bits, false, file));
    BitmapImage all, indices;
    ASSERT_EQ(ReadBmp(file.data(), file.size(), all), BmpError::None);
    ASSERT_EQ(ReadBmp(file.data(), file.size(), indices, BmpPixels::IndicesOnly), BmpError::None);
    EXPECT_EQ(indices.vecIndex, all.vecIndex);
    EXPECT_EQ(indices.vecPalette, all.vecPalette);
    // Only an indexed picture can do without vecPixel; at 24 bits there are no indices to look
    // colours up from, so the colours must stay.
    EXPECT_EQ(indices.vecPixel.empty(), bits <= 8);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(indices.Pixel(x, y), all.Pixel(x, y)) << x << "," << y;
  }
}

TEST(BitmapFile, HandMadeTwentyFourBitIsStoredBottomUp) {
  // 2 by 2: bottom row blue, red; top row green, white. Rows padded to 8 bytes.
  std::vector<BYTE> px = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0};
  BitmapImage img;
  // Each pixel is stored blue, green, red, so a row takes 6 bytes plus 2 of padding. Pixel (0, 0)
  // comes from the second stored row.
  ASSERT_EQ(Read(Headers(2, 2, 24, 0, 0, px, px.size()), img), BmpError::None);
  EXPECT_EQ(img.Pixel(0, 0), 0xFF00FF00u);
  EXPECT_EQ(img.Pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(img.Pixel(0, 1), 0xFF0000FFu);
  EXPECT_EQ(img.Pixel(1, 1), 0xFFFF0000u);
}

TEST(BitmapFile, SixteenBitDefaultAndBitFieldMasks) {
  // Default 5-5-5: 0x7C00 is full red. With 5-6-5 masks 0x07E0 is full green.
  std::vector<BYTE> px = {0x00, 0x7C, 0, 0};
  BitmapImage img;
  ASSERT_EQ(Read(Headers(1, 1, 16, 0, 0, px, 4), img), BmpError::None);
  EXPECT_EQ(img.Pixel(0, 0), 0xFFFF0000u);

  std::vector<BYTE> masked = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0, 0xE0, 0x07, 0, 0};
  // Compression 3 puts three 32-bit masks straight after the info header, so the pixels start at
  // 54 + 12 = 66. The 6 green bits of 0x07E0 are all set and must widen to 255, not to 252.
  ASSERT_EQ(Read(Headers(1, 1, 16, 3, 0, masked, 4), img), BmpError::None);
  EXPECT_EQ(img.Pixel(0, 0), 0xFF00FF00u);
}

TEST(BitmapFile, ThirtyTwoBitIgnoresTheFourthByte) {
  std::vector<BYTE> px = {0x11, 0x22, 0x33, 0x00};
  BitmapImage img;
  // The fourth byte is 0 here, yet the pixel must come out opaque.
  ASSERT_EQ(Read(Headers(1, 1, 32, 0, 0, px, 4), img), BmpError::None);
  EXPECT_EQ(img.Pixel(0, 0), 0xFF332211u);
}

TEST(BitmapFile, CoreHeaderWithThreeByteColourTable) {
  // 12-byte header, 1 bit, two colours, one 2-pixel row: pixels 1, 0.
  std::vector<BYTE> f = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 32, 0,    0,    0,    12,   0, 0, 0,
                         2,   0,   1, 0, 1, 0, 1, 0, 0, 0, 0,  0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0};
  BitmapImage img;
  // The pixel offset is 14 + 12 + 2 * 3 = 32. The size field in the file header is 0 and the file
  // must still be read. In 0x80 the highest bit is the leftmost pixel.
  ASSERT_EQ(Read(f, img), BmpError::None);
  EXPECT_EQ(img.vecIndex, (std::vector<BYTE>{1, 0}));
  EXPECT_EQ(img.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(img.Pixel(1, 0), 0xFF000000u);
}

TEST(BitmapFile, RunLengthEightAndFour) {
  // 4 by 2, 8 bits: bottom row run of 3 x index 2 then literal {5}; top row literal {1,2,3}.
  std::vector<BYTE> table(256 * 4, 0);
  std::vector<BYTE> rle = {3, 2, 0, 3, 5, 6, 7, 0, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1};
  std::vector<BYTE> extra = table;
  extra.insert(extra.end(), rle.begin(), rle.end());
  BitmapImage img;
  ASSERT_EQ(Read(Headers(4, 2, 8, 1, 0, extra, rle.size()), img), BmpError::None);
  // The literal holds 5, 6, 7, but the run has already filled three of the four columns, so 6 and
  // 7 fall past the row and are dropped. The top row's last pixel is never written and stays 0.
  EXPECT_EQ(img.vecIndex, (std::vector<BYTE>{1, 2, 3, 0, 2, 2, 2, 5}));

  // 4 bits: a run of 4 alternating 0xA, 0xB; then a jump ends the picture.
  std::vector<BYTE> table4(16 * 4, 0);
  std::vector<BYTE> rle4 = {4, 0xAB, 0, 2, 0, 5};
  extra = table4;
  extra.insert(extra.end(), rle4.begin(), rle4.end());
  // The jump moves 0 right and 5 up, beyond the 2 rows. Decoding ends without an end marker and
  // the untouched top row stays 0.
  ASSERT_EQ(Read(Headers(4, 2, 4, 2, 0, extra, rle4.size()), img), BmpError::None);
  EXPECT_EQ(img.vecIndex, (std::vector<BYTE>{0, 0, 0, 0, 0xA, 0xB, 0xA, 0xB}));
}

TEST(BitmapFile, IndexBeyondColourTableShowsBlack) {
  // Two colours declared, pixel uses index 7.
  std::vector<BYTE> extra = {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0, 7, 0, 0, 0};
  BitmapImage img;
  ASSERT_EQ(Read(Headers(1, 1, 8, 0, 2, extra, 4), img), BmpError::None);
  // The index is kept as stored; only the colour lookup falls back to black.
  EXPECT_EQ(img.vecIndex[0], 7);
  EXPECT_EQ(img.Pixel(0, 0), 0xFF000000u);
}

TEST(BitmapFile, DamagedHeadersAreRefused) {
  std::vector<BYTE> good;
  ASSERT_TRUE(WriteBmp(Sample(8), 8, false, good));
  // Each case overwrites one field at byte `at`. The changed signature reads "CL". The last offset
  // lies past the colour table and inside the file, so it fails only because 4 bytes cannot hold 3
  // rows of 8.
  struct Case {
    const char* name;
    std::size_t at;
    int bytes;  // 2 or 4
    DWORD value;
    BmpError expect;
  } cases[] = {
      {"signature", 0, 2, 0x4D42 ^ 0x0101, BmpError::Signature},
      {"header size 41", 14, 4, 41, BmpError::HeaderSize},
      {"header size huge", 14, 4, 0xFFFFFFF0, BmpError::HeaderSize},
      {"width 0", 18, 4, 0, BmpError::Dimensions},
      {"width negative", 18, 4, static_cast<DWORD>(-5), BmpError::Dimensions},
      {"height 0", 22, 4, 0, BmpError::Dimensions},
      {"height most negative", 22, 4, 0x80000000u, BmpError::Dimensions},
      {"width beyond limit", 18, 4, 16385, BmpError::Dimensions},
      {"height beyond limit", 22, 4, 16385, BmpError::Dimensions},
      {"planes 2", 26, 2, 2, BmpError::Planes},
      {"depth 7", 28, 2, 7, BmpError::BitCount},
      {"depth 0", 28, 2, 0, BmpError::BitCount},
      {"compression JPEG", 30, 4, 4, BmpError::Compression},
      {"RLE4 on 8 bits", 30, 4, 2, BmpError::Compression},
      {"bit fields on 8 bits", 30, 4, 3, BmpError::Compression},
      {"colour count 300", 46, 4, 300, BmpError::Palette},
      {"offset 0", 10, 4, 0, BmpError::Offset},
      {"offset inside the colour table", 10, 4, 54 + 100, BmpError::Offset},
      {"offset beyond the file", 10, 4, 0x7FFFFFFF, BmpError::Offset},
      {"pixels cut by a late offset", 10, 4, static_cast<DWORD>(good.size() - 4), BmpError::Truncated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> f = good;
    if (c.bytes == 2)
      Put16(f, c.at, c.value);
    else
      Put32(f, c.at, c.value);
    BitmapImage img;
    // A stale width shows that a refused read also clears what the picture held before.
    img.nWidth = 99;
    EXPECT_EQ(Read(f, img), c.expect);
    EXPECT_EQ(img.nWidth, 0);
    EXPECT_TRUE(img.vecPixel.empty());
  }
}

TEST(BitmapFile, EveryTruncationIsRefused) {
  for (int bits : {4, 24}) {
    std::vector<BYTE> good;
    ASSERT_TRUE(WriteBmp(Sample(bits), bits, true, good));
    // Cuts within the last row's padding count too: a 4-bit row has 3 bytes of pixels and 1 of
    // padding, and losing just that byte must be refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
      BitmapImage img;
      // Which error comes back depends on where the cut falls, so only success is ruled out.
      EXPECT_NE(ReadBmp(good.data(), n, img), BmpError::None) << bits << " bits cut at " << n;
    }
  }
}

TEST(BitmapFile, BadMasksAndRunLengthData) {
  BitmapImage img;
  // The last 4 of the 16 bytes stay zero and serve as the single padded pixel row.
  auto masks = [](DWORD r, DWORD g, DWORD b) {
    std::vector<BYTE> v(16, 0);
    Put32(v, 0, r);
    Put32(v, 4, g);
    Put32(v, 8, b);
    return v;
  };
  // The four cases in turn: an empty blue mask, green sharing bit 11 with red, green with a gap at
  // bit 9, and red lying above the 16 bits of a pixel.
  EXPECT_EQ(Read(Headers(1, 1, 16, 3, 0, masks(0xF800, 0x07E0, 0), 4), img), BmpError::Masks);
  EXPECT_EQ(Read(Headers(1, 1, 16, 3, 0, masks(0xF800, 0x0FE0, 0x1F), 4), img), BmpError::Masks);
  EXPECT_EQ(Read(Headers(1, 1, 16, 3, 0, masks(0xF000, 0x05E0, 0x1F), 4), img), BmpError::Masks);
  EXPECT_EQ(Read(Headers(1, 1, 16, 3, 0, masks(0x1F0000, 0x07E0, 0x1F), 4), img), BmpError::Masks);
  // Both sides are below the refused 16385, but the 20,000,000 pixels together are too many. The
  // answer must be Dimensions although the pixel data is missing as well.
  EXPECT_EQ(Read(Headers(5000, 4000, 1, 0, 0, std::vector<BYTE>(8, 0), 0), img), BmpError::Dimensions);
  // Run-length data is accepted only bottom-up, so the height of -1 is refused.
  EXPECT_EQ(Read(Headers(1, -1, 8, 1, 1, {0, 0, 0, 0, 1, 1}, 2), img), BmpError::Compression);
  // A literal run of 9 pixels with only 2 bytes left.
  EXPECT_EQ(Read(Headers(4, 1, 8, 1, 1, {0, 0, 0, 0, 0, 9, 1, 2}, 4), img), BmpError::RleData);
  // A jump whose two bytes are missing.
  EXPECT_EQ(Read(Headers(4, 1, 8, 1, 1, {0, 0, 0, 0, 0, 2}, 2), img), BmpError::RleData);
}

}  // namespace
