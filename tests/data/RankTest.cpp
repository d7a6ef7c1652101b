// Ranking tables and sets: the file layout, places taken by new values, old files, number texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "data/user/StageRanking.h"
#include "shell/Report.h"
#include "support/RecordBytes.h"
#include "support/RecordWriter.h"
#include "support/ScratchDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A table as stored: its sort flag, then each entry (valid, value, name).
struct StoredEntry {
  int valid;
  int value;
  const char* name;
};
// Each group of numbers and each group of strings is preceded by its count: a table is one number
// (the flag), no strings, then its entry count; an entry is two numbers and one string. A table
// carries no version of its own, so callers write the set's header first.
void AppendTable(RecordWriter& w, int highFirst, const std::vector<StoredEntry>& entries) {
  w.Int(1).Int(highFirst).Int(0).Int(static_cast<std::int32_t>(entries.size()));
  for (const StoredEntry& e : entries) w.Int(2).Int(e.valid).Int(e.value).Int(1).Str(e.name);
}

// Fills the first places of a default table and leaves the others invalid. The values must already
// be in rank order, as nothing here sorts them, and there may be at most twenty, as the index is
// not checked.
cRankTable TableOf(int highFirst, const std::vector<int>& values) {
  cRankTable table;
  table.m_bHighFirst = highFirst;
  for (std::size_t i = 0; i < values.size(); ++i) {
    table.m_vecEntry[i].m_bValid = 1;
    table.m_vecEntry[i].m_nValue = values[i];
    table.m_vecEntry[i].m_strName = "n" + std::to_string(i);
  }
  return table;
}

TEST(RankTest, DefaultSetIsFiveEmptyTablesAndItsFileIs2096Bytes) {
  cRankSet set;
  ASSERT_EQ(set.m_vecTable.size(), 5u);
  // Only table 2 ranks the smaller value higher.
  const int order[] = {1, 1, 0, 1, 1};
  RecordWriter expected;
  // Version 912, no numbers and no strings of the set's own, then five tables.
  expected.Int(912).Int(0).Int(0).Int(5);
  for (int t = 0; t < 5; ++t) {
    EXPECT_EQ(set.m_vecTable[t].m_bHighFirst, order[t]);
    ASSERT_EQ(set.m_vecTable[t].m_vecEntry.size(), 20u);
    for (const cRankEntry& e : set.m_vecTable[t].m_vecEntry) EXPECT_EQ(e.m_bValid, 0);
    AppendTable(expected, order[t], std::vector<StoredEntry>(20, StoredEntry{0, 0, ""}));
  }
  const Bytes saved = RecordBytes(set);
  // 16 bytes of set header, then five tables of 16 + 20 * 20 bytes: 16 + 5 * 416 = 2096. An entry
  // with an empty name takes 20 bytes, five 32-bit words.
  EXPECT_EQ(saved.size(), 2096u);
  EXPECT_EQ(saved, expected.Bytes());
}

TEST(RankTest, SetRoundTripsThroughItsFile) {
  ScratchDir dir;
  cRankSet set;
  set.m_vecTable[0].Insert("abc", 500);
  // A two-byte Shift-JIS character, in the low-first table, checks that name bytes above 0x7f come
  // back unchanged.
  set.m_vecTable[2].Insert("\x82\xa0", 1234);
  ASSERT_EQ(set.SaveToFile("Stage.rkg"), 1);
  cRankSet back;
  ASSERT_EQ(back.LoadFromFile("Stage.rkg"), 1);
  // Comparing the saved bytes covers every stored field, empty places included. The two checks
  // below look at the members directly, since a value lost by both objects alike would still give
  // equal bytes.
  EXPECT_EQ(RecordBytes(back), RecordBytes(set));
  EXPECT_EQ(back.m_vecTable[2].m_vecEntry[0].m_strName, "\x82\xa0");
  EXPECT_EQ(back.m_vecTable[2].m_vecEntry[0].m_nValue, 1234);
}

TEST(RankTest, FindRankPlacesEqualValuesBehindAndEmptyPlacesFirst) {
  struct Case {
    int highFirst;
    std::vector<int> values;
    int newValue;
    int place;
  };
  // The new value passes each valid entry that is better or equal and takes the first place after
  // them. For 301 against 500, 300, 300 it passes only the 500, so place 1. For 0 against 0, 200
  // in a low-first table it passes the equal 0, so place 1. With no valid entries even -5 gets
  // place 0.
  const Case cases[] = {
      {1, {500, 300, 300}, 300, 3},  // behind both 300s
      {1, {500, 300, 300}, 301, 1},
      {1, {500, 300, 300}, 600, 0},
      {0, {100, 200}, 150, 1},  // clear time: the smaller time goes above
      {0, {0, 200}, 0, 1},      // a valid 0 counts as a value
      {1, {}, -5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TableOf(c.highFirst, c.values).FindRank(c.newValue), c.place) << c.newValue;
}

TEST(RankTest, InsertKeepsTwentyPlacesAndAFullTableRefusesALowerValue) {
  cRankTable table = TableOf(1, {500, 300, 300});
  // 301 goes to place 1 and both 300s move down one, to places 2 and 3. Place 4 therefore stays
  // invalid.
  table.Insert("new", 301);
  ASSERT_EQ(table.m_vecEntry.size(), 20u);
  EXPECT_EQ(table.m_vecEntry[1].m_strName, "new");
  EXPECT_EQ(table.m_vecEntry[1].m_bValid, 1);
  EXPECT_EQ(table.m_vecEntry[2].m_nValue, 300);
  EXPECT_EQ(table.m_vecEntry[4].m_bValid, 0);

  std::vector<int> full;
  // The values run from 1000 down to 981, so 981 is what the last place holds.
  for (int i = 0; i < 20; ++i) full.push_back(1000 - i);
  cRankTable fullTable = TableOf(1, full);
  const Bytes before = RecordBytes(fullTable);
  // An equal value ranks behind, so 981 would fall past the last of the twenty places; -1 means no
  // place, and Insert must then change nothing.
  EXPECT_EQ(fullTable.FindRank(981), -1);
  fullTable.Insert("late", 981);
  EXPECT_EQ(RecordBytes(fullTable), before);
  fullTable.Insert("top", 2000);
  EXPECT_EQ(fullTable.m_vecEntry.front().m_strName, "top");
  // Inserting at the top pushes 981 out, and the 982 that was second to last is now last.
  EXPECT_EQ(fullTable.m_vecEntry.back().m_nValue, 982);

  cRankTable empty;
  // With no places at all there is nothing to shift or overwrite. Insert has to leave the table
  // empty and not grow it.
  empty.m_vecEntry.clear();
  empty.Insert("x", 1);
  EXPECT_TRUE(empty.m_vecEntry.empty());
}

TEST(RankTest, OldFileOf180WithThreeTablesReadsAsFive) {
  RecordWriter w;
  w.Int(180).Int(0).Int(0).Int(3);
  AppendTable(w, 1, {{1, 70, "a"}});
  AppendTable(w, 1, {});
  // The third stored table is low-first, and its second entry is stored but invalid.
  AppendTable(w, 0, {{1, 5, "c"}, {0, 0, ""}});
  DataFilePtr file = OpenDataBufferRead(w.Bytes(), "old.rkg");
  ASSERT_TRUE(file);
  cRankSet set;
  ASSERT_TRUE(set.Load(*file));
  ASSERT_EQ(set.m_vecTable.size(), 5u);
  EXPECT_EQ(set.m_vecTable[0].m_vecEntry.size(), 20u);  // one stored place widened to twenty
  EXPECT_EQ(set.m_vecTable[0].m_vecEntry[0].m_strName, "a");
  EXPECT_EQ(set.m_vecTable[2].m_vecEntry[0].m_strName, "c");
  // Tables 3 and 4 are not in the file, so their flags come from the defaults.
  EXPECT_EQ(set.m_vecTable[3].m_bHighFirst, 1);
  EXPECT_EQ(set.m_vecTable[4].m_bHighFirst, 1);
  EXPECT_EQ(set.m_vecTable[3].m_vecEntry.size(), 20u);
}

TEST(RankTest, CurrentFileWithTooFewTablesGetsTheMissingOnesInTheirDefaultOrder) {
  RecordWriter w;
  w.Int(912).Int(0).Int(0).Int(2);
  // Both stored flags are 0 although table 1 is high-first by default. Finding 0 there after the
  // read shows that the stored flag wins, while tables 2 to 4 show the default order 0, 1, 1.
  AppendTable(w, 0, {});
  AppendTable(w, 0, {});
  DataFilePtr file = OpenDataBufferRead(w.Bytes(), "short.rkg");
  ASSERT_TRUE(file);
  cRankSet set;
  ASSERT_TRUE(set.Load(*file));
  ASSERT_EQ(set.m_vecTable.size(), 5u);
  EXPECT_EQ(set.m_vecTable[1].m_bHighFirst, 0);  // stored tables keep what they hold
  EXPECT_EQ(set.m_vecTable[2].m_bHighFirst, 0);
  EXPECT_EQ(set.m_vecTable[3].m_bHighFirst, 1);
}

TEST(RankTest, DamagedRankingFileLeavesTheSetAsItWas) {
  ScratchDir dir;
  RecordWriter w;
  w.Int(912).Int(0).Int(0).Int(1);
  AppendTable(w, 1, {{1, 9, "x"}});
  for (std::size_t cut : w.Boundaries()) {
    // The last boundary is the end of the file; cutting there gives the whole, readable file.
    if (cut == w.Bytes().size()) continue;
    RecordWriter part;
    part.Raw(w.Truncated(cut));
    ASSERT_TRUE(part.WriteTo("cut.rkg"));
    cRankSet set;
    // The entry makes the set differ from a default one, so both a reset and a partly applied read
    // would change its bytes.
    set.m_vecTable[0].Insert("keep", 1);
    const Bytes before = RecordBytes(set);
    EXPECT_EQ(set.LoadFromFile("cut.rkg"), 0);
    EXPECT_EQ(RecordBytes(set), before) << cut;
  }
  // An entry count larger than the rest of the file is refused without allocating it.
  RecordWriter huge;
  huge.Int(912).Int(0).Int(0).Int(1).Int(1).Int(1).Int(0).Int(0x7fffffff);
  ASSERT_TRUE(huge.WriteTo("huge.rkg"));
  cRankSet set;
  EXPECT_EQ(set.LoadFromFile("huge.rkg"), 0);
}

TEST(RankTest, IntToText) {
  struct Case {
    int value, width, zeroPad, plus;
    const char* text;
  };
  // The width is a minimum for the digits alone: the sign is extra and stands before the padding,
  // so -7 at width 3 gives "-007" or "-  7". Longer numbers are not cut, as 1234 at width 2 shows.
  // The plus flag also marks 0. The smallest int is written as a subtraction because 2147483648
  // does not fit an int, and its magnitude cannot be had by negating it as an int.
  const Case cases[] = {
      {7, 3, 1, 0, "007"},   {7, 3, 0, 0, "  7"}, {-7, 3, 1, 0, "-007"},
      {-7, 3, 0, 0, "-  7"}, {0, 3, 0, 0, "  0"}, {1234, 2, 1, 0, "1234"},
      {5, 0, 1, 1, "+5"},    {0, 2, 1, 1, "+00"}, {-2147483647 - 1, 0, 1, 0, "-2147483648"},
      {98, 2, 1, 0, "98"},
  };
  for (const Case& c : cases) {
    // Old text in the output shows that the call replaces it and does not append.
    std::string out = "old";
    IntToText(out, c.value, c.width, c.zeroPad, c.plus);
    EXPECT_EQ(out, c.text) << c.value << " " << c.width;
  }
}

// A table stored with no places, or fewer than twenty, still ranks twenty values once read.
TEST(RankTest, EveryTableReadHasTwentyPlaces) {
  RecordWriter w;
  w.Int(912).Int(0).Int(0).Int(2);
  AppendTable(w, 1, {});
  // Five entries more than a table has places for; the read keeps twenty.
  std::vector<StoredEntry> many(25, StoredEntry{1, 9, "m"});
  AppendTable(w, 1, many);
  DataFilePtr file = OpenDataBufferRead(w.Bytes(), "places.rkg");
  ASSERT_TRUE(file);
  cRankSet set;
  ASSERT_TRUE(set.Load(*file));
  for (const cRankTable& table : set.m_vecTable) EXPECT_EQ(table.m_vecEntry.size(), 20u);
  // A table left with no places would drop this value silently, as Insert does for an emptied
  // table.
  set.m_vecTable[0].Insert("first", 5);
  EXPECT_EQ(set.m_vecTable[0].m_vecEntry[0].m_strName, "first");
}

TEST(RankTest, TimesAndDigitCounts) {
  const struct {
    int hundredths;
    const char* text;
  } times[] = {{599999, "99:59.99"}, {6000, "01:00.00"}, {5, "00:00.05"}, {0, "00:00.00"}, {-30, "00:00.00"}};
  for (const auto& t : times) {
    std::string out = "old";
    FormatTime(out, t.hundredths);
    EXPECT_EQ(out, t.text) << t.hundredths;
  }
  const struct {
    int value, digits;
  } counts[] = {{0, 1}, {9, 1}, {10, 2}, {2147483647, 10}, {-2147483647 - 1, 10}, {-15, 2}};
  for (const auto& c : counts) EXPECT_EQ(CountDigits(c.value), c.digits) << c.value;
}

TEST(RankTest, RankingFileNamesPerPlayMode) {
  const struct {
    int mode;
    const char* stage;
    int flag;
    int made;
    const char* name;
  } cases[] = {
      {PLAYMODE_STORY, "data\\stg4\\World01.", 1, 1, "user_data\\story\\World01_c005_2.rkg"},
      {PLAYMODE_STORY, "data\\stg4\\World01.", 0, 1, "user_data\\story\\World01.rkg"},
      {PLAYMODE_CHALLENGE, "data\\stg4\\Stage1.stg4_912", 1, 1, "user_data\\challenge\\Stage1.rkg"},
      {PLAYMODE_FREE, "Stage1.stg4", 0, 1, "user_data\\free\\Stage1.rkg"},
      {PLAYMODE_REPLAY, "Stage1.stg4", 0, 0, ""},
      {PLAYMODE_FREE, "", 0, 0, ""},
      {7, "Stage1.stg4", 0, 0, ""},
  };
  // The calls pass 5 and 2 as the last two numbers, which appear as "_c005_2" only in story mode
  // with the flag set; challenge mode ignores the flag. The folder and everything from the dot on
  // are taken off the stage path. A replay, an empty stage or an unknown mode returns 0 and clears
  // the output.
  for (const auto& c : cases) {
    std::string out = "old";
    EXPECT_EQ(MakeRankFileName(out, c.mode, c.stage, c.flag, 5, 2), c.made) << c.mode << " " << c.stage;
    EXPECT_EQ(out, c.name) << c.mode << " " << c.stage;
  }
}

// Lines the run log holds now.
long LogLines() {
  const std::string log = ScratchDir::Read("Report_Game.txt");
  return std::count(log.begin(), log.end(), '\n');
}

// A stage's ranking written and read back; a file that cannot be read gives the default tables
// and is left as it is, with one line in the run log. A first play, with no file yet, logs nothing.
TEST(RankTest, StageRankingsReadBackAndBadFilesGiveTheDefaultTables) {
  ScratchDir dir;
  ASSERT_TRUE(ReportOpen("Report_Game.txt"));
  const std::string stage = "data\\stg4\\Stage1.stg4_912";
  const std::string file = "user_data/free/Stage1.rkg";
  cRankSet set;
  // Later checks count from here, so lines written when the log was opened do not matter.
  const long linesAtStart = LogLines();
  EXPECT_EQ(LoadStageRanking(set, PLAYMODE_FREE, stage, 0, 0, 0), 0) << "no folder yet";
  std::filesystem::create_directories("user_data/free");
  EXPECT_EQ(LoadStageRanking(set, PLAYMODE_FREE, stage, 0, 0, 0), 0) << "no file yet";
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written by a read";
  EXPECT_EQ(LogLines(), linesAtStart) << ScratchDir::Read("Report_Game.txt");

  // A folder by the file's name exists but cannot be read as one.
  std::filesystem::create_directory(file);
  EXPECT_EQ(LoadStageRanking(set, PLAYMODE_FREE, stage, 0, 0, 0), 0);
  EXPECT_EQ(LogLines(), linesAtStart + 1) << ScratchDir::Read("Report_Game.txt");
  // The folder has to go before the save, which needs this name for its file.
  std::filesystem::remove(file);
  set.m_vecTable[0].Insert("abc", 700);
  ASSERT_EQ(SaveStageRanking(set, PLAYMODE_FREE, stage, 0, 0, 0), 1);
  cRankSet back;
  ASSERT_EQ(LoadStageRanking(back, PLAYMODE_FREE, stage, 0, 0, 0), 1);
  EXPECT_EQ(RecordBytes(back), RecordBytes(set));

  // A header with a version one above 912.
  const Bytes newer = RecordWriter().Int(913).Int(0).Int(0).Int(5).Bytes();
  // The length 3 keeps the zero byte, at which a plain C string would end. Three bytes are too few
  // for the four-byte version.
  const std::string bad[] = {"", std::string("\x98\x03\x00", 3), "garbage that is no ranking at all",
                             std::string(newer.begin(), newer.end())};
  for (const std::string& content : bad) {
    ScratchDir::Write(file, content);
    const long linesBefore = LogLines();
    cRankSet loaded;
    // Unlike LoadFromFile, which leaves a set as it was on failure, LoadStageRanking must wipe
    // this entry and give the defaults.
    loaded.m_vecTable[1].Insert("keep", 3);
    EXPECT_EQ(LoadStageRanking(loaded, PLAYMODE_FREE, stage, 0, 0, 0), 0) << content.size();
    cRankSet defaults;
    EXPECT_EQ(RecordBytes(loaded), RecordBytes(defaults)) << "the default tables";
    EXPECT_EQ(ScratchDir::Read(file), content) << "the file is left alone";
    EXPECT_EQ(LogLines(), linesBefore + 1) << "one line in the run log";
  }
  EXPECT_EQ(SaveStageRanking(set, PLAYMODE_REPLAY, stage, 0, 0, 0), 0) << "replays keep no rankings";
}

}  // namespace
