// Face names map to installed Japanese fonts; glyphs render into cell-high masks.
#include <gtest/gtest.h>

#include <string>

#include "gfx/FontFace.h"

namespace {

const char* const kGothic = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";         // ＭＳ ゴシック
const char* const kPGothic = "\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";  // ＭＳ Ｐゴシック

int Ink(const GlyphMask& m) {
  int n = 0;
  for (unsigned char c : m.vecCoverage) n += c != 0;
  return n;
}

TEST(FontFace, SystemFacesMapToInstalledJapaneseFonts) {
  const std::string gothic = ResolveFontFile(kGothic);
  const std::string pgothic = ResolveFontFile(kPGothic);
  ASSERT_FALSE(gothic.empty());
  ASSERT_FALSE(pgothic.empty());
  EXPECT_NE(gothic, pgothic);
  // A Latin face without kana falls back to a Japanese font; so does a name nobody has.
  EXPECT_FALSE(ResolveFontFile("Arial").empty());
  EXPECT_EQ(ResolveFontFile("No Such Face 123"), ResolveFontFile(""));
}

TEST(FontFace, CellHeightAndGlyphs) {
  FontFace face;
  ASSERT_TRUE(face.Open(kGothic, 16));
  EXPECT_EQ(face.Height(), 16);
  GlyphMask m;
  ASSERT_TRUE(face.Render("\x82\xA0", 2, false, m));  // あ
  EXPECT_EQ(m.nHeight, 16);
  EXPECT_GT(m.nWidth, 8);
  EXPECT_GT(Ink(m), 10);
  for (unsigned char c : m.vecCoverage) EXPECT_TRUE(c == 0 || c == 255);

  ASSERT_TRUE(face.Render("A", 1, true, m));
  EXPECT_GT(Ink(m), 5);
  // Control codes and an undecodable byte draw nothing.
  ASSERT_TRUE(face.Render("\t", 1, false, m));
  EXPECT_EQ(Ink(m), 0);
  ASSERT_TRUE(face.Render("\xFF", 1, false, m));
  EXPECT_EQ(Ink(m), 0);
}

TEST(FontFace, ProportionalExtentFollowsTheLetters) {
  FontFace face;
  ASSERT_TRUE(face.Open(kPGothic, 16));
  EXPECT_LT(face.Extent("iii", 3), face.Extent("WWW", 3));
  EXPECT_EQ(face.Extent("", 0), 0);
  // A double-byte character counts once, with its own width.
  EXPECT_GT(face.Extent("\x82\xA0", 2), face.Extent("i", 1));
}

TEST(FontFace, ClosedFaceRendersNothing) {
  FontFace face;
  GlyphMask m;
  EXPECT_FALSE(face.Render("A", 1, false, m));
  EXPECT_EQ(face.Extent("A", 1), 0);
}

}  // namespace
