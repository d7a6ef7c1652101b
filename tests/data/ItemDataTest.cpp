// Tests of the item definition record: its stored layout, the shot-sheet upgrade, its checks and its command group.
#include <gtest/gtest.h>

#include "PaletteTestEnv.h"
#include "data/flows/CmdType.h"

namespace {

using ItemDataTest = PaletteEnv;

// Checks item records by describing their stored form by hand and comparing it with what saving,
// loading and inheriting produce. ItemFile puts a version in front of one entry, and the tests
// compare the result with saved bytes or load it. Loading consults the global sound list and
// inheriting reads the global common palette, so the tests that depend on them fill them first.
RecordWriter ItemFile(int version, const StoredEntry& e) {
  RecordWriter w;
  w.Int(version);
  PutItem(w, version, e);
  return w;
}

TEST_F(ItemDataTest, ThePopupIsStoredBeforeThePickUpMode) {
  cItemData item;
  item.m_strName = "coin";
  item.m_bPopup = 0;
  item.m_cPickUp = ITEMPICKUP_ALWAYS;
  item.m_sValue1 = -7;
  item.m_sPickUpSound = 9;
  item.m_sCellY = 4;
  StoredEntry want;
  want.name = "coin";
  want.cellY = 4;
  want.flags.assign(13, 0);
  // The defaults (graphic kind 2, option 6, enlargement 1), then the members set above.
  want.fields = {{8, GRAPH_ITEM}, {10, 6}, {16, 1}, {5, -7}, {14, 0}, {15, ITEMPICKUP_ALWAYS}, {17, 9}};
  const std::vector<BYTE> bytes = Saved(item);
  EXPECT_EQ(bytes, ItemFile(912, want).Bytes());
  // The version takes bytes 0 to 3, the field count starts at 4 and the fields at 8, which puts
  // the string count at 8 + 24 = 32. A new stored field changes both numbers.
  EXPECT_EQ(bytes[4], 17);
  EXPECT_EQ(bytes[8 + 24], 1);  // the string count after 24 bytes of fields

  cItemData back;
  ASSERT_EQ(LoadOne(back, ItemFile(912, want)), 1);
  EXPECT_EQ(back.m_bPopup, 0);
  EXPECT_EQ(back.m_cPickUp, ITEMPICKUP_ALWAYS);
  EXPECT_EQ(back.m_sValue1, -7);
}

TEST_F(ItemDataTest, LoadingUpgradesShotCellsAndRepairsOutOfRangeValues) {
  // Makes sounds 0 to 29 valid: 29 is kept, while 40 and -1 fall back to 0. Enlargements below 1
  // become 1 in the same load.
  g_Database.m_vecSound.resize(30);
  const struct {
    const char* what;
    int version;
    std::map<int, long long> fields;
    int wantGraphic, wantEnlarge, wantSound;
  } cases[] = {
      {"shot cell of 218", 218, {{8, GRAPH_SHOT}, {7, 7}}, 8, 1, 0},
      {"item cell of 218", 218, {{8, GRAPH_ITEM}, {7, 7}}, 7, 1, 0},
      {"shot cell of 219", 219, {{8, GRAPH_SHOT}, {7, 7}}, 7, 1, 0},
      {"sound past the list", 912, {{17, 40}}, 0, 1, 0},
      {"negative sound", 912, {{17, -1}}, 0, 1, 0},
      {"last sound", 912, {{17, 29}}, 0, 1, 29},
      {"enlargement 0", 912, {{16, 0}}, 0, 1, 0},
      {"enlargement -3", 912, {{16, -3}}, 0, 1, 0},
      {"enlargement 4", 912, {{16, 4}}, 0, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoredEntry e;
    e.fields = c.fields;
    cItemData item;
    ASSERT_EQ(LoadOne(item, ItemFile(c.version, e)), 1);
    EXPECT_EQ(item.m_sGraphic, c.wantGraphic);
    EXPECT_EQ(item.m_cEnlarge, c.wantEnlarge);
    EXPECT_EQ(item.m_sPickUpSound, c.wantSound);
  }
}

TEST_F(ItemDataTest, TheCommandGroupCopiesTheParentsListEvenAnEmptyOne) {
  g_CommonPalette.m_vecItem.resize(3);
  g_CommonPalette.m_vecItem[2].m_vecCmd.resize(2);
  g_CommonPalette.m_vecItem[2].m_vecCmd[1].m_cNumbering = 1;
  g_CommonPalette.m_vecItem[2].m_vecCmd[1].m_cType = ITEMCMD_VANISH;
  for (int parent : {1, 2}) {
    SCOPED_TRACE(parent);
    cItemData item;
    // One command beforehand shows that parent 1, which has none, empties the list instead of
    // being skipped.
    item.m_vecCmd.resize(1);
    item.m_cPaletteKind = PALKIND_COMMON;
    item.m_sPaletteIndex = static_cast<std::int16_t>(parent);
    item.m_vecInherit[12] = 1;
    item.Inherit();
    ASSERT_EQ(item.m_vecCmd.size(), parent == 1 ? 0u : 2u);
    if (parent == 2) {
      EXPECT_EQ(item.m_vecCmd[1].m_cType, ITEMCMD_VANISH);
    }
  }
}

TEST_F(ItemDataTest, TheGroupsShareOutEveryStoredMemberButTheReference) {
  // 17 is also the count the first test finds at byte 4, so a new stored field must be added to a
  // group and to both numbers.
  EXPECT_EQ(CopiesPerField<cItemData>(g_ItemInheritTable, [](cItemData&) {}), EachFieldOnceButTheReference(17));
}

}  // namespace
