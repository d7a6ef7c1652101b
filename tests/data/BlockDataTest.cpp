// Tests of the block record: its stored layout, the shot-sheet upgrade, its checks and its inherited groups.
#include <gtest/gtest.h>

#include "PaletteTestEnv.h"

namespace {

using BlockDataTest = PaletteEnv;

// The version is written first and also handed to PutBlock, so one argument sets both the file's
// header and the layout of its body.
RecordWriter BlockFile(int version, const StoredEntry& e) {
  RecordWriter w;
  w.Int(version);
  PutBlock(w, version, e);
  return w;
}

TEST_F(BlockDataTest, StoresEighteenFieldsTheNameAndItsExtrasInOrder) {
  cBlockData b;
  b.m_cPaletteKind = 3;  // names nothing: neither checked nor inherited from
  b.m_sPaletteIndex = 1;
  b.m_strName = "wall";
  b.m_cCondMode = 1;
  b.m_cCondLatch = 1;
  b.m_sGraphic = 300;
  b.m_cGraphicKind = GRAPH_OWNBMP;
  b.m_sGraphicRow = -2;
  b.m_cLayer = 3;
  b.m_bHidden = 1;
  b.m_cMark = 2;
  b.m_sMarkIcon = 1000;
  b.m_cHit = BLOCKHIT_DEADLY;
  b.m_cExcludedProbe = 7;
  b.m_cEffect = BLOCKFX_RIGHT;
  b.m_nEffectValue = 70000;
  b.m_cItemKind = 1;
  b.m_sItemIndex = 1;
  b.m_bProtected = 1;
  b.m_sCellX = 5;
  b.m_sCellY = -6;
  b.m_vecInherit = {1, 0, 1};
  StoredEntry want;
  // Pairs of field number and stored value, in file order. Constants such as GRAPH_OWNBMP and
  // BLOCKHIT_DEADLY are spelled as plain numbers (4 and 2), so renumbering one of them fails here
  // instead of silently changing what old files mean. The cell is not among the 18; it follows the
  // name.
  want.fields = {{1, 3},  {2, 1},     {3, 1},  {4, 1},  {5, 300}, {6, 4},      {7, -2}, {8, 3},  {9, 1},
                 {10, 2}, {11, 1000}, {12, 2}, {13, 7}, {14, 5},  {15, 70000}, {16, 1}, {17, 1}, {18, 1}};
  want.name = "wall";
  want.cellX = 5;
  want.cellY = -6;
  want.flags = {1, 0, 1};
  EXPECT_EQ(Saved(b), BlockFile(912, want).Bytes());

  // The body holds 26 bytes of fields between the two counts.
  const std::vector<BYTE> bytes = Saved(b);
  // The version fills bytes 0 to 3, so byte 4 is the low byte of the field count; the fields start
  // at 8 and the string count at 8 + 26 = 34.
  EXPECT_EQ(bytes[4], 18);
  EXPECT_EQ(bytes[8 + 26], 1);  // the string count

  // Saving the loaded block again compares all that is stored at once, without a check for each
  // member.
  cBlockData back;
  ASSERT_EQ(LoadOne(back, BlockFile(912, want)), 1);
  EXPECT_EQ(Saved(back), bytes);
}

TEST_F(BlockDataTest, AnEmptyFlagVectorIsStoredAsCountZeroAndKeepsTheDefaults) {
  cBlockData b;
  b.m_vecInherit.clear();
  const std::vector<BYTE> bytes = Saved(b);
  // Numbers, string count and empty name, cell: the flag count follows.
  const std::size_t flagAt = 4 + 4 + 26 + 4 + 4 + 4;
  // The flag count sits at bytes 46 to 49, so the read below stays inside the file.
  ASSERT_GT(bytes.size(), flagAt + 4);
  EXPECT_EQ(bytes[flagAt], 0);
  cBlockData back;
  // Eleven flags are set beforehand: a load that took the count of 0 literally would leave the
  // vector empty.
  back.m_vecInherit.assign(11, 0);
  ASSERT_EQ(back.LoadFromData(OpenDataBufferRead(bytes, "b")), 1);
  EXPECT_EQ(back.m_vecInherit, std::vector<std::uint8_t>(11, 0));
}

TEST_F(BlockDataTest, ShotCellsOfOldFilesMoveUpByOne) {
  // Only shot graphics from version 218 move, and the result stops at 119: 118 becomes 119, while
  // 119 and 32767 both end there. Version 219 and other graphic kinds keep their number.
  const struct {
    int version, kind, graphic, want;
  } cases[] = {
      {218, GRAPH_SHOT, 5, 6},       {218, GRAPH_SHOT, 118, 119}, {218, GRAPH_SHOT, 119, 119},
      {218, GRAPH_SHOT, 32767, 119}, {219, GRAPH_SHOT, 5, 5},     {218, GRAPH_BLOCK, 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " kind " << c.kind << " graphic " << c.graphic);
    StoredEntry e;
    e.fields = {{5, c.graphic}, {6, c.kind}};
    cBlockData b;
    ASSERT_EQ(LoadOne(b, BlockFile(c.version, e)), 1);
    EXPECT_EQ(b.m_sGraphic, c.want);
  }
}

TEST_F(BlockDataTest, ABlockWithoutAGraphicNeitherCollidesNorIsProtected) {
  // Graphic 0 counts as none, so the load clears the stored hit and protection; 4 is the
  // counterpart that keeps both.
  for (int graphic : {0, 4}) {
    StoredEntry e;
    e.fields = {{5, graphic}, {12, BLOCKHIT_DEADLY}, {18, 1}};
    cBlockData b;
    ASSERT_EQ(LoadOne(b, BlockFile(912, e)), 1);
    EXPECT_EQ(b.m_cHit, graphic ? BLOCKHIT_DEADLY : BLOCKHIT_NONE);
    EXPECT_EQ(b.m_bProtected, graphic ? 1 : 0);
  }
}

TEST_F(BlockDataTest, ItemReferencesPastTheirListAreSwitchedOff) {
  // The lists differ in length so that index 3 tells them apart: it is the last stage item but one
  // past the common ones. A kind that names neither list, such as 5, is left as it is.
  g_CommonPalette.m_vecItem.resize(3);
  m_stage.m_vecItem.resize(4);
  const struct {
    int kind, index, wantKind, wantIndex;
  } cases[] = {
      {PALKIND_STAGE, 4, 0, 0},   {PALKIND_STAGE, 3, 2, 3},  {PALKIND_COMMON, 3, 0, 0},
      {PALKIND_COMMON, -2, 0, 0}, {PALKIND_COMMON, 0, 1, 0}, {5, 9, 5, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << ", " << c.index);
    cBlockData b;
    b.m_cItemKind = static_cast<std::int8_t>(c.kind);
    b.m_sItemIndex = static_cast<std::int16_t>(c.index);
    b.ValidateItemRef();
    EXPECT_EQ(b.m_cItemKind, c.wantKind);
    EXPECT_EQ(b.m_sItemIndex, c.wantIndex);
  }
}

TEST_F(BlockDataTest, TheConditionGroupReplacesTheWholeList) {
  g_CommonPalette.m_vecBlock.resize(3);
  g_CommonPalette.m_vecBlock[1].m_cCondMode = 1;
  g_CommonPalette.m_vecBlock[2].m_vecCond.resize(1);
  g_CommonPalette.m_vecBlock[2].m_vecCond[0].m_nConst = 5;
  // Parent 1 has a mode but no conditions, parent 2 one condition. The child starts with three, so
  // appending to its list or skipping an empty one would show in the size.
  for (int parent : {1, 2}) {
    cBlockData b;
    b.m_vecCond.resize(3);
    b.m_cPaletteKind = PALKIND_COMMON;
    b.m_sPaletteIndex = static_cast<std::int16_t>(parent);
    b.m_vecInherit[1] = 1;
    b.Inherit();
    const cBlockData& p = g_CommonPalette.m_vecBlock[static_cast<std::size_t>(parent)];
    ASSERT_EQ(b.m_vecCond.size(), p.m_vecCond.size());
    EXPECT_EQ(b.m_cCondMode, p.m_cCondMode);
    // Parent 1's list is empty, so there is no first element to read.
    if (!p.m_vecCond.empty()) {
      EXPECT_EQ(b.m_vecCond[0].m_nConst, 5);
    }
  }
}

// A new stored field needs a place in exactly one group of g_BlockInheritTable, and the 18 here
// has to grow with it.
TEST_F(BlockDataTest, TheGroupsShareOutEveryStoredMemberButTheReference) {
  EXPECT_EQ(CopiesPerField<cBlockData>(g_BlockInheritTable, [](cBlockData&) {}), EachFieldOnceButTheReference(18));
}

}  // namespace
