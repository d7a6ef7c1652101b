// Texture pixels made straight from a BMP file a band of rows at a time: the same texels as those
// made from the whole decoded picture, and no texture at all from a file it cannot read whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/pictures/BitmapWrite.h"
#include "gfx/pictures/TexturePixels.h"
#include "gfx/soft/SoftSurface.h"
#include "support/ScratchDir.h"
#include "support/WorkDir.h"

namespace {

// A picture of w x h whose colours repeat every 7 pixels; index 3 (or its colour) is the key.
BitmapImage Picture(int w, int h, int bitCount) {
  BitmapImage img;
  img.nWidth = w;
  img.nHeight = h;
  img.nBitCount = bitCount;
  const int colours = bitCount <= 8 ? 1 << bitCount : 256;
  for (int i = 0; i < colours; ++i) img.vecPalette.push_back(static_cast<DWORD>(i * 0x030507 + 0x102030) & 0xFFFFFF);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const BYTE index = static_cast<BYTE>((x / 7 + y * 3) % colours);
      img.vecIndex.push_back(index);
      img.vecPixel.push_back(0xFF000000u | img.vecPalette[index]);
    }
  if (bitCount > 8) img.vecIndex.clear();
  return img;
}

std::string FileOf(const BitmapImage& img, int bitCount, bool topDown) {
  std::vector<BYTE> bytes;
  EXPECT_TRUE(WriteBmp(img, bitCount, topDown, bytes));
  return std::string(bytes.begin(), bytes.end());
}

std::vector<DWORD> Texels(const SoftSurface& s) {
  std::vector<DWORD> out;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) out.push_back(s.GetPixel(x, y));
  return out;
}

// Every depth and orientation, rows padded (odd width) and more rows than one band holds, under
// a 32-bit and a 16-bit recipe that round the size.
TEST(TexturePixels, ReadFromTheFileAsFromTheDecodedPicture) {
  ScopedWorkDir dir;
  const DWORD keyColour = 0xFF000000u | (3 * 0x030507 + 0x102030);
  const TextureRecipe recipes[] = {{D3DFMT_A8R8G8B8, keyColour, true, false},
                                   {D3DFMT_A1R5G5B5, keyColour, true, true},
                                   {D3DFMT_X8R8G8B8, 0xFF000000u, false, false}};
  for (int bits : {1, 4, 8, 24, 32})
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, top-down " << topDown);
      const std::string bytes = FileOf(Picture(301, 250, bits), bits, topDown);
      ScratchDir::Write("bmp/p.bmp", bytes);
      BitmapImage decoded;
      ASSERT_EQ(ReadBmp(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), decoded), BmpError::None);
      for (const TextureRecipe& recipe : recipes) {
        BitmapImage size;
        const std::unique_ptr<SoftSurface> read = ReadTexturePixels("bmp\\p.bmp", recipe, size);
        ASSERT_TRUE(read);
        const std::unique_ptr<SoftSurface> made = MakeTexturePixels(recipe, decoded);
        EXPECT_EQ(read->Width(), made->Width());
        EXPECT_EQ(read->Height(), made->Height());
        EXPECT_EQ(read->Format(), made->Format());
        EXPECT_TRUE(Texels(*read) == Texels(*made));
        EXPECT_EQ(size.nWidth, 301);
        EXPECT_EQ(size.nHeight, 250);
        EXPECT_EQ(size.vecPalette, decoded.vecPalette);
        EXPECT_TRUE(size.vecPixel.empty() && size.vecIndex.empty()) << "the picture carries no pixels";
      }
    }
}

// Run-length data, a file cut inside its rows or its colour table, another format, a missing
// file: no texture, the file left to the loading thread.
TEST(TexturePixels, NoTextureFromAFileNotReadableARowAtATime) {
  ScopedWorkDir dir;
  const std::string whole = FileOf(Picture(40, 30, 8), 8, false);
  // 4 by 1, 8 bits, run-length: a run of 4 x index 1, end of picture.
  std::string rle = FileOf(Picture(4, 1, 8), 8, false);
  rle.resize(1078);
  rle += std::string("\x04\x01\x00\x01", 4);
  rle[30] = 1;  // compression: 8-bit run-length
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"run-length", rle},
               {"cut in the rows", whole.substr(0, whole.size() - 50)},
               {"cut in the colour table", whole.substr(0, 300)},
               {"PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0')},
               {"empty", ""}};
  const TextureRecipe recipe{D3DFMT_A8R8G8B8, 0xFF000000u, false, false};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir::Write("bmp/p.bmp", c.bytes);
    BitmapImage size;
    EXPECT_FALSE(ReadTexturePixels("bmp\\p.bmp", recipe, size));
  }
  BitmapImage size;
  EXPECT_FALSE(ReadTexturePixels("bmp\\none.bmp", recipe, size));
  // The run-length file is a good picture all the same.
  BitmapImage decoded;
  EXPECT_EQ(ReadBmp(reinterpret_cast<const BYTE*>(rle.data()), rle.size(), decoded), BmpError::None);
}

}  // namespace
