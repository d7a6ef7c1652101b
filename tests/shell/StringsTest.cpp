// Shift-JIS string helpers and the path helpers of the data's paths.
#include <gtest/gtest.h>

#include "shell/Paths.h"
#include "shell/Strings.h"
#include "support/ScratchDir.h"

TEST(Strings, CountsShiftJisCharacters) {
  EXPECT_EQ(MbsCharCount("\x82\xA0\x82\xA2\x83\x5C"), 3);  // three double-byte characters
  EXPECT_EQ(MbsCharCount("ab\nc"), 3);
  EXPECT_EQ(MbsCharCount("\x82"), 1);  // a lead byte without trail counts alone
  EXPECT_TRUE(IsMbsLeadPair("\x83\x5C"));
  // 0x0A lies outside the Shift-JIS trail range, so a lead byte before a newline forms no pair.
  EXPECT_FALSE(IsMbsLeadPair("\x83\x0A"));
  // The explicit length keeps the null inside the string. StringGetLength counts up to that null
  // and also cuts the string there, so five bytes become "ab".
  std::string s("ab\0cd", 5);
  EXPECT_EQ(StringGetLength(s), 2);
  EXPECT_EQ(s, "ab");
}

// The count is in characters, not bytes: 3 takes six bytes of the first text, but four of the
// second, where only one character is a pair.
TEST(Strings, LeftTakesWholeCharacters) {
  struct Case {
    const char* text;
    int count;
    const char* want;
  } cases[] = {
      {"\x82\xA0\x82\xA2\x83\x5C\x82\xA4", 3, "\x82\xA0\x82\xA2\x83\x5C"},  // pairs count once
      {"a\x82\xA0"
       "bc",
       3,
       "a\x82\xA0"
       "b"},
      {"ab", 3, "ab"},
      {"ab\x82", 3, "ab\x82"},  // a lead byte at the end stands alone
      {"abc", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MbsLeft(c.text, c.count), c.want) << c.text;
}

TEST(Strings, MidSlicesBytes) {
  struct Case {
    // A negative start uses up part of the count: -2 with 4 covers positions -2 to 1, of which
    // only 0 and 1 exist, giving "ab". A count of -1 runs to the end, and a start at or past the
    // length 6 gives an empty string.
    int start, count;
    const char* want;
  } cases[] = {{-2, 4, "ab"}, {4, 10, "ef"}, {7, 1, ""}, {6, 1, ""}, {1, 0, ""}, {1, -1, "bcdef"}, {2, 2, "cd"}};
  for (const auto& c : cases) EXPECT_EQ(StringMid("abcdef", c.start, c.count), c.want) << c.start << "," << c.count;
}

TEST(Paths, StripDirKeepsTrailByte5C) {
  // The trail byte 0x5C equals a backslash, so a search byte by byte would split the last
  // character of the folder name.
  char path[260] = "data\\\x83\x5C\x83\x74\x83\x67\x83\x5C\\stage.stg4";  // "data\ソフトソ\stage.stg4"
  StripDir(path);
  EXPECT_STREQ(path, "stage.stg4");
  char folderOnly[260] = "data\\\x83\x5C";  // ends in a trail byte 0x5C: no separator to strip past
  StripDir(folderOnly);
  EXPECT_STREQ(folderOnly, "\x83\x5C");
  char plain[260] = "\x83\x5C";
  StripDir(plain);
  EXPECT_STREQ(plain, "\x83\x5C");
}

TEST(Paths, Extensions) {
  char dst[260] = "unchanged";
  EXPECT_EQ(ChangeExt(dst, "data\\stg4\\st1.stg4_912", "stg4"), 1);
  EXPECT_STREQ(dst, "data\\stg4\\st1.stg4");
  // The result 0 means no extension was changed, yet the path is still copied to the destination.
  EXPECT_EQ(ChangeExt(dst, "data\\stg4\\noext", "stg4"), 0);
  EXPECT_STREQ(dst, "data\\stg4\\noext");
  EXPECT_EQ(ChangeExt(dst, "a.b\\noext", "x"), 0);  // a dot in a folder is no extension
  // A null extension takes the dot away too.
  EXPECT_EQ(ChangeExt(dst, "a.bmp", nullptr), 1);
  EXPECT_STREQ(dst, "a");
  char small[8];
  // "a.longextension" needs 16 bytes with its terminator, and the buffer holds 8.
  EXPECT_EQ(ChangeExt(small, "a.b", "longextension"), 0);  // does not fit: refused, no overrun

  char path[260] = "bmp\\x.bmp";
  EXPECT_EQ(RemoveExt(path), 1);
  EXPECT_STREQ(path, "bmp\\x");
  EXPECT_EQ(RemoveExt(path), 0);
  std::string s = "r.rpl4_912";
  EXPECT_EQ(RemoveExtStr(s), 1);
  EXPECT_EQ(s, "r");

  char ext[32];
  EXPECT_EQ(GetExt(ext, "bgm\\Title.OGG"), 1);
  EXPECT_STREQ(ext, "OGG");
  EXPECT_EQ(GetExt(ext, "bgm\\Title"), 0);

  // The number goes in front of the extension, so the copy keeps its file type; a name without an
  // extension is refused.
  EXPECT_EQ(MakeNumberedCopyName(dst, "user_data\\rpl4\\a__2024.rpl4_912", 3), 1);
  EXPECT_STREQ(dst, "user_data\\rpl4\\a__2024 (3).rpl4_912");
  EXPECT_EQ(MakeNumberedCopyName(dst, "noext", 2), 0);
}

TEST(Paths, FindsTheNewestNumberedFile) {
  ScratchDir dir;
  ScratchDir::Write("data/stg4/Stage1.stg4_880", "a");
  ScratchDir::Write("data/stg4/Stage1.stg4_912", "b");
  ScratchDir::Write("data/stg4/Stage2.stg4_100", "c");
  char out[260] = "none";
  // Letter case is ignored in the match, but the result keeps the caller's spelling; 912 wins over
  // 880.
  EXPECT_EQ(FindLastNumberedFile(out, "data\\stg4\\stage1.stg4", "stg4"), 1);
  EXPECT_STREQ(out, "data\\stg4\\stage1.stg4_912");
  // A failed search leaves the earlier result in the buffer.
  EXPECT_EQ(FindLastNumberedFile(out, "data\\stg4\\Stage3.stg4", "stg4"), 0);
  EXPECT_STREQ(out, "data\\stg4\\stage1.stg4_912");
  std::string s;
  // The given extension "x" plays no part: the search puts "stg4" in its place.
  EXPECT_EQ(FindLastNumberedFileStr(s, "data\\stg4\\Stage2.x", "stg4"), 1);
  EXPECT_EQ(s, "data\\stg4\\Stage2.stg4_100");
}

TEST(Paths, RelativeAndFull) {
  ScratchDir dir;
  // The scratch folder is the current folder, which relative paths are measured from.
  std::string p = dir.path() + "/data/a.stg4";
  EXPECT_EQ(MakeRelativePathStr(p), 1);
  EXPECT_EQ(p, "data/a.stg4");
  std::string outside = "/somewhere/else/a.stg4";
  EXPECT_EQ(MakeRelativePathStr(outside), 0);
  EXPECT_EQ(outside, "/somewhere/else/a.stg4");
  char drive[260] = "D:\\games\\a.stg4";
  EXPECT_EQ(MakeRelativePath(drive), 0);
  EXPECT_STREQ(drive, "D:\\games\\a.stg4");
  // A path that is already relative counts as success and keeps its backslashes.
  char rel[260] = "data\\a.stg4";
  EXPECT_EQ(MakeRelativePath(rel), 1);
  EXPECT_STREQ(rel, "data\\a.stg4");
  char full[260] = "Report_Game.txt";
  EXPECT_EQ(MakeFullPath(full), 1);
  EXPECT_EQ(std::string(full), dir.path() + "/Report_Game.txt");
}
