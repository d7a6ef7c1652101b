// The replay record: its stored form, a round trip, damaged lists, recording and play-back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/user/Replay.h"
#include "shell/Input.h"
#include "support/RecordBytes.h"
#include "support/RecordWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ReplayTest, NewRecordIsTheSeedAndFourEmptyLists) {
  cReplay replay;
  RecordWriter expected;
  expected.Int(912).Int(1).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);
  EXPECT_EQ(RecordBytes(replay), expected.Bytes());
}

TEST(ReplayTest, ListsRoundTripWithTheirWidthsAndSetDefaultsEmptiesThem) {
  cReplay replay;
  replay.m_nSeed = 0x12345678;
  replay.m_vecValueA = {1, 0xffff};
  replay.m_vecValueB = {7};
  replay.m_vecRunA = {3, 100000};
  replay.m_vecRunB = {2};
  RecordWriter expected;
  expected.Int(912).Int(1).Int(0x12345678).Int(0);
  expected.Int(2).Short(1).Short(-1).Int(1).Short(7).Int(2).Int(3).Int(100000).Int(1).Int(2);
  const Bytes bytes = RecordBytes(replay);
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
  EXPECT_EQ(back.m_vecRunB, replay.m_vecRunB);
  EXPECT_EQ(back.m_nIndexA, 0);  // play-back starts at the beginning of the new log
  EXPECT_EQ(back.m_nRunPosB, 0);

  back.SetDefaults();
  cReplay fresh;
  EXPECT_EQ(RecordBytes(back), RecordBytes(fresh));
}

TEST(ReplayTest, DamagedListsLeaveTheRecordAsItWas) {
  RecordWriter full;
  full.Int(912).Int(1).Int(99).Int(0).Int(1).Short(4).Int(1).Short(5).Int(1).Int(6).Int(1).Int(7);
  cReplay replay;
  replay.m_nSeed = 11;
  replay.m_vecRunB = {42};
  const Bytes before = RecordBytes(replay);
  for (std::size_t cut : full.Boundaries()) {
    if (cut == full.Bytes().size() || cut < 4) continue;
    DataFilePtr file = OpenDataBufferRead(full.Truncated(cut), "cut");
    ASSERT_TRUE(file);
    EXPECT_FALSE(replay.Load(*file)) << cut;
    EXPECT_EQ(RecordBytes(replay), before) << cut;
  }
  RecordWriter huge;
  huge.Int(912).Int(1).Int(1).Int(0).Int(0x40000000);
  DataFilePtr file = OpenDataBufferRead(huge.Bytes(), "huge");
  ASSERT_TRUE(file);
  EXPECT_FALSE(replay.Load(*file));
}

// Lists a play-back could not walk side by side: refused, the record kept.
TEST(ReplayTest, ChannelsWhoseListsDisagreeAreRefused) {
  struct Row {
    const char* name;
    std::vector<std::int32_t> runsA, runsB;
  } rows[] = {
      {"a run list shorter than its values", {}, {1}},
      {"a run list longer than its values", {1, 1}, {1}},
      {"a run of no frames", {1}, {0}},
      {"a negative run", {-3}, {1}},
  };
  for (const Row& r : rows) {
    cReplay written;
    written.m_vecValueA = {1};
    written.m_vecValueB = {2};
    written.m_vecRunA = r.runsA;
    written.m_vecRunB = r.runsB;
    cReplay replay;
    replay.m_nSeed = 11;
    const Bytes before = RecordBytes(replay);
    DataFilePtr file = OpenDataBufferRead(RecordBytes(written), "x.rpl4_912");
    ASSERT_TRUE(file);
    EXPECT_FALSE(replay.Load(*file)) << r.name;
    EXPECT_EQ(RecordBytes(replay), before) << r.name;
  }
}

// Five frames of no input, then three of button 1 alone: one direction run of 8, button runs of
// 5 and 3; played back frame for frame, then the end.
TEST(ReplayTest, RecordedFramesPlayBackInOrderUntilAChannelEnds) {
  cReplay replay;
  cInput input;
  for (int frame = 0; frame < 8; ++frame) {
    input.m_wButton = frame < 5 ? 0 : 1;
    replay.Record(input);
  }
  EXPECT_EQ(replay.m_vecValueA, std::vector<std::uint16_t>{0});
  EXPECT_EQ(replay.m_vecRunA, std::vector<std::int32_t>{8});
  EXPECT_EQ(replay.m_vecValueB, (std::vector<std::uint16_t>{0, 1}));
  EXPECT_EQ(replay.m_vecRunB, (std::vector<std::int32_t>{5, 3}));

  replay.m_nSeed = 77;
  cReplay copy;
  copy = replay;
  ASSERT_FALSE(replay.Play(input));  // this record's cursors move; the copy's start at 0
  copy = replay;
  EXPECT_EQ(copy.m_nSeed, 77);
  std::vector<int> buttons;
  cInput out;
  while (!copy.Play(out) && buttons.size() < 20) buttons.push_back(out.m_wButton + 10 * out.m_wDirection);
  EXPECT_EQ(buttons, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1}));

  // The shorter channel ends it: three button frames against eight direction frames.
  cReplay shorter = replay;
  shorter.m_vecRunB = {2, 1};
  int frames = 0;
  while (!shorter.Play(out) && frames < 20) ++frames;
  EXPECT_EQ(frames, 3);
}

}  // namespace
