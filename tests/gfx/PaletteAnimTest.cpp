// Palette tables faded and rotated, and the 8-bit colour blend table read from its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "GfxMode.h"
#include "gfx/DD.h"
#include "support/ScratchDir.h"
#include "support/WorkDir.h"

namespace {

// Entry i is {i, i + 1, i + 2, i + 3}: every entry tells where it came from.
std::vector<PALETTEENTRY> Numbered() {
  std::vector<PALETTEENTRY> pal(256);
  for (int i = 0; i < 256; ++i) pal[i] = PALETTEENTRY{BYTE(i), BYTE(i + 1), BYTE(i + 2), BYTE(i + 3)};
  return pal;
}
std::vector<int> Origins(const std::vector<PALETTEENTRY>& pal) {
  std::vector<int> out;
  for (const PALETTEENTRY& e : pal) out.push_back(e.peRed);
  return out;
}

TEST(FadePalette, MixesTheGivenEntriesWithTheColour) {
  const std::vector<PALETTEENTRY> src = Numbered();
  std::vector<PALETTEENTRY> out(256, PALETTEENTRY{9, 9, 9, 9});
  // Level 256 copies the colours and marks the entries reserved.
  DDFadePalette(out.data(), 0, 255, 256, 1, 2, 3, src.data());
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(out[i].peRed, src[i].peRed) << i;
    EXPECT_EQ(out[i].peBlue, src[i].peBlue) << i;
    EXPECT_EQ(out[i].peFlags, PC_RESERVED) << i;
  }
  // (source x level + colour x (256 - level)) >> 8, only inside the range.
  std::vector<PALETTEENTRY> mix(256, PALETTEENTRY{9, 9, 9, 9});
  std::vector<PALETTEENTRY> from(256, PALETTEENTRY{200, 100, 0, 0});
  DDFadePalette(mix.data(), 5, 6, 64, 0, 40, 255, from.data());
  for (int i : {5, 6}) {
    EXPECT_EQ(mix[i].peRed, 50) << i;
    EXPECT_EQ(mix[i].peGreen, 55) << i;  // (6400 + 7680) >> 8
    EXPECT_EQ(mix[i].peBlue, 191) << i;
  }
  EXPECT_EQ(mix[4].peRed, 9);
  EXPECT_EQ(mix[7].peRed, 9);
  // An empty range (first = last + 1) changes nothing; one beyond the table stops at its ends.
  std::vector<PALETTEENTRY> same(256, PALETTEENTRY{9, 9, 9, 9});
  DDFadePalette(same.data(), 100, 99, 0, 0, 0, 0, src.data());
  EXPECT_TRUE(std::all_of(same.begin(), same.end(), [](const PALETTEENTRY& e) { return e.peRed == 9; }));
  DDFadePalette(same.data(), -50, 400, 0, 7, 7, 7, src.data());
  EXPECT_TRUE(std::all_of(same.begin(), same.end(), [](const PALETTEENTRY& e) { return e.peRed == 7; }));
  // Source and target may be one table.
  std::vector<PALETTEENTRY> one = Numbered();
  DDFadePalette(one.data(), 0, 255, 128, 0, 0, 0, one.data());
  EXPECT_EQ(one[200].peRed, 100);
}

TEST(CyclePalette, RotatesTheRangeAfterCopyingTheSource) {
  GfxModeScope scope(Mode("DD8Full"));
  ASSERT_TRUE(scope.Ok());
  // Toward lower indices by 32 in one table: entry 48 to 16, entries 16 and 17 to 176 and 177.
  std::vector<PALETTEENTRY> pal = Numbered();
  DDCyclePalette(pal.data(), 16, 207, 32, 1, pal.data());
  std::vector<int> o = Origins(pal);
  EXPECT_EQ(o[16], 48);
  EXPECT_EQ(o[175], 207);
  EXPECT_EQ(o[176], 16);
  EXPECT_EQ(o[177], 17);
  EXPECT_EQ(o[207], 47);
  EXPECT_EQ(o[15], 15);
  EXPECT_EQ(o[208], 208);
  EXPECT_EQ(pal[176].peFlags, 19);  // whole entries move
  // Toward higher indices into another table, which first gets all 256 source entries.
  const std::vector<PALETTEENTRY> src = Numbered();
  std::vector<PALETTEENTRY> out(256, PALETTEENTRY{});
  DDCyclePalette(out.data(), 208, 211, 1, 0, src.data());
  o = Origins(out);
  EXPECT_EQ((std::vector<int>(o.begin() + 206, o.begin() + 214)),
            (std::vector<int>{206, 207, 211, 208, 209, 210, 212, 213}));
  EXPECT_EQ(o[0], 0);
  EXPECT_EQ(o[255], 255);
}

TEST(CyclePalette, BadRangesAndCountsStayInsideTheRange) {
  GfxModeScope scope(Mode("DD8Full"));
  ASSERT_TRUE(scope.Ok());
  struct Case {
    int nFirst, nLast, nCount, nDir;
    std::vector<int> expect16to20;  // origins of entries 16..20 afterwards
  };
  const Case cases[] = {
      {16, 19, 5, 1, {17, 18, 19, 16, 20}},  // a count past the range turns by what is left
      {16, 19, 4, 0, {16, 17, 18, 19, 20}},  // whole turns
      {16, 19, 0, 0, {16, 17, 18, 19, 20}},  {16, 19, -3, 1, {16, 17, 18, 19, 20}},
      {16, 19, 1, 2, {16, 17, 18, 19, 20}},  // no such direction
      {19, 16, 1, 1, {16, 17, 18, 19, 20}},  // first after last
      {-4, 19, 1, 1, {16, 17, 18, 19, 20}},  // outside the table
      {16, 256, 1, 0, {16, 17, 18, 19, 20}},
  };
  const std::vector<PALETTEENTRY> src = Numbered();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nFirst << ".." << c.nLast << " by " << c.nCount << " dir " << c.nDir);
    std::vector<PALETTEENTRY> pal(256, PALETTEENTRY{});
    DDCyclePalette(pal.data(), c.nFirst, c.nLast, c.nCount, c.nDir, src.data());
    const std::vector<int> o = Origins(pal);
    EXPECT_EQ(std::vector<int>(o.begin() + 16, o.begin() + 21), c.expect16to20);
    EXPECT_EQ(o[0], 0);
    EXPECT_EQ(o[255], 255);
  }
}

// The rotation acts at 8, 16 and 32 bits on both back ends; at 24 bits it does nothing at all.
TEST(CyclePalette, Depths) {
  std::vector<GfxMode> modes = AllModes();
  modes.push_back(GfxMode{"DD24Full", 0, 24, 0});
  for (const GfxMode& m : modes) {
    SCOPED_TRACE(m.name);
    GfxModeScope scope(m);
    ASSERT_TRUE(scope.Ok());
    const std::vector<PALETTEENTRY> src = Numbered();
    std::vector<PALETTEENTRY> pal(256, PALETTEENTRY{});
    DDCyclePalette(pal.data(), 16, 207, 32, 1, src.data());
    EXPECT_EQ(pal[16].peRed, m.nBpp == 24 ? 0 : 48);
    EXPECT_EQ(pal[3].peRed, m.nBpp == 24 ? 0 : 3);
  }
}

// The palette block of a picture (rows 8 to 23, 16 entries a row) read per mode: entry 0 from a
// pixel with no alpha, entry 17 (column 1 of row 9) from an opaque one.
TEST(PaletteFromPicture, BlockPixelsPerMode) {
  struct Case {
    const char* mode;
    DWORD clear, opaque;
    PALETTEENTRY entry0, entry17;  // {9, 9, 9, 9} where the entry is kept
  };
  const PALETTEENTRY kept{9, 9, 9, 9};
  const Case cases[] = {
      {"D3D32Window", 0x00123456, 0x80102030, kept, {0x10, 0x20, 0x30, 0x80}},
      {"D3D16Full", 0x7FFF, 0x8000u | 31u << 10 | 16u << 5 | 1u, kept, {255, 131, 8, 9}},
      {"DD16Full", 0, 16u << 11 | 40u << 5 | 3u, {0, 0, 0, 9}, {16, 40, 3, 9}},
      {"DD32Full", 0x00123456, 0x80102030, {0x12, 0x34, 0x56, 0}, {0x10, 0x20, 0x30, 0x80}},
      {"DD8Full", 0, 7, kept, kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    GfxModeScope scope(Mode(c.mode));
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA pic;
    ASSERT_TRUE(DDCreateSurface(&pic, 16, 24, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    SoftSurface* s = pic.lpDT ? pic.lpDT->lpSurface : pic.lpDDS->lpSurface;
    s->SetPixel(0, 8, c.clear);
    s->SetPixel(1, 9, c.opaque);
    std::vector<PALETTEENTRY> pal(256, kept);
    EXPECT_EQ(DDSetPalette_UnPal(pal.data(), &pic), 1);
    for (auto [i, e] : {std::pair{0, c.entry0}, std::pair{17, c.entry17}}) {
      EXPECT_EQ(pal[i].peRed, e.peRed) << i;
      EXPECT_EQ(pal[i].peGreen, e.peGreen) << i;
      EXPECT_EQ(pal[i].peBlue, e.peBlue) << i;
      EXPECT_EQ(pal[i].peFlags, e.peFlags) << i;
    }
    DDReleaseSurface(&pic);
  }
  // A picture that cannot be locked leaves the table as it was.
  GfxModeScope scope(Mode("DD32Full"));
  ASSERT_TRUE(scope.Ok());
  DDSURFACEDATA lost;
  ASSERT_TRUE(DDCreateSurface(&lost, 16, 24, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
  lost.lpDDS->lpSurface->MarkLost();
  std::vector<PALETTEENTRY> pal(256, kept);
  EXPECT_EQ(DDSetPalette_UnPal(pal.data(), &lost), 0);
  EXPECT_EQ(pal[17].peRed, 9);
  DDReleaseSurface(&lost);
}

// A table of 65536 bytes whose entry k is (k * 7 + k / 256) mod 256.
std::string TableBytes(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t k = 0; k < n; ++k) bytes[k] = static_cast<char>((k * 7 + k / 256) % 256);
  return bytes;
}

TEST(BlendTable, LoadsAWholeFileOnly) {
  ScopedWorkDir dir;
  GfxModeScope scope(Mode("DD8Full"));
  ASSERT_TRUE(scope.Ok());
  ScratchDir::Write("Bmp/Hbt/hbt00.dat", TableBytes(65536));
  ScratchDir::Write("Bmp/Hbt/hbt01.dat", TableBytes(65535));
  ScratchDir::Write("Bmp/Hbt/HBT02.DAT", TableBytes(65537));
  const std::string whole = TableBytes(65536);
  std::vector<BYTE> table(65536, 0xEE);
  const std::vector<BYTE> untouched = table;
  // A file shorter by one byte, a missing one and one outside the game folder: false and the
  // table as it was.
  for (const char* file : {"bmp\\hbt\\hbt01.dat", "bmp\\hbt\\hbt03.dat", "..\\hbt00.dat"}) {
    EXPECT_FALSE(DDLoadBlendTable(table.data(), file)) << file;
    EXPECT_TRUE(table == untouched) << file;
  }
  // The whole file, found through the game folder's case-insensitive names.
  EXPECT_TRUE(DDLoadBlendTable(table.data(), "bmp\\hbt\\hbt00.dat"));
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), table.begin(), [](char a, BYTE b) { return BYTE(a) == b; }));
  // A longer file gives its first 65536 bytes.
  EXPECT_TRUE(DDLoadBlendTable(BlendTable, "bmp\\hbt\\hbt02.dat"));
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), BlendTable, [](char a, BYTE b) { return BYTE(a) == b; }));
}

TEST(BlendTable, WrittenTablesReadBackWhole) {
  ScopedWorkDir dir;
  GfxModeScope scope(Mode("DD8Full"));
  ASSERT_TRUE(scope.Ok());
  // An old, longer file is replaced whole, under the folder's own spelling.
  ScratchDir::Write("Bmp/Hbt/hbt04.dat", TableBytes(65537) + "tail");
  const std::string forward = TableBytes(65536);
  const std::string bytes(forward.rbegin(), forward.rend());  // differs from the old file's start
  const std::vector<BYTE> written(bytes.begin(), bytes.end());
  ASSERT_TRUE(DDSaveBlendTable(written.data(), "bmp\\hbt\\hbt04.dat"));
  EXPECT_EQ(ScratchDir::Read("Bmp/Hbt/hbt04.dat"), bytes);
  std::vector<BYTE> table(65536, 0xEE);
  ASSERT_TRUE(DDLoadBlendTable(table.data(), "bmp\\hbt\\hbt04.dat"));
  EXPECT_TRUE(table == written);
  // A path out of the game folder or into a missing folder writes nothing.
  for (const char* file : {"..\\hbt05.dat", "bmp\\missing\\hbt05.dat"})
    EXPECT_FALSE(DDSaveBlendTable(written.data(), file)) << file;
  EXPECT_FALSE(std::filesystem::exists("../hbt05.dat"));
  EXPECT_FALSE(std::filesystem::exists("bmp/missing"));
}

TEST(BlendTable, Direct3DReadsNothing) {
  ScopedWorkDir dir;
  GfxModeScope scope(Mode("D3D32Window"));
  ASSERT_TRUE(scope.Ok());
  ScratchDir::Write("bmp/hbt/hbt00.dat", TableBytes(65536));
  std::vector<BYTE> table(65536, 0xEE);
  EXPECT_TRUE(DDLoadBlendTable(table.data(), "bmp\\hbt\\hbt00.dat"));
  EXPECT_TRUE(DDLoadBlendTable(table.data(), "bmp\\hbt\\missing.dat"));
  EXPECT_TRUE(table == std::vector<BYTE>(65536, 0xEE));
}

}  // namespace
