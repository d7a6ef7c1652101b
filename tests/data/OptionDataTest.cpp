// The option file: defaults of a fresh installation, exact layout, range checks, refused files.
#include <gtest/gtest.h>

#include "data/paths/ProjectPaths.h"
#include "data/user/OptionData.h"
#include "support/RecordWriter.h"
#include "support/ScratchDir.h"

namespace {

// Writes the stored layout by hand, independently of the class under test: the version, a count of
// 4 with the four integers, then a count of 1 with the name. The version is a parameter so that
// older and newer files can be made.
RecordWriter OptionFile(std::int32_t version, int palette, int bgm, int se, int mode, const char* name) {
  RecordWriter w;
  w.Int(version).Int(4).Int(palette).Int(bgm).Int(se).Int(mode).Int(1).Str(name);
  return w;
}

TEST(OptionDataTest, FreshInstallationHasMusicLevelSevenAndNameAaa) {
  ScratchDir dir;
  cOptionData options;
  EXPECT_EQ(options.LoadFromFile(g_PathTable[PATH_OPTION]), 0);  // no file: defaults stay
  EXPECT_EQ(options.m_nPalette, 0);
  EXPECT_EQ(options.m_bBgm, 1);
  EXPECT_EQ(options.m_nSeVolume, 7);
  EXPECT_EQ(options.m_nRankingMode, 0);
  EXPECT_EQ(options.m_strRankingName, "aaa");
}

TEST(OptionDataTest, SavedFileIsFourIntsAndTheNameAndReadsBack) {
  ScratchDir dir;
  ScratchDir::Write("user_data/.keep", "");
  cOptionData options;
  // Every value here differs from its default (0, 1, 7, 0, "aaa"), so a load that left the record
  // untouched could not pass the checks below. Palette 23, volume 10 and mode 3 are also the
  // highest values a load accepts.
  options.m_nPalette = 23;
  options.m_bBgm = 0;
  options.m_nSeVolume = 10;
  options.m_nRankingMode = 3;
  options.m_strRankingName = "\x82\xa0\x82\xa2";  // Shift-JIS stays as bytes
  ASSERT_EQ(options.SaveToFile(g_PathTable[PATH_OPTION]), 1);

  const std::vector<std::uint8_t> expected = OptionFile(912, 23, 0, 10, 3, "\x82\xa0\x82\xa2").Bytes();
  const std::string onDisk = ScratchDir::Read("user_data/Option.dat");
  EXPECT_EQ(std::vector<std::uint8_t>(onDisk.begin(), onDisk.end()), expected);

  cOptionData back;
  ASSERT_EQ(back.LoadFromFile(g_PathTable[PATH_OPTION]), 1);
  EXPECT_EQ(back.m_nPalette, 23);
  EXPECT_EQ(back.m_bBgm, 0);
  EXPECT_EQ(back.m_nSeVolume, 10);
  EXPECT_EQ(back.m_nRankingMode, 3);
  EXPECT_EQ(back.m_strRankingName, "\x82\xa0\x82\xa2");
}

// Loading clamps to the nearest end instead of refusing the file or returning to the default:
// palette to 0..23, volume to 0..10, ranking mode to 0..3. Palette 24 becomes 23 and volume -5
// becomes 0. The load still returns 1.
TEST(OptionDataTest, IndexValuesAreBroughtIntoTheirTables) {
  struct Case {
    int palette, se, mode;
    int wantPalette, wantSe, wantMode;
  };
  const Case cases[] = {
      {24, 11, 4, 23, 10, 3},
      {-1, -5, -2, 0, 0, 0},
      {5, 0, 2, 5, 0, 2},
      {INT32_MIN, INT32_MAX, INT32_MAX, 0, 10, 3},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    ASSERT_TRUE(OptionFile(912, c.palette, 1, c.se, c.mode, "abc").WriteTo("Option.dat"));
    cOptionData options;
    ASSERT_EQ(options.LoadFromFile("Option.dat"), 1);
    EXPECT_EQ(options.m_nPalette, c.wantPalette) << c.palette;
    EXPECT_EQ(options.m_nSeVolume, c.wantSe) << c.se;
    EXPECT_EQ(options.m_nRankingMode, c.wantMode) << c.mode;
  }
}

TEST(OptionDataTest, EmptyNameLoadsAsEmpty) {
  ScratchDir dir;
  // An empty stored name is a value of its own and replaces the default "aaa".
  ASSERT_TRUE(OptionFile(912, 1, 1, 7, 1, "").WriteTo("Option.dat"));
  cOptionData options;
  ASSERT_EQ(options.LoadFromFile("Option.dat"), 1);
  EXPECT_EQ(options.m_strRankingName, "");
  EXPECT_EQ(options.m_nRankingMode, 1);
}

TEST(OptionDataTest, OlderLayoutsReadNewerAndDamagedFilesKeepTheRecord) {
  ScratchDir dir;
  // Every version stores the same five members.
  ASSERT_TRUE(OptionFile(100, 2, 0, 4, 2, "old").WriteTo("Old.dat"));
  // This one record is used for the rest of the test. What it holds after Old.dat is the state
  // that the refused loads must leave behind.
  cOptionData options;
  ASSERT_EQ(options.LoadFromFile("Old.dat"), 1);
  EXPECT_EQ(options.m_nSeVolume, 4);
  EXPECT_EQ(options.m_strRankingName, "old");

  // One version above the 912 that is otherwise current here, with contents that would load if the
  // version were accepted.
  const RecordWriter newer = OptionFile(913, 9, 0, 1, 1, "new");
  ASSERT_TRUE(newer.WriteTo("Newer.dat"));
  const RecordWriter full = OptionFile(912, 9, 0, 1, 1, "cut");
  // Cuts the file after each stored value. The boundary at the full length is skipped because that
  // file is complete and would load.
  for (std::size_t cut : full.Boundaries()) {
    if (cut == full.Bytes().size()) continue;
    RecordWriter part;
    part.Raw(full.Truncated(cut));
    ASSERT_TRUE(part.WriteTo("Cut.dat"));
    EXPECT_EQ(options.LoadFromFile("Cut.dat"), 0) << cut;
  }
  EXPECT_EQ(options.LoadFromFile("Newer.dat"), 0);
  // These are still the values from Old.dat. A reader that filled the members as it went would
  // have left palette 9 or volume 1 from the cut files.
  EXPECT_EQ(options.m_nPalette, 2);
  EXPECT_EQ(options.m_bBgm, 0);
  EXPECT_EQ(options.m_nSeVolume, 4);
  EXPECT_EQ(options.m_nRankingMode, 2);
  EXPECT_EQ(options.m_strRankingName, "old");
}

}  // namespace
