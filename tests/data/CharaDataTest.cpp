// Tests of the character definition record: its layout by version, the upgrades of older files, its checks and inheritance.
#include <gtest/gtest.h>

#include "PaletteTestEnv.h"
#include "data/flows/CmdType.h"
#include "data/system/SystemData.h"
#include "shell/Globals.h"

namespace {

using CharaDataTest = PaletteEnv;

// Builds the bytes a saved file should have: the version number, then one record. The version is
// also passed to PutChara, so it must be the same one the header names.
RecordWriter CharaFile(int version, const StoredEntry& e) {
  RecordWriter w;
  w.Int(version);
  PutChara(w, version, e);
  return w;
}

// Turns the flag bytes into the ascending positions of the non-zero ones, so {0, 1, 0, 1} gives
// {1, 3}. A failed comparison then names the flags instead of printing 37 bytes.
std::vector<int> SetFlags(const std::vector<std::uint8_t>& flags) {
  std::vector<int> set;
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) set.push_back(static_cast<int>(i));
  return set;
}

// Compares a saved record byte for byte with a file put together by the test's own writer, so a
// field with a wrong number, width or place shows up.
TEST_F(CharaDataTest, StoresFiftyThreeFieldsAtTheCurrentVersion) {
  cCharaData c;
  c.m_strName = "\x83\x7a";
  c.m_nMaxHp = 70000;
  c.m_cHitRange = 3;
  c.m_nDefence = -4;
  c.m_cActivationMode = 2;
  c.m_nPlaceValue = 12;
  StoredEntry want;
  want.name = "\x83\x7a";
  want.placeValue = 12;
  want.flags.assign(37, 0);
  // The defaults, then the members set above, by field number.
  want.fields = {{13, 0}, {14, 1},  {17, 3}, {21, 1},     {26, 1}, {28, 1},  {31, 1},
                 {35, 1}, {41, 10}, {49, 1}, {39, 70000}, {42, 3}, {46, -4}, {53, 2}};
  const std::vector<BYTE> bytes = Saved(c);
  EXPECT_EQ(bytes, CharaFile(912, want).Bytes());
  // The version takes bytes 0 to 3, so the field count starts at byte 4. With the count ending at
  // byte 7 the fields start at 8, and 82 bytes later, at 90, stands the string count.
  EXPECT_EQ(bytes[4], 53);
  EXPECT_EQ(bytes[8 + 82], 1);  // the string count after 82 bytes of fields
}

// Every member a version gate or an upgrade touches starts away from its upgraded value, so the
// table shows what the upgrade sets rather than what the record held.
struct UpgradeCase {
  int version;
  std::vector<std::uint8_t> flags;  // as stored
  std::map<int, long long> fields;
  std::vector<int> wantFlags;  // the set flags after loading
  // In the same order as the checks at the end of the loop; a value put in the wrong column would
  // test another member.
  int wantDefence, wantHitRange, wantAutoScroll, wantAppearMode, wantTint, wantGraphic;
};

TEST_F(CharaDataTest, OlderFilesAreUpgradedStepByStep) {
  // Builds a flag list of the given length with a single flag set, so its movement can be followed
  // through the insertions. The set position must be below the count.
  auto only = [](std::size_t count, std::size_t set) {
    std::vector<std::uint8_t> f(count, 0);
    f[set] = 1;
    return f;
  };
  const std::map<int, long long> stored = {
      {CF_DEFENCE, 7},   {CF_HITRANGE, 2},       {CF_AUTOSCROLL, 1},           {CF_APPEARMODE, 2},
      {CF_DEATHMODE, 2}, {CF_INVINCIBLETINT, 4}, {CF_GRAPHICKIND, GRAPH_SHOT}, {CF_GRAPHIC, 7}};
  // Before 206 a stored hit range of 2 loads as 3 while a stored 1 stays 1, so that version needs
  // a second set of fields.
  std::map<int, long long> hitRange1 = stored;
  hitRange1[CF_HITRANGE] = 1;
  // For 167, flag 27 moves to 28 when a set flag is inserted at 27. The insertion at 24 makes that
  // 24, 28, 29, and the one at 21 gives 21, 25, 29, 30. Neighbouring versions mark where a step
  // ends: a shot graphic of 7 becomes 8 up to 218 and stays 7 from 219, and the tint is 1 at 284
  // but the stored 4 at 285.
  const UpgradeCase cases[] = {
      // Three groups inserted at 27, 24 and 21; the old flag 27 moves up by three.
      {167, only(36, 27), stored, {21, 25, 29, 30}, 0, 0, 0, 0, 1, 8},
      {195, only(37, 24), stored, {21, 25, 26}, 7, 0, 0, 0, 1, 8},
      // The last flag drops out at each insertion.
      {200, only(37, 36), stored, {21, 25}, 7, 0, 0, 2, 1, 8},
      {205, only(37, 0), stored, {0, 21}, 7, 3, 0, 2, 1, 8},
      {205, only(37, 0), hitRange1, {0, 21}, 7, 1, 0, 2, 1, 8},
      {206, only(37, 0), stored, {0, 21}, 7, 2, 0, 2, 1, 8},
      {210, only(37, 0), stored, {0}, 7, 2, 1, 2, 1, 8},
      {218, {}, stored, {}, 7, 2, 1, 2, 1, 8},
      {219, {}, stored, {}, 7, 2, 1, 2, 1, 7},
      {284, {}, stored, {}, 7, 2, 1, 2, 1, 7},
      {285, {}, stored, {}, 7, 2, 1, 2, 4, 7},
      {912, only(20, 3), stored, {3}, 7, 2, 1, 2, 4, 7},
  };
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(c.version);
    cCharaData chara;
    // These differ from the stored values where possible: at 167 the defence must come out as 0,
    // neither the 5 set here nor the 7 in the file.
    chara.m_nDefence = 5;
    chara.m_cHitRange = 1;
    chara.m_bAutoScrollSync = 1;
    chara.m_cAppearEffectMode = 2;
    chara.m_cDeathEffectMode = 2;
    chara.m_cInvincibleTint = 0;
    StoredEntry e;
    e.fields = c.fields;
    e.flags = c.flags;
    ASSERT_EQ(LoadOne(chara, CharaFile(c.version, e)), 1);
    EXPECT_EQ(SetFlags(chara.m_vecInherit), c.wantFlags);
    // Files from 168 hold the 37 flags they store; older ones are brought to 37.
    if (c.version < 210) {
      EXPECT_EQ(chara.m_vecInherit.size(), 37u);
    }
    EXPECT_EQ(chara.m_nDefence, c.wantDefence);
    EXPECT_EQ(chara.m_cHitRange, c.wantHitRange);
    EXPECT_EQ(chara.m_bAutoScrollSync, c.wantAutoScroll);
    EXPECT_EQ(chara.m_cAppearEffectMode, c.wantAppearMode);
    // The death effect mode has no column in the table because it depends on the version alone: 0
    // for 167 and 195, the stored 2 for the later cases.
    EXPECT_EQ(chara.m_cDeathEffectMode, c.version < 196 ? 0 : 2);
    EXPECT_EQ(chara.m_cInvincibleTint, c.wantTint);
    EXPECT_EQ(chara.m_sGraphic, c.wantGraphic);
    // After the load the record describes itself as the current version does.
    EXPECT_EQ(Saved(chara)[4], 53);
  }
}

TEST_F(CharaDataTest, ChecksRepairDatabaseIndexesAndPlayerCharacters) {
  // Three pictures make 2 the last valid index, so the stored 500 and -1 are both out of range and
  // are replaced by 1.
  g_Database.m_vecBmpCharaExc.resize(3);
  const struct {
    const char* what;
    std::map<int, long long> fields;
    int wantGraphic, wantEnlarge, wantAnimeSet, wantHitEffect, wantBlockChara, wantOption2;
  } cases[] = {
      {"own picture past the list", {{14, GRAPH_OWNBMP}, {13, 500}, {35, 2}}, 1, 2, 0, 0, 0, 0},
      {"own picture negative", {{14, GRAPH_OWNBMP}, {13, -1}}, 1, 0, 0, 0, 0, 0},
      {"own picture in the list", {{14, GRAPH_OWNBMP}, {13, 2}}, 2, 0, 0, 0, 0, 0},
      {"character sheet keeps any cell", {{14, GRAPH_CHARA}, {13, 500}}, 500, 0, 0, 0, 0, 0},
      {"enlargement -3, database indexes past their lists", {{35, -3}, {16, 10}, {45, 10}}, 0, 1, 0, 0, 0, 0},
      {"database indexes inside their lists", {{16, 9}, {45, 9}, {19, 9}, {22, -9}}, 0, 0, 9, 9, 0, 0},
      {"player-operated block character", {{CF_OPERATEDBY, 0}, {CF_BLOCKCHARA, 1}, {CF_OPTION2, 5}}, 0, 0, 0, 0, 0, 0},
      {"computer-operated block character",
       {{CF_OPERATEDBY, 1}, {CF_BLOCKCHARA, 1}, {CF_OPTION2, 5}},
       0,
       0,
       0,
       0,
       1,
       5},
  };
  // Index 9 is kept and 10 becomes 0 for the animation set and the hit effect. The block character
  // flag and option 2 survive when the character is operated by the computer and are cleared to 0
  // for the player.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoredEntry e;
    e.fields = c.fields;
    cCharaData chara;
    ASSERT_EQ(LoadOne(chara, CharaFile(912, e)), 1);
    EXPECT_EQ(chara.m_sGraphic, c.wantGraphic);
    // A 0 in the enlargement column stands for the ordinary result 1, so the rows that do not
    // concern it can leave it at 0.
    EXPECT_EQ(chara.m_cEnlarge, c.wantEnlarge ? c.wantEnlarge : 1);
    EXPECT_EQ(chara.m_sAnimeSet, c.wantAnimeSet);
    EXPECT_EQ(chara.m_sHitEffect, c.wantHitEffect);
    EXPECT_EQ(chara.m_bBlockChara, c.wantBlockChara);
    EXPECT_EQ(chara.m_cOption2, c.wantOption2);
  }
  // Fields 19 and 22 appear in the table above but have no column there, so the two effects are
  // checked here: 9 is kept and the negative index becomes 0.
  StoredEntry effects;
  effects.fields = {{19, 9}, {22, -9}};
  cCharaData chara;
  ASSERT_EQ(LoadOne(chara, CharaFile(912, effects)), 1);
  EXPECT_EQ(chara.m_sAppearEffect, 9);
  EXPECT_EQ(chara.m_sDeathEffect, 0);
}

// Makes a flow that differs from an empty one just in what the arguments ask for. The single wait
// command is there so that the flow has a command list that is not empty.
cFlow FlowWith(int id, int trigger, bool command, bool excluded = false) {
  cFlow f;
  f.m_cFlowId = static_cast<std::int8_t>(id);
  f.m_cTrigger = static_cast<std::int8_t>(trigger);
  f.m_bExcluded = excluded;
  if (command) {
    f.m_vecCmd.resize(1);
    f.m_vecCmd[0].m_cType = CMD_WAIT;
  }
  return f;
}

TEST_F(CharaDataTest, EmptyFlowsDisappearAndMarkedOnesOnlyOutsideATestPlay) {
  cCharaData c;
  // An id, a trigger or a command is enough to keep a flow. The first has none of them and is
  // dropped; the third has a command but is marked as excluded.
  c.m_vecFlow = {FlowWith(0, 0, false), FlowWith(4, 0, false), FlowWith(0, 0, true, true), FlowWith(0, 3, false)};
  // Saving checks first: the empty flow is gone from the file already.
  const std::vector<BYTE> bytes = Saved(c);
  ASSERT_EQ(c.m_vecFlow.size(), 3u);

  const struct {
    int testPlay, keep;
    std::size_t want;
  } runs[] = {{0, 0, 2}, {1, 0, 3}, {0, 1, 3}};
  // Three flows are in the file. The marked one is dropped when both switches are 0, leaving two,
  // and either switch alone keeps it.
  for (const auto& r : runs) {
    SCOPED_TRACE(testing::Message() << "test play " << r.testPlay << ", keep " << r.keep);
    g_bTestPlay = r.testPlay;
    g_SystemData.m_bKeepMarkedFlows = r.keep;
    cCharaData back;
    const int loaded = back.LoadFromData(OpenDataBufferRead(bytes, "c"));
    // Both globals go back to 0 before the assertion, since a failing ASSERT_EQ leaves the test at
    // once and would carry them into the tests that follow.
    g_bTestPlay = 0;
    g_SystemData.m_bKeepMarkedFlows = 0;
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(back.m_vecFlow.size(), r.want);
    EXPECT_EQ(back.m_vecFlow[0].m_cFlowId, 4);
  }
}

TEST_F(CharaDataTest, FlowGroupFromAParentWithoutFlowsLeavesNone) {
  cPaletteData& p = g_CommonPalette;
  p.m_vecChara.resize(3);
  // The record has a flow of its own but takes group 36, the flows, from entry 1, which has none.
  // An empty list after loading shows that the parent's list replaced the child's instead of being
  // skipped.
  p.m_vecChara[2].m_vecFlow = {FlowWith(1, 0, true)};
  p.m_vecChara[2].m_cPaletteKind = PALKIND_COMMON;
  p.m_vecChara[2].m_sPaletteIndex = 1;
  p.m_vecChara[2].m_vecInherit[36] = 1;
  const std::vector<BYTE> bytes = Saved(p);
  // The bytes are taken before the palette is cleared, so whatever it holds afterwards comes from
  // the load.
  g_CommonPalette = cPaletteData();
  ASSERT_EQ(g_CommonPalette.LoadFromData(OpenDataBufferRead(bytes, "p")), 1);
  EXPECT_TRUE(g_CommonPalette.m_vecChara[2].m_vecFlow.empty());
}

TEST_F(CharaDataTest, TheGroupsShareOutEveryStoredMemberButTheReference) {
  // Fills the members that are not plain numbers, the name and the two lists, so that a copy of
  // them can be told from an untouched record.
  auto lists = [](cCharaData& parent) {
    parent.m_strName = "p";
    parent.m_vecCond.resize(2);
    parent.m_vecFlow = {FlowWith(1, 0, true)};
  };
  EXPECT_EQ(CopiesPerField<cCharaData>(g_CharaInheritTable, lists), EachFieldOnceButTheReference(53));
  cCharaData parent;
  lists(parent);
  for (int group = 0; group < cCharaData::kInheritGroups; ++group) {
    // A new record for each group, so a name or list found in it can only have come from that one
    // group: 0 for the name, 4 for the conditions, 36 for the flows.
    cCharaData c;
    g_CharaInheritTable[group](c, parent);
    EXPECT_EQ(c.m_strName == "p", group == 0) << group;
    EXPECT_EQ(c.m_vecCond.size() == 2, group == 4) << group;
    EXPECT_EQ(c.m_vecFlow.size() == 1, group == 36) << group;
  }
}

TEST_F(CharaDataTest, CopiesArePlacedAtStepsFromTheOffset) {
  cCharaData c;
  c.m_sCopyXOffset = 16;
  c.m_sCopyXStep = 32;
  c.m_bCopyXMirror = 1;
  c.m_sCopyYOffset = -8;
  c.m_sCopyYStep = 10;
  // The offset plus index times step, 16 + 2 * 32 = 80, is negated when the mirror member is set
  // and the second argument is 1. Index 0 gives the bare offset.
  EXPECT_EQ(c.GetPlaceOffsetX(2, 1), -80.0);
  EXPECT_EQ(c.GetPlaceOffsetX(2, 0), 80.0);
  EXPECT_EQ(c.GetPlaceOffsetX(0, 1), -16.0);
  // -8 + 3 * 10 = 22. The second argument alone does not mirror: the sign changes below once the Y
  // member is set as well.
  EXPECT_EQ(c.GetPlaceOffsetY(3, 1), 22.0);  // no Y mirror
  c.m_bCopyYMirror = 1;
  EXPECT_EQ(c.GetPlaceOffsetY(3, 1), -22.0);
}

}  // namespace
