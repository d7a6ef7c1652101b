// Tests of the project path and extension tables.
#include <gtest/gtest.h>

#include <string>

#include "data/paths/ProjectPaths.h"

namespace {

TEST(ProjectPathsTest, EveryRowIsFilledAndTheFilesComeInDataDefaultPairs) {
  // ASSERT_NE leaves the test at the first null row, so the std::string construction in the next
  // loop, which is undefined for a null pointer, never sees one.
  for (int row = 0; row < PATH_COUNT; ++row) ASSERT_NE(g_PathTable[row], nullptr) << row;
  // Even rows 6 to 36 hold the data path and the odd row after each its default, so the last pair
  // is 36 and 37.
  for (int row = 6; row <= 36; row += 2) {
    const std::string data = g_PathTable[row], defaults = g_PathTable[row + 1];
    ASSERT_EQ(data.rfind("data\\", 0), 0u) << row;
    ASSERT_EQ(defaults.rfind("default\\", 0), 0u) << row;
    // 5 and 8 are the lengths of the two folder prefixes: "data\System.dat" and
    // "default\System.dat" both leave "System.dat".
    EXPECT_EQ(data.substr(5), defaults.substr(8)) << row;
  }
}

TEST(ProjectPathsTest, RowsTheReadersUse) {
  const struct {
    int row;
    const char* path;
  } rows[] = {
      {PATH_DATA, "data\\"},
      {PATH_DEFAULT, "default\\"},
      {PATH_COMMONPALETTE, "data\\CommonPalette.cplt4"},
      {PATH_WORLDMAP, "data\\WorldMap.dat"},
      {PATH_ANIMESET, "data\\database\\AnimeSet.dat"},
      {PATH_BGM, "data\\database\\Bgm.dat"},
      {PATH_SYSTEM, "data\\System.dat"},
      {PATH_SYSTEM + 1, "default\\System.dat"},
      {PATH_CHALLENGESTAGE, "data\\stg4\\c"},
      {PATH_RANKING + 2, "user_data\\free\\"},
      {PATH_STORYSLOT, "user_data\\story\\Story"},
      {PATH_CHALLENGE, "user_data\\challenge\\Challenge.dat"},
      {PATH_OPTION, "user_data\\Option.dat"},
      {PATH_KEYCONFIG, "user_data\\KeyConfig.dat"},
      {PATH_BOOT, "user_data\\Boot.dat"},
      {PATH_WINDOW, "user_data\\Window.dat"},
  };
  // EXPECT_STREQ compares the characters; a plain EXPECT_EQ would compare the pointers.
  for (const auto& r : rows) EXPECT_STREQ(g_PathTable[r.row], r.path) << r.row;
  EXPECT_STREQ(g_ExtTable[EXT_STG4], "stg4");
  EXPECT_STREQ(g_ExtTable[EXT_RKG], "rkg");
}

}  // namespace
