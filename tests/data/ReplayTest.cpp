// The replay record: its stored form, a round trip, damaged lists.
#include <gtest/gtest.h>

#include "data/Replay.h"
#include "support/RecordWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Saved(cReplay& replay) {
  DataFilePtr file = OpenDataBufferWrite();
  EXPECT_TRUE(replay.Save(*file));
  return file->Bytes();
}

TEST(ReplayTest, NewRecordIsTheSeedAndFourEmptyLists) {
  cReplay replay;
  RecordWriter expected;
  expected.Int(912).Int(1).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);
  EXPECT_EQ(Saved(replay), expected.Bytes());
}

TEST(ReplayTest, ListsRoundTripWithTheirWidthsAndSetDefaultsEmptiesThem) {
  cReplay replay;
  replay.m_nSeed = 0x12345678;
  replay.m_vecValueA = {1, 0xffff};
  replay.m_vecValueB = {7};
  replay.m_vecRunA = {3, 100000};
  replay.m_vecRunB = {};
  RecordWriter expected;
  expected.Int(912).Int(1).Int(0x12345678).Int(0);
  expected.Int(2).Short(1).Short(-1).Int(1).Short(7).Int(2).Int(3).Int(100000).Int(0);
  const Bytes bytes = Saved(replay);
  EXPECT_EQ(bytes, expected.Bytes());

  cReplay back;
  back.m_nIndexA = 5;
  back.m_nRunPosB = 9;
  DataFilePtr file = OpenDataBufferRead(bytes, "x.rpl4_912");
  ASSERT_TRUE(file);
  ASSERT_TRUE(back.Load(*file));
  EXPECT_EQ(back.m_nSeed, 0x12345678);
  EXPECT_EQ(back.m_vecValueA, replay.m_vecValueA);
  EXPECT_EQ(back.m_vecValueB, replay.m_vecValueB);
  EXPECT_EQ(back.m_vecRunA, replay.m_vecRunA);
  EXPECT_TRUE(back.m_vecRunB.empty());
  EXPECT_EQ(back.m_nIndexA, 0);  // play-back starts at the beginning of the new log
  EXPECT_EQ(back.m_nRunPosB, 0);

  back.SetDefaults();
  cReplay fresh;
  EXPECT_EQ(Saved(back), Saved(fresh));
}

TEST(ReplayTest, DamagedListsLeaveTheRecordAsItWas) {
  RecordWriter full;
  full.Int(912).Int(1).Int(99).Int(0).Int(1).Short(4).Int(1).Short(5).Int(1).Int(6).Int(1).Int(7);
  cReplay replay;
  replay.m_nSeed = 11;
  replay.m_vecRunB = {42};
  const Bytes before = Saved(replay);
  for (std::size_t cut : full.Boundaries()) {
    if (cut == full.Bytes().size() || cut < 4) continue;
    DataFilePtr file = OpenDataBufferRead(full.Truncated(cut), "cut");
    ASSERT_TRUE(file);
    EXPECT_FALSE(replay.Load(*file)) << cut;
    EXPECT_EQ(Saved(replay), before) << cut;
  }
  RecordWriter huge;
  huge.Int(912).Int(1).Int(1).Int(0).Int(0x40000000);
  DataFilePtr file = OpenDataBufferRead(huge.Bytes(), "huge");
  ASSERT_TRUE(file);
  EXPECT_FALSE(replay.Load(*file));
}

}  // namespace
