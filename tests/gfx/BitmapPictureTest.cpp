// Picture files found through the path resolver; PNG and JPEG only where allowed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "gfx/pictures/BitmapPicture.h"
#include "gfx/pictures/BitmapWrite.h"
#include "platform/FileFailure.h"
#include "shell/Report.h"
#include "support/ScratchDir.h"
#include "support/WorkDir.h"

namespace {

// These tests make a 2 x 2 picture, encode it as BMP, PNG or JPEG and load the bytes back,
// comparing pixels, size and depth. The tests that go through LoadPictureFile set up a
// ScopedWorkDir first, then write their files by relative path and ask for them with backslashes.
// Damaged inputs are cut or patched from a valid encoding, so one known defect causes each
// refusal. The last test needs no directory, as it hands its bytes straight to DecodePngJpeg.
BitmapImage TwoByTwo() {
  BitmapImage img;
  img.nWidth = img.nHeight = 2;
  img.nBitCount = 24;
  img.vecPixel = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  return img;
}

// Building the string from an iterator range keeps zero bytes, which binary picture data contains;
// a C string would end at the first one.
void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
  ScratchDir::Write(path, std::string(bytes.begin(), bytes.end()));
}

// Saves img through SDL_image as PNG or JPEG and returns the file bytes.
std::vector<BYTE> Encode(const BitmapImage& img, bool png) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.nWidth, img.nHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  // Rows are reached through the pitch, which counts bytes and may exceed width * 4.
  for (int y = 0; y < img.nHeight; ++y)
    for (int x = 0; x < img.nWidth; ++x)
      reinterpret_cast<Uint32*>(static_cast<BYTE*>(s->pixels) + y * s->pitch)[x] = img.Pixel(x, y);
  // The memory stream cannot grow, so the whole encoded picture has to fit into these 65536 bytes.
  std::vector<BYTE> buf(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
  // The 0 after rw keeps the stream open, because its position is read next as the encoded length.
  const int rc = png ? IMG_SavePNG_RW(s, rw, 0) : IMG_SaveJPG_RW(s, rw, 0, 100);
  // A failed save gives an empty vector, which callers check for before using the bytes.
  buf.resize(rc == 0 ? static_cast<std::size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return buf;
}

TEST(BitmapPicture, WindowsPathFindsTheFileWhateverItsCase) {
  ScopedWorkDir dir;
  std::vector<BYTE> bmp;
  ASSERT_TRUE(WriteBmp(TwoByTwo(), 24, false, bmp));
  WriteFile("bmp/chara/hero.bmp", bmp);
  BitmapImage img;
  ASSERT_TRUE(LoadPictureFile("bmp\\Chara\\Hero.BMP", PictureFormats::BmpOnly, img));
  EXPECT_EQ(img.vecPixel, TwoByTwo().vecPixel);
  EXPECT_FALSE(LoadPictureFile("bmp\\Chara\\Missing.bmp", PictureFormats::BmpOnly, img));
  EXPECT_FALSE(LoadPictureFile("", PictureFormats::BmpOnly, img));
  // img still held the 2 x 2 picture from the first load, so a width of 0 shows that failure
  // clears the output.
  EXPECT_EQ(img.nWidth, 0);
}

TEST(BitmapPicture, PngAndJpegOnlyWhereAllowed) {
  ScopedWorkDir dir;
  const std::vector<BYTE> png = Encode(TwoByTwo(), true);
  const std::vector<BYTE> jpg = Encode(TwoByTwo(), false);
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(jpg.empty());
  WriteFile("bmp/a.png", png);
  WriteFile("bmp/b.jpg", jpg);
  BitmapImage img;
  EXPECT_FALSE(LoadPictureFile("bmp\\a.png", PictureFormats::BmpOnly, img));
  ASSERT_TRUE(LoadPictureFile("bmp\\a.png", PictureFormats::BmpPngJpeg, img));
  EXPECT_EQ(img.vecPixel, TwoByTwo().vecPixel);
  ASSERT_TRUE(LoadPictureFile("bmp\\b.jpg", PictureFormats::BmpPngJpeg, img));
  // JPEG is lossy, so only size and depth are compared, not pixels.
  EXPECT_EQ(img.nWidth, 2);
  EXPECT_EQ(img.nBitCount, 32);
}

TEST(BitmapPicture, AFailedLoadLeavesItsReasonInTheRunLog) {
  ScopedWorkDir dir;
  ASSERT_TRUE(ReportOpen((dir.path() + "/Report_Game.txt").c_str()));
  std::vector<BYTE> bmp;
  ASSERT_TRUE(WriteBmp(TwoByTwo(), 24, false, bmp));
  // A BMP file header takes 14 bytes, so 20 bytes end inside the info header.
  const std::vector<BYTE> cutBmp(bmp.begin(), bmp.begin() + 20);
  std::vector<BYTE> cutPng = Encode(TwoByTwo(), true);
  ASSERT_GE(cutPng.size(), 30u);
  // Signature (8), chunk length and type (8) and IHDR data (13) make 29 bytes, so the cut falls
  // inside the IHDR checksum.
  cutPng.resize(30);
  WriteFile("bmp/cut.bmp", cutBmp);
  WriteFile("bmp/cut.png", cutPng);
  BitmapImage probe;
  struct Case {
    const char* file;
    PictureFormats formats;
    std::string reason;
  };
  const Case cases[] = {
      {"bmp\\missing.bmp", PictureFormats::BmpOnly, "cannot be read (" + plat::SystemReason(ENOENT) + ")"},
      {"bmp\\cut.bmp", PictureFormats::BmpOnly, BmpErrorText(ReadBmp(cutBmp.data(), cutBmp.size(), probe))},
      {"bmp\\cut.png", PictureFormats::BmpPngJpeg, "damaged PNG or JPEG picture"},
      {"bmp\\cut.png", PictureFormats::BmpOnly, BmpErrorText(BmpError::Signature)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    BitmapImage img;
    EXPECT_FALSE(LoadPictureFile(c.file, c.formats, img));
    // The closing newline makes the reason match to its end, so a longer message would not pass.
    EXPECT_NE(ScratchDir::Read("Report_Game.txt").find(std::string(c.file) + ": " + c.reason + "\n"),
              std::string::npos);
  }
}

TEST(BitmapPicture, OversizedOrDamagedHeadersAreRefusedBeforeDecoding) {
  std::vector<BYTE> png = Encode(TwoByTwo(), true);
  ASSERT_GE(png.size(), 24u);
  BitmapImage img;
  std::vector<BYTE> huge = png;
  // PNG stores the width big-endian in bytes 16 to 19, so 00 00 00 02 becomes 00 10 00 02, or
  // 1048578.
  huge[16] = 0x00;
  huge[17] = 0x10;  // width 0x00100002
  EXPECT_FALSE(DecodePngJpeg(huge.data(), huge.size(), img));
  std::vector<BYTE> cut(png.begin(), png.begin() + 30);
  EXPECT_FALSE(DecodePngJpeg(cut.data(), cut.size(), img));
  std::vector<BYTE> jpg = Encode(TwoByTwo(), false);
  jpg.resize(6);
  EXPECT_FALSE(DecodePngJpeg(jpg.data(), jpg.size(), img));
  EXPECT_TRUE(img.vecPixel.empty());
}

}  // namespace
