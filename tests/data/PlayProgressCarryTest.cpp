// Carried character status: each of the 25 groups stored and restored on its own, and the switches that stop it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "SaveDataTestEnv.h"
#include "data/stage/StageData.h"

namespace {

using C = cCharaData;

// A definition whose every stored field differs from the defaults, with one flow.
C Source() {
  // Each field gets its own byte value, so a restore that copies the wrong field shows up as a
  // mismatch.
  C chara;
  chara.RegisterFields(912);
  int k = 0;
  // The fill byte rises by one per field: the first field is all 0x20, the second all 0x21, so a
  // two-byte second field would read 0x2121. None of the early values is zero.
  for (const cDataRecord::FieldEntry& f : chara.Fields())
    std::memset(f.member, 0x20 + k++, static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.count));
  // The flow list is set by hand because SameStatus also compares it apart from the registered
  // fields; id 9 marks the flow as this one.
  chara.m_vecFlow.assign(1, cFlow());
  chara.m_vecFlow[0].m_cFlowId = 9;
  return chara;
}

// True when every stored field and the flows of two definitions are equal.
bool SameStatus(C& a, C& b) {
  // The registered entries hold member addresses, so each object must register its own fields
  // before they are read. Using the same version for both makes index i mean the same field in
  // each.
  a.RegisterFields(912);
  b.RegisterFields(912);
  for (std::size_t i = 0; i < a.Fields().size(); ++i) {
    const auto& fa = a.Fields()[i];
    if (std::memcmp(fa.member, b.Fields()[i].member,
                    static_cast<std::size_t>(fa.width) * static_cast<std::size_t>(fa.count)))
      return false;
  }
  // The sizes are compared first, so element 0 is read only when both lists have one. Of the flows
  // themselves only the first one's id is compared, which suffices for the single flow Source
  // makes.
  return a.m_vecFlow.size() == b.m_vecFlow.size() &&
         (a.m_vecFlow.empty() || a.m_vecFlow[0].m_cFlowId == b.m_vecFlow[0].m_cFlowId);
}

class PlayProgressCarryTest : public SaveDataTestEnv {
 protected:
  void SetUp() override {
    SaveDataTestEnv::SetUp();
    // All 25 groups start switched off, for carrying and for clearing alike, so a test carries
    // just the groups it turns on itself.
    g_SystemData.m_vecCarryOver.assign(25, 0);
    g_SystemData.m_vecCarryReset.assign(25, 0);
  }
  // Stores into character slot 0 with recognisable numbers. 41 to 43 are the appear effect values
  // of group 4; the others are 100 plus their group: 111 and 112 come back through
  // GetCarryOverValues, 122 as the time limit, 123 as the lives and 124 as the music.
  static void Store(cSaveData& record, const C& chara) {
    record.StoreCarryOverStatus(0, chara, 111, 112, 41, 42, 43, 122, 123, 124);
  }

  cStageData stage_;  // the stage being set up, which takes the carried time limit and music
};

// Runs a store and a restore once per group with only that group switched on, then compares the
// whole definition, so both a missing field and an extra one fail. The position in the table is
// the group number. The empty entries, 11, 12 and 22 to 24, change nothing in the definition;
// their values are checked separately at the end of the loop.
TEST_F(PlayProgressCarryTest, EachGroupCarriesExactlyItsOwnContent) {
  // What restoring group g changes in a default definition, given the source definition.
  const std::function<void(C&, const C&)> expected[25] = {
      [](C& c, const C& s) {
        c.m_sGraphic = s.m_sGraphic;
        c.m_cGraphicKind = s.m_cGraphicKind;
        c.m_sGraphicRow = s.m_sGraphicRow;
      },
      [](C& c, const C& s) { c.m_sAnimeSet = s.m_sAnimeSet; },
      [](C& c, const C& s) { c.m_cZOrder = s.m_cZOrder; },
      [](C& c, const C& s) { c.m_bTransparent = s.m_bTransparent; },
      [](C& c, const C&) {
        // These three come from the arguments of the store call, not from the source definition,
        // so the expected values are the numbers Store passes.
        c.m_sAppearEffect = 41;
        c.m_cAppearEffectMode = 42;
        c.m_bAppearEffectLoop = 43;
      },
      [](C& c, const C& s) { c.m_bFixedFacing = s.m_bFixedFacing; },
      [](C& c, const C& s) { c.m_cFlying = s.m_cFlying; },
      [](C& c, const C& s) { c.m_cInvincible = s.m_cInvincible; },
      [](C& c, const C& s) { c.m_cEnlarge = s.m_cEnlarge; },
      [](C& c, const C& s) { c.m_bAutoScrollSync = s.m_bAutoScrollSync; },
      [](C& c, const C& s) {
        c.m_cSightShape = s.m_cSightShape;
        c.m_cSightRange = s.m_cSightRange;
      },
      [](C&, const C&) {},
      [](C&, const C&) {},
      [](C& c, const C& s) { c.m_nMaxHp = s.m_nMaxHp; },
      [](C& c, const C& s) { c.m_nMaxSp = s.m_nMaxSp; },
      [](C& c, const C& s) { c.m_cHitRange = s.m_cHitRange; },
      [](C& c, const C& s) { c.m_nBodyPower = s.m_nBodyPower; },
      [](C& c, const C& s) { c.m_cBodyImpact = s.m_cBodyImpact; },
      [](C& c, const C& s) { c.m_nDefence = s.m_nDefence; },
      [](C& c, const C& s) { c.m_cImpactResist = s.m_cImpactResist; },
      [](C& c, const C& s) { c.m_sStopEase = s.m_sStopEase; },
      [](C& c, const C& s) { c.m_vecFlow = s.m_vecFlow; },
      [](C&, const C&) {},
      [](C&, const C&) {},
      [](C&, const C&) {},
  };
  const C source = Source();
  for (int group = 0; group < 25; ++group) {
    SCOPED_TRACE(group);
    // Rebuilding the list switches the previous pass's group off again.
    g_SystemData.m_vecCarryOver.assign(25, 0);
    g_SystemData.m_vecCarryOver[static_cast<std::size_t>(group)] = 1;
    cSaveData record;
    // Starting values that differ from the carried 123, 122 and 124, so an unwanted restore is
    // visible. The stage object is shared by all passes and must be set back each time, while the
    // record is new.
    record.m_nLives = 5;
    stage_.m_nTimeLimit = 200;
    stage_.m_nBgm = 0;
    Store(record, source);
    EXPECT_EQ(record.m_bCarryOver, 1);
    // The store must mark its own group and leave the other 24 marks at 0.
    std::vector<std::int32_t> stored(25, 0);
    stored[static_cast<std::size_t>(group)] = 1;
    EXPECT_EQ(record.m_CarryStored, stored);

    // Both start from the defaults: one is changed by the real restore, the other by the table
    // entry.
    C restored, want;
    record.RestoreCarryOverStatus(0, restored, stage_);
    expected[group](want, source);
    EXPECT_TRUE(SameStatus(restored, want));
    EXPECT_EQ(stage_.m_nTimeLimit, group == 22 ? 122 : 200);
    EXPECT_EQ(record.m_nLives, group == 23 ? 123 : 5);
    EXPECT_EQ(stage_.m_nBgm, group == 24 ? 124 : 0);

    // With -1 beforehand, the checks show that a value whose group was not stored is left
    // untouched rather than set to 0.
    int a = -1, b = -1;
    record.GetCarryOverValues(0, a, b);
    EXPECT_EQ(a, group == 11 ? 111 : -1);
    EXPECT_EQ(b, group == 12 ? 112 : -1);
  }
}

TEST_F(PlayProgressCarryTest, AStoredGraphicOfZeroIsRestoredAsOne) {
  g_SystemData.m_vecCarryOver[0] = 1;
  C source;
  source.m_sGraphic = 0;
  source.m_sGraphicRow = 3;
  cSaveData record;
  Store(record, source);
  C restored;
  // 7 is neither the stored 0 nor the expected 1, so the result proves that the restore wrote the
  // graphic. The row still comes over as stored.
  restored.m_sGraphic = 7;
  record.RestoreCarryOverStatus(0, restored, stage_);
  EXPECT_EQ(restored.m_sGraphic, 1);
  EXPECT_EQ(restored.m_sGraphicRow, 3);
}

// Takes away one of the three conditions at a time. HP (group 13) keeps its switch but loses its
// mark, SP (group 14) keeps its mark but loses its switch, and both stay at their defaults of 10
// and 0.
TEST_F(PlayProgressCarryTest, RestoreNeedsTheSystemSwitchTheStoredMarkAndACarriedPlay) {
  g_SystemData.m_vecCarryOver[13] = 1;
  g_SystemData.m_vecCarryOver[14] = 1;
  C source;
  source.m_nMaxHp = 77;
  source.m_nMaxSp = 88;
  cSaveData record;
  Store(record, source);

  g_SystemData.m_vecCarryOver[14] = 0;  // the project no longer carries SP
  // Only group 13 is set to be cleared, so ClearCarryOverMarks must leave the mark of group 14
  // alone.
  g_SystemData.m_vecCarryReset[13] = 1;
  record.ClearCarryOverMarks();  // a miss drops the carried HP
  EXPECT_EQ(record.m_CarryStored[13], 0);
  EXPECT_EQ(record.m_CarryStored[14], 1);
  C restored;
  record.RestoreCarryOverStatus(0, restored, stage_);
  EXPECT_EQ(restored.m_nMaxHp, 10);
  EXPECT_EQ(restored.m_nMaxSp, 0);

  // SP now has switch and mark again, which leaves the record's own carry flag as the single thing
  // holding it back. Once that flag is set, the 88 stored at the start arrives, so the refused
  // restores did not use it up.
  g_SystemData.m_vecCarryOver[14] = 1;
  record.m_bCarryOver = 0;
  record.RestoreCarryOverStatus(0, restored, stage_);
  EXPECT_EQ(restored.m_nMaxSp, 0);
  record.m_bCarryOver = 1;
  record.RestoreCarryOverStatus(0, restored, stage_);
  EXPECT_EQ(restored.m_nMaxSp, 88);
}

TEST_F(PlayProgressCarryTest, EntriesBeyondTheListAreMadeOnStoreAndSkippedOnRestore) {
  g_SystemData.m_vecCarryOver[13] = 1;
  C source;
  source.m_nMaxHp = 55;
  cSaveData record;
  // Storing to slot 2 of a shorter list grows it to three entries; the ones made on the way keep
  // default values, hence 10 HP in slot 0.
  record.StoreCarryOverStatus(2, source, 0, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(record.m_SaveChara.size(), 3u);
  EXPECT_EQ(record.m_SaveChara[2].m_Chara.m_nMaxHp, 55);
  EXPECT_EQ(record.m_SaveChara[0].m_Chara.m_nMaxHp, 10);
  // A negative slot is ignored and must not change the list's size.
  record.StoreCarryOverStatus(-1, source, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(record.m_SaveChara.size(), 3u);

  C restored;
  // Slots 5 and -1 do not exist, so the definition keeps its default 10 HP; the valid slot 2 then
  // shows that the same object can still take the 55.
  record.RestoreCarryOverStatus(5, restored, stage_);
  record.RestoreCarryOverStatus(-1, restored, stage_);
  EXPECT_EQ(restored.m_nMaxHp, 10);
  record.RestoreCarryOverStatus(2, restored, stage_);
  EXPECT_EQ(restored.m_nMaxHp, 55);
}

// A damaged System.dat may hold fewer than 25 switches: the groups past its end are neither
// stored, restored nor cleared.
TEST_F(PlayProgressCarryTest, GroupsPastAShortSystemListAreNotCarried) {
  g_SystemData.m_vecCarryOver.assign(14, 1);  // groups 0 to 13 only
  g_SystemData.m_vecCarryReset.assign(14, 0);
  C source;
  source.m_nMaxHp = 77;
  source.m_nMaxSp = 88;
  cSaveData record;
  Store(record, source);
  EXPECT_EQ(record.m_CarryStored[13], 1);
  EXPECT_EQ(record.m_CarryStored[14], 0);
  EXPECT_EQ(record.m_CarryStored[24], 0);
  // Every number Store passes is nonzero, so a 0 here means that no value was written for a group
  // past the end of the switches.
  EXPECT_EQ(record.m_SaveChara[0].m_nValue5, 0);

  record.m_CarryStored.assign(25, 1);  // as a file of version 500 or older gives them
  // The list of clearing switches is now shorter still: groups 0 to 2 lose their marks, and from 3
  // on they stay.
  g_SystemData.m_vecCarryReset.assign(3, 1);
  record.ClearCarryOverMarks();
  EXPECT_EQ(record.m_CarryStored,
            std::vector<std::int32_t>({0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  C restored;
  // Group 13 has both a mark and a switch and is restored. Group 14 has a mark but lies past the
  // 14 switches, so SP keeps its default.
  record.RestoreCarryOverStatus(0, restored, stage_);
  EXPECT_EQ(restored.m_nMaxHp, 77);
  EXPECT_EQ(restored.m_nMaxSp, 0);
}

}  // namespace
