// Stored record lists, placement lists (a close's stop between their elements), int32 lists, record vector assignment.
#include <gtest/gtest.h>

#include <thread>

#include "data/RecordList.h"
#include "shell/Globals.h"
#include "support/RecordWriter.h"
#include "support/SampleRecords.h"

namespace {

// The reader starts at the first byte, so a list written with RecordWriter must begin with its
// version.
DataFilePtr Reader(const RecordWriter& w) { return OpenDataBufferRead(w.Bytes(), "list.dat"); }

cSampleRecord Named(const char* name, std::int32_t value) {
  cSampleRecord r;
  r.m_strName = name;
  r.m_nValue = value;
  return r;
}

TEST(RecordListTest, EmptyListIsItsCountAlone) {
  std::vector<cSampleRecord> list;
  DataFilePtr out = OpenDataBufferWrite();
  ASSERT_TRUE(SaveRecordList(list, *out));
  EXPECT_EQ(out->Bytes(), RecordWriter().Int(912).Int(0).Bytes());

  // A stored count of 0 empties a record list, unlike an int32 list, which keeps its values.
  std::vector<cSampleRecord> held = {Named("a", 1), Named("b", 2)};
  DataFilePtr in = Reader(RecordWriter().Int(912).Int(0));
  ASSERT_TRUE(LoadRecordList(held, *in));
  EXPECT_TRUE(held.empty());
}

TEST(RecordListTest, ReadingReplacesWhatTheListHeld) {
  std::vector<cSampleRecord> stored = {Named("x", 10), Named("y", 20), Named("z", 30)};
  DataFilePtr out = OpenDataBufferWrite();
  ASSERT_TRUE(SaveRecordList(stored, *out));

  // The target is longer than the stored list, so elements that were merely overwritten would
  // leave two old ones at the end.
  std::vector<cSampleRecord> list(5, Named("old", 1));
  DataFilePtr in = OpenDataBufferRead(out->Bytes(), "list.dat");
  ASSERT_TRUE(LoadRecordList(list, *in));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].m_strName, "x");
  EXPECT_EQ(list[2].m_nValue, 30);
  EXPECT_EQ(in->Remaining(), 0u);
}

TEST(RecordListTest, ElementsStartFromThePrototypeAndReadTheirOwnVersion) {
  // Version 100 elements have no m_nAdded: it keeps the prototype's value.
  cSampleRecord prototype;
  prototype.m_nAdded = 8;
  // Version 100 and the count 2 stand once at the front; the elements repeat no version and are
  // read by the list's.
  const RecordWriter file = RecordWriter()
                                .Int(100)
                                .Int(2)
                                .Int(4)
                                .Int(1)
                                .Short(0)
                                .Short(0)
                                .Char(0)
                                .Double(1.0)
                                .Int(1)
                                .Str("p")
                                .Int(4)
                                .Int(2)
                                .Short(0)
                                .Short(0)
                                .Char(0)
                                .Double(2.0)
                                .Int(1)
                                .Str("q");
  std::vector<cSampleRecord> list;
  DataFilePtr in = Reader(file);
  ASSERT_TRUE(LoadRecordList(list, *in, prototype));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].m_nValue, 2);
  // Checked on the second element, because each new element must start from the prototype, not
  // just the first.
  EXPECT_EQ(list[1].m_nAdded, 8);
  EXPECT_EQ(list[1].m_strName, "q");
}

TEST(RecordListTest, PlacementListIgnoresTheWordBeforeEachElement) {
  std::vector<cSampleRecord> stored = {Named("a", 1), Named("b", 2)};
  DataFilePtr out = OpenDataBufferWrite();
  ASSERT_TRUE(SavePlacementList(stored, *out));
  RecordWriter expected;
  expected.Int(912).Int(2);
  for (cSampleRecord& r : stored) {
    DataFilePtr body = OpenDataBufferWrite();
    ASSERT_TRUE(r.Save(*body));
    // A record saved by itself begins with its four-byte version. In a placement list a word,
    // written as 0, stands in that place, so the version is cut off and the rest of the body
    // follows unchanged.
    expected.Int(0).Raw(body->Bytes().data() + 4, body->Bytes().size() - 4);
  }
  EXPECT_EQ(out->Bytes(), expected.Bytes());

  std::vector<std::uint8_t> bytes = out->Bytes();
  // Offset 8 is just past the version and the count, four bytes each. A changed word must not
  // alter what is read.
  bytes[8] = 0x5a;  // the word before the first element
  std::vector<cSampleRecord> list;
  DataFilePtr in = OpenDataBufferRead(bytes, "placed.dat");
  ASSERT_TRUE(LoadPlacementList(list, *in));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].m_strName, "a");
  EXPECT_EQ(list[1].m_nValue, 2);
}

// A placed record that, once the one named "b" is read, has another thread raise the close's
// stop before the list reads on, as a close decided while a large stage is read.
class CloseAfterB : public cSampleRecord {
 public:
  bool Load(cDataFile& file) override {
    if (!cSampleRecord::Load(file)) return false;
    // The join makes sure the stop is raised before Load returns, so the list meets it before the
    // next element on every run. Load itself still succeeds, which leaves the stop as the only
    // reason for the read to fail.
    if (m_strName == "b") std::thread([] { g_bCloseDecided = 1; }).join();
    return true;
  }
};

TEST(RecordListTest, AClosesStopEndsAPlacementListBetweenTwoElementsLeavingItAsItWas) {
  std::vector<CloseAfterB> stored(3);
  stored[0].m_strName = "a";
  stored[1].m_strName = "b";
  stored[2].m_strName = "c";
  DataFilePtr out = OpenDataBufferWrite();
  ASSERT_TRUE(SavePlacementList(stored, *out));
  // A list holding only "c" is saved to learn how many bytes the third element takes.
  std::vector<CloseAfterB> last(1);
  last[0].m_strName = "c";
  DataFilePtr lastOut = OpenDataBufferWrite();
  ASSERT_TRUE(SavePlacementList(last, *lastOut));

  std::vector<CloseAfterB> list(1);
  list[0].m_strName = "keep";
  DataFilePtr in = OpenDataBufferRead(out->Bytes(), "placed.dat");
  const bool read = LoadPlacementList(list, *in);
  // The flag is global and would stop placement lists read by later tests. The exchange reads and
  // clears it in one step, and comes before the first ASSERT that could leave the test.
  const bool raised = g_bCloseDecided.exchange(0) != 0;
  EXPECT_TRUE(raised);
  EXPECT_FALSE(read);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].m_strName, "keep");
  // Stopped right before the third element: its word and body (all of the one-element list but
  // the version and the count) are left unread.
  EXPECT_EQ(in->Remaining(), lastOut->Bytes().size() - 8);
}

TEST(RecordListTest, IntListKeepsItsValuesForCountsOfZeroOrBelow) {
  struct Case {
    std::int32_t count;
    std::vector<std::int32_t> expected;
  };
  for (const Case& c : {Case{0, {4, 5}}, Case{-3, {4, 5}}, Case{2, {-1, 7}}}) {
    SCOPED_TRACE(c.count);
    std::vector<std::int32_t> list = {4, 5};
    // The two values follow the count in each case. For 0 and -3 they must be ignored and the list
    // keeps 4, 5; for 2 they replace it. Neither count makes the read fail.
    DataFilePtr in = Reader(RecordWriter().Int(912).Int(c.count).Int(-1).Int(7));
    ASSERT_TRUE(LoadIntList(list, *in));
    EXPECT_EQ(list, c.expected);
  }
  DataFilePtr out = OpenDataBufferWrite();
  ASSERT_TRUE(SaveIntList({3, -2}, *out));
  EXPECT_EQ(out->Bytes(), RecordWriter().Int(912).Int(2).Int(3).Int(-2).Bytes());
}

TEST(RecordListTest, AFailedReadLeavesTheListUnchanged) {
  std::vector<cSampleRecord> list = {Named("keep", 1)};
  // Two elements promised, the second cut short.
  DataFilePtr in = Reader(RecordWriter().Int(912).Int(2).Int(0).Int(0).Int(0).Int(1));
  // The first element is complete when the second fails, so it must not show up in the list
  // either.
  EXPECT_FALSE(LoadRecordList(list, *in));
  // The failure also stays on the file object, where a caller can find it after the call.
  EXPECT_FALSE(in->Ok());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].m_strName, "keep");
}

TEST(RecordListTest, AssigningThreeToFiveLeavesThreeEqualElements) {
  std::vector<cSampleRecord> source = {Named("a", 1), Named("b", 2), Named("c", 3)};
  std::vector<cSampleRecord> target(5, Named("old", 9));
  // The target already has five elements, so this goes through the record's own assignment for the
  // first three and destroys the other two, where filling an empty vector would use copy
  // construction.
  target = source;
  ASSERT_EQ(target.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    DataFilePtr a = OpenDataBufferWrite(), b = OpenDataBufferWrite();
    ASSERT_TRUE(target[i].Save(*a));
    ASSERT_TRUE(source[i].Save(*b));
    // Saved bytes are compared so that every stored field counts, not only the name and value set
    // above.
    EXPECT_EQ(a->Bytes(), b->Bytes());
  }
}

}  // namespace
