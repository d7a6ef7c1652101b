// The stage's small records: view-margin rules, background layers and strings, by data version.
#include <gtest/gtest.h>

#include <vector>

#include "StageFileWriter.h"
#include "data/RecordList.h"
#include "data/stage/BgLayer.h"
#include "data/stage/StageString.h"
#include "data/stage/ViewMargin.h"
#include "support/RecordWriter.h"

namespace {

// A layer whose stored values all differ from the defaults; the layouts before 61 store the
// int32 7 and 8 in place of the rates, version 61 the int32 9 and 10 in place of the offsets.
StageLayerSpec Distinct() {
  StageLayerSpec l;
  l.show = 0, l.fill = 1, l.color = 33, l.pass = 2;
  l.rateX = 2.5, l.rateY = 3.5, l.autoX = 1, l.autoY = 0;
  l.speedX = 4.25, l.speedY = 5.25, l.offsetX = 6.5, l.offsetY = 7.5;
  l.picture = "bg.bmp";
  return l;
}

// True only when the buffer opens, the record loads and no byte is left over, so a layout that
// reads too few fields fails as well. The writer must begin with the version number.
template <class T>
bool LoadAt(T& record, const RecordWriter& w) {
  DataFilePtr file = OpenDataBufferRead(w.Bytes(), "layer");
  return file && record.Load(*file) && file->Remaining() == 0;
}

// Saves into a fresh buffer and drops the first four bytes, the version, so that records read at
// an older version can be compared by content alone. The check is an EXPECT because ASSERT cannot
// be used in a function that returns a value.
template <class T>
std::vector<std::uint8_t> Body(T& record) {
  DataFilePtr file = OpenDataBufferWrite();
  EXPECT_TRUE(record.Save(*file));
  return std::vector<std::uint8_t>(file->Bytes().begin() + 4, file->Bytes().end());
}

TEST(StagePartsTest, BackgroundLayerOfEveryLayout) {
  struct Case {
    int version;
    int show;
    double rateX, speedX, offsetX;
    int autoX;
  };
  // Defaults fill what a version does not store: shown, rates 0.1, speeds 0, offsets 0.
  const Case cases[] = {
      {60, 1, 0.1, 0, 0, 0},    {61, 1, 2.5, 0, 0, 1},       {62, 0, 2.5, 0, 6.5, 1},
      {875, 0, 2.5, 0, 6.5, 1}, {876, 0, 2.5, 4.25, 6.5, 1}, {912, 0, 2.5, 4.25, 6.5, 1},
  };
  // Neighbouring rows pin the version at which a field starts: show and offset change between 61
  // and 62, speed between 875 and 876. At 61 the stored 9 and 10 are read past, and the offset
  // stays 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    RecordWriter w;
    w.Int(c.version);
    PutLayer(w, c.version, Distinct());
    // A new layer for each version, so nothing loaded by the previous row can pass for a default.
    cBackgroundData layer;
    ASSERT_TRUE(LoadAt(layer, w));
    EXPECT_EQ(layer.m_bShow, c.show);
    EXPECT_EQ(layer.m_bFill, 1);
    EXPECT_EQ(layer.m_nFillColor, 33);
    EXPECT_EQ(layer.m_nPass, 2);
    EXPECT_EQ(layer.m_dScrollRateX, c.rateX);
    EXPECT_EQ(layer.m_dAutoSpeedX, c.speedX);
    EXPECT_EQ(layer.m_dOffsetX, c.offsetX);
    EXPECT_EQ(layer.m_bAutoScrollX, c.autoX);
    EXPECT_EQ(layer.m_strPicture, "bg.bmp");
  }
  // The 912 body is written exactly as read.
  RecordWriter w;
  w.Int(912);
  PutLayer(w, 912, Distinct());
  cBackgroundData layer;
  ASSERT_TRUE(LoadAt(layer, w));
  // Comparing bytes also covers the Y members, which the table above leaves out.
  EXPECT_EQ(Body(layer), std::vector<std::uint8_t>(w.Bytes().begin() + 4, w.Bytes().end()));
}

TEST(StagePartsTest, BackgroundLayerDefaults) {
  cBackgroundData layer;
  EXPECT_EQ(layer.m_bShow, 1);
  EXPECT_EQ(layer.m_bFill, 0);
  EXPECT_EQ(layer.m_nFillColor, 16);
  EXPECT_EQ(layer.m_dScrollRateX, 0.1);
  EXPECT_EQ(layer.m_dScrollRateY, 0.1);
  EXPECT_EQ(layer.m_dAutoSpeedY, 0.0);
  EXPECT_TRUE(layer.m_strPicture.empty());

  // Assigning three layers over five leaves exactly the three.
  std::vector<cBackgroundData> five(5), three(3);
  // Marks the last element, so the check covers the copied contents as well as the size.
  three[2].m_nPass = 9;
  five = three;
  ASSERT_EQ(five.size(), 3u);
  EXPECT_EQ(five[2].m_nPass, 9);
}

TEST(StagePartsTest, ViewMarginBefore125KeepsTheLaterSwitches) {
  cViewMargin rule;
  rule.Set(0, 1, 1, 1, 0, 0, 0, 0);
  RecordWriter old;
  // Only one switch is stored here, the 1 before the margins 2, 3, 4, 5. It turns left from 0 to
  // 1, while the other three keep the 1 given by Set.
  old.Int(124).Int(5).Int(1).Int(2).Int(3).Int(4).Int(5).Int(0);
  ASSERT_TRUE(LoadAt(rule, old));
  EXPECT_EQ(rule.m_bLeft, 1);
  EXPECT_EQ(rule.m_bRight, 1);
  EXPECT_EQ(rule.m_bTop, 1);
  EXPECT_EQ(rule.m_bBottom, 1);
  EXPECT_EQ(rule.m_nLeft, 2);
  EXPECT_EQ(rule.m_nBottom, 5);

  RecordWriter now;
  // Four switches 1, 0, 1, 0 now come before the margins 6 to 9. Loading into the same object
  // shows that right and bottom are really overwritten, from 1 to 0.
  now.Int(125).Int(8).Int(1).Int(0).Int(1).Int(0).Int(6).Int(7).Int(8).Int(9).Int(0);
  ASSERT_TRUE(LoadAt(rule, now));
  EXPECT_EQ(rule.m_bRight, 0);
  EXPECT_EQ(rule.m_bTop, 1);
  EXPECT_EQ(rule.m_bBottom, 0);
  EXPECT_EQ(rule.m_nRight, 7);
  EXPECT_EQ(Body(rule), std::vector<std::uint8_t>(now.Bytes().begin() + 4, now.Bytes().end()));

  cViewMargin copy;
  copy = rule;
  EXPECT_EQ(Body(copy), Body(rule));
}

TEST(StagePartsTest, StringListRoundTrip) {
  RecordWriter w;
  w.Int(912).Int(3);
  for (const char* text : {"", "one", "\x82\xa0"}) w.Int(0).Int(1).Str(text);
  DataFilePtr file = OpenDataBufferRead(w.Bytes(), "strings");
  // Starts with seven entries to show that loading replaces the list instead of appending to it.
  std::vector<cStringData> list(7);
  ASSERT_TRUE(LoadRecordList(list, *file));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].m_strText, "one");
  EXPECT_EQ(list[2].m_strText, "\x82\xa0");

  DataFilePtr out = OpenDataBufferWrite();
  ASSERT_TRUE(SaveRecordList(list, *out));
  // Unlike Body, this compares the whole buffer, so the version 912 and the count 3 must be
  // written back too.
  EXPECT_EQ(out->Bytes(), w.Bytes());
}

}  // namespace
