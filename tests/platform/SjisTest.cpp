// Shift-JIS <-> UTF-8 conversion.
#include <gtest/gtest.h>

#include "platform/Sjis.h"

TEST(Sjis, ConvertsBothWaysKeepingTheTrailByte5C) {
  // "ソフト\a.bmp": the first character's trail byte is 0x5C.
  const std::string sjis = "\x83\x5C\x83\x74\x83\x67\\a.bmp";
  const std::string utf8 = "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88\\a.bmp";
  EXPECT_EQ(plat::SjisToUtf8(sjis), utf8);
  EXPECT_EQ(plat::Utf8ToSjis(utf8), sjis);
  EXPECT_EQ(plat::SjisToUtf8("plain ascii"), "plain ascii");
}

TEST(Sjis, BadBytesBecomeQuestionMarks) {
  std::string out;
  EXPECT_FALSE(plat::SjisToUtf8Strict("a\x83", out));  // lead byte cut off at the end
  EXPECT_EQ(out, "a?");
  EXPECT_EQ(plat::SjisToUtf8("\xFF"
                             "b"),
            "?b");
  EXPECT_EQ(plat::Utf8ToSjis("\xF0\x9F\x98\x80x"), "?x");  // no Shift-JIS form
  EXPECT_TRUE(plat::SjisToUtf8Strict("\x83\x5C", out));
}

TEST(Sjis, RecognisesUtf8) {
  EXPECT_TRUE(plat::IsValidUtf8("\xE3\x82\xBD"));
  EXPECT_TRUE(plat::IsValidUtf8(""));
  EXPECT_FALSE(plat::IsValidUtf8("\x83\x5C"));
  EXPECT_FALSE(plat::IsValidUtf8("\xE3\x82"));
  EXPECT_FALSE(plat::IsValidUtf8("\xC0\x80"));
}
