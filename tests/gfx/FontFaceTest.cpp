// Face names map to installed Japanese fonts; glyphs render into cell-high masks.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

#include "gfx/text/FontFace.h"
#include "gfx/text/PreparedFontFaces.h"
#include "support/FontNames.h"

namespace {

// These tests check how a face name becomes a font file, how an opened face turns Shift-JIS bytes
// into a coverage mask, and how faces prepared ahead are handed over. Ink counts the nonzero
// coverage bytes of a mask, and the tests compare that count with a low threshold instead of a
// stored picture, so they hold for whichever suitable font is installed. A face has to be opened
// before it can render or measure. Prepared faces follow a fixed order: prepare, take, then end,
// after which no take succeeds.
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
  // A resolver that gave one fallback for both names would pass the two emptiness checks, so the
  // results must also differ.
  EXPECT_NE(gothic, pgothic);
  // A Latin face without kana falls back to a Japanese font; so does a name nobody has.
  EXPECT_FALSE(ResolveFontFile("Arial").empty());
  EXPECT_EQ(ResolveFontFile("No Such Face 123"), ResolveFontFile(""));
}

// The 122 faces of the system data's font list (Shift-JIS), in list order.
const char* const kSystemFaces[] = {
    "System",
    "Terminal",
    "FixedSys",
    "Roman",
    "Script",
    "Modern",
    "Small Fonts",
    "MS Serif",
    "WST_Czec",
    "WST_Engl",
    "WST_Fren",
    "WST_Germ",
    "WST_Ital",
    "WST_Span",
    "WST_Swed",
    "Courier",
    "MS Sans Serif",
    "Marlett",
    "Arial",
    "Arial CE",
    "Arial CYR",
    "Arial Greek",
    "Arial TUR",
    "Arial Baltic",
    "Courier New",
    "Courier New CE",
    "Courier New CYR",
    "Courier New Greek",
    "Courier New TUR",
    "Courier New Baltic",
    "Lucida Console",
    "Lucida Sans Unicode",
    "Times New Roman",
    "Times New Roman CE",
    "Times New Roman CYR",
    "Times New Roman Greek",
    "Times New Roman TUR",
    "Times New Roman Baltic",
    "Wingdings",
    "Symbol",
    "Verdana",
    "Arial Black",
    "Comic Sans MS",
    "Impact",
    "Georgia",
    "Franklin Gothic Medium",
    "Palatino Linotype",
    "Tahoma",
    "Trebuchet MS",
    "Webdings",
    "Estrangelo Edessa",
    "Gautami",
    "Latha",
    "Mangal",
    "MV Boli",
    "Raavi",
    "Shruti",
    "Tunga",
    "Sylfaen",
    "\x82l\x82r \x83S\x83V\x83"
    "b\x83N",
    "\x82l\x82r \x82o\x83S\x83V\x83"
    "b\x83N",
    "MS UI Gothic",
    "\x82l\x82r \x96\xBE\x92\xA9",
    "\x82l\x82r \x82o\x96\xBE\x92\xA9",
    "Microsoft Sans Serif",
    "Gulim",
    "GulimChe",
    "Dotum",
    "DotumChe",
    "Batang",
    "BatangChe",
    "Gungsuh",
    "GungsuhChe",
    "SimSun",
    "NSimSun",
    "SimSun-PUA",
    "SimHei",
    "MingLiU",
    "PMingLiU",
    "Arial Narrow",
    "Book Antiqua",
    "Bookman Old Style",
    "Century",
    "Century Gothic",
    "Garamond",
    "MS Outlook",
    "HG\xBA\xDE\xBC\xAF\xB8"
    "E",
    "HGP\xBA\xDE\xBC\xAF\xB8"
    "E",
    "HGS\xBA\xDE\xBC\xAF\xB8"
    "E",
    "HG\x8A\xDB\xBA\xDE\xBC\xAF\xB8M-PRO",
    "HG\x91n\x89p\x8Ap\xBA\xDE\xBC\xAF\xB8UB",
    "HGP\x91n\x89p\x8Ap\xBA\xDE\xBC\xAF\xB8UB",
    "HGS\x91n\x89p\x8Ap\xBA\xDE\xBC\xAF\xB8UB",
    "HG\x91n\x89p\x8Ap\xCE\xDF\xAF\xCC\xDF\x91\xCC",
    "HGP\x91n\x89p\x8Ap\xCE\xDF\xAF\xCC\xDF\x91\xCC",
    "HGS\x91n\x89p\x8Ap\xCE\xDF\xAF\xCC\xDF\x91\xCC",
    "HG\x90\xB3\x9E\xB2\x8F\x91\x91\xCC-PRO",
    "InMusicSym",
    "Kartika",
    "Vrinda",
    "\x83\x81\x83"
    "C\x83\x8A\x83I",
    "MT Extra",
    "HG\xBA\xDE\xBC\xAF\xB8M",
    "HGP\xBA\xDE\xBC\xAF\xB8M",
    "HGS\xBA\xDE\xBC\xAF\xB8M",
    "HG\x8Ds\x8F\x91\x91\xCC",
    "HGP\x8Ds\x8F\x91\x91\xCC",
    "HGS\x8Ds\x8F\x91\x91\xCC",
    "HG\x8B\xB3\x89\xC8\x8F\x91\x91\xCC",
    "HGP\x8B\xB3\x89\xC8\x8F\x91\x91\xCC",
    "HGS\x8B\xB3\x89\xC8\x8F\x91\x91\xCC",
    "HG\x96\xBE\x92\xA9"
    "B",
    "HGP\x96\xBE\x92\xA9"
    "B",
    "HGS\x96\xBE\x92\xA9"
    "B",
    "HG\x96\xBE\x92\xA9"
    "E",
    "HGP\x96\xBE\x92\xA9"
    "E",
    "HGS\x96\xBE\x92\xA9"
    "E",
    "HG\x91n\x89p\xCC\xDF\xDA\xBE\xDE\xDD\xBD"
    "EB",
    "HGP\x91n\x89p\xCC\xDF\xDA\xBE\xDE\xDD\xBD"
    "EB",
    "HGS\x91n\x89p\xCC\xDF\xDA\xBE\xDE\xDD\xBD"
    "EB",
    "OCRB",
    "Sydnie",
};

TEST(FontFace, EveryFaceOfTheSystemListDrawsJapanese) {
  // Adjacent literals join, so a comma lost in the table would merge two names without a compile
  // error; the count would then be 121. The deliberate splits after an escape such as \x83 stop a
  // following letter like b from being read as another hex digit.
  ASSERT_EQ(std::size(kSystemFaces), 122u);
  for (const char* face : kSystemFaces) {
    FontFace f;
    // ASSERT leaves the whole test at the first face that fails to open, so the faces after it go
    // untried; the streamed name tells which one it was.
    ASSERT_TRUE(f.Open(face, 16)) << face;
    EXPECT_EQ(f.Height(), 16) << face;
    GlyphMask m;
    // The length is in bytes, so one double-byte character is passed as 2.
    ASSERT_TRUE(f.Render("\x8A\xBF", 2, false, m));  // 漢
    EXPECT_GT(Ink(m), 10) << face;
  }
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
  // With the third argument false the mask is two-level: a pixel is either empty or fully covered,
  // with no grey edge values.
  for (unsigned char c : m.vecCoverage) EXPECT_TRUE(c == 0 || c == 255);

  ASSERT_TRUE(face.Render("A", 1, true, m));
  EXPECT_GT(Ink(m), 5);
  // Control codes and an undecodable byte draw nothing.
  ASSERT_TRUE(face.Render("\t", 1, false, m));
  // The mask still held the letter A before this pair of calls, so a count of 0 also proves that
  // Render clears the old coverage.
  EXPECT_EQ(Ink(m), 0);
  // A byte that cannot be decoded still returns true with a blank mask; false is what a closed
  // face returns.
  ASSERT_TRUE(face.Render("\xFF", 1, false, m));
  EXPECT_EQ(Ink(m), 0);
}

TEST(FontFace, ProportionalExtentFollowsTheLetters) {
  FontFace face;
  ASSERT_TRUE(face.Open(kPGothic, 16));
  // The strict comparison would fail for a fixed-pitch face, where both three-letter strings
  // measure the same.
  EXPECT_LT(face.Extent("iii", 3), face.Extent("WWW", 3));
  EXPECT_EQ(face.Extent("", 0), 0);
  // A double-byte character counts once, with its own width.
  EXPECT_GT(face.Extent("\x82\xA0", 2), face.Extent("i", 1));
}

TEST(FontFace, ClosedFaceRendersNothing) {
  FontFace face;
  GlyphMask m;
  EXPECT_FALSE(face.Render("A", 1, false, m));
  // Zero is also the extent of empty text, so Extent alone cannot tell a closed face from an empty
  // string; Render's result or IsOpen can.
  EXPECT_EQ(face.Extent("A", 1), 0);
}

// Faces opened ahead on their own thread: each one prepared is taken once, by the face name and
// height it was opened for, and draws what a face opened in place draws.
TEST(PreparedFontFaces, EachIsTakenOnceByNameAndHeightAndDrawsAsOneOpenedInPlace) {
  // Equal entries are not merged: listing the same name and height twice yields two faces, which
  // is why two takes succeed below and a third fails.
  PrepareFontFaces({{kGothic, 16}, {kGothic, 16}, {kPGothic, -12}});
  FontFace first, second, none;
  // Nothing waits between preparing and taking, so a take has to succeed even if the other thread
  // has not finished that face.
  EXPECT_TRUE(TakePreparedFontFace(kGothic, 16, first));
  EXPECT_TRUE(TakePreparedFontFace(kGothic, 16, second));
  EXPECT_FALSE(TakePreparedFontFace(kGothic, 16, none)) << "both were taken";
  EXPECT_FALSE(TakePreparedFontFace(kPGothic, 16, none)) << "prepared for another height";
  EXPECT_FALSE(TakePreparedFontFace(kPGothic, 12, none)) << "a cell height is not a character height";
  // The same object went through three refused takes, and none of them may leave it open.
  EXPECT_FALSE(none.IsOpen());
  FontFace inPlace;
  ASSERT_TRUE(inPlace.Open(kGothic, 16));
  for (FontFace* prepared : {&first, &second}) {
    ASSERT_TRUE(prepared->IsOpen());
    EXPECT_EQ(prepared->Height(), inPlace.Height());
    for (bool smooth : {false, true}) {
      GlyphMask got, want;
      ASSERT_TRUE(prepared->Render("\x8A\xBF", 2, smooth, got));  // 漢
      ASSERT_TRUE(inPlace.Render("\x8A\xBF", 2, smooth, want));
      EXPECT_EQ(got.nWidth, want.nWidth);
      // Comparing the vectors checks length as well as every coverage byte, so a prepared face
      // must match exactly, in both smoothing settings.
      EXPECT_EQ(got.vecCoverage, want.vecCoverage);
    }
  }
  // Ended with a face left over: it is closed, and nothing more is handed out.
  EndFontFacePreparation();
  // This name and height were prepared and never taken, so the refusal can only come from the
  // preparation having ended.
  EXPECT_FALSE(TakePreparedFontFace(kPGothic, -12, none));
}

TEST(PreparedFontFaces, AFaceTakesTheOpenedFaceOverAndLeavesTheOtherClosed) {
  FontFace from, to;
  ASSERT_TRUE(from.Open(kGothic, 16));
  // The target starts open with a different face and height, so the move has to replace a live
  // face; a height of 30 afterwards would mean the old one survived.
  ASSERT_TRUE(to.Open(kPGothic, 30));
  to = std::move(from);
  // The moved-from face is inspected on purpose: it must be definitely closed, and at the end it
  // refuses to render just like a face that was never opened.
  EXPECT_FALSE(from.IsOpen());
  ASSERT_TRUE(to.IsOpen());
  EXPECT_EQ(to.Height(), 16);
  GlyphMask m;
  EXPECT_TRUE(to.Render("A", 1, false, m));
  EXPECT_EQ(m.nHeight, 16);
  EXPECT_FALSE(from.Render("A", 1, false, m));
}

}  // namespace
