// Tests of the palette file: round trips, default entries, inheritance between entries, lookups and damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "PaletteTestEnv.h"
#include "data/flows/CmdType.h"
#include "data/flows/FlowEnums.h"
#include "data/flows/FlowRefs.h"

namespace {

using PaletteDataTest = PaletteEnv;

// Describes a stored entry by its name and by fields keyed from 1 in file order. PutBody writes 0
// for a field not listed, so an entry made this way holds zeros, not the defaults of a new entry.
StoredEntry Named(const char* name, std::map<int, long long> fields = {}) {
  StoredEntry e;
  e.name = name;
  e.fields = std::move(fields);
  return e;
}

// A chara flow whose one command summons entry `index` of the common character list.
cFlow SummonFlow(int index) {
  cFlowCmd cmd;
  cmd.m_cType = CMD_SUMMON_CHARA;
  // The shot part holds the summon fields, so it has to exist before they are set.
  CreateEdShot(cmd.m_pEdShot);
  cmd.m_pEdShot->m_cSummonPalette = FLOW_PALETTE_COMMON;
  cmd.m_pEdShot->m_sSummonIndex = static_cast<std::int16_t>(index);
  cFlow flow;
  flow.m_cTrigger = TRIGGER_STAGE_START;
  flow.m_vecCmd.push_back(cmd);
  return flow;
}

// Loading pads each list to two entries. That keeps index 1 valid, the entry a broken summon
// reference falls back to.
TEST_F(PaletteDataTest, EmptyListsLoadAsTwoDefaultEntriesEach) {
  ASSERT_EQ(LoadCommon(PaletteFile(912, {}, {}, {})), 1);
  ASSERT_EQ(g_CommonPalette.m_vecBlock.size(), 2u);
  ASSERT_EQ(g_CommonPalette.m_vecChara.size(), 2u);
  ASSERT_EQ(g_CommonPalette.m_vecItem.size(), 2u);
  for (const cBlockData& b : g_CommonPalette.m_vecBlock) {
    EXPECT_EQ(b.m_cExcludedProbe, cBlockData::kNoExcludedProbe);
    EXPECT_EQ(b.m_vecInherit.size(), 11u);
  }
  EXPECT_EQ(g_CommonPalette.m_vecChara[1].m_nMaxHp, 10);
  EXPECT_EQ(g_CommonPalette.m_vecItem[1].m_cOption, 6);
}

// Saves a palette with varied entries, loads the bytes into an empty one and saves again. Equal
// bytes cover every stored value at once; the single checks afterwards catch a value that both
// directions would get wrong in the same way.
TEST_F(PaletteDataTest, RoundTripAtCurrentVersionKeepsEveryEntry) {
  cPaletteData& p = g_CommonPalette;
  p.m_vecBlock.resize(3);
  p.m_vecBlock[1].m_strName = "\x83\x75\x83\x8d\x83\x62\x83\x4e";  // ブロック
  p.m_vecBlock[1].m_sGraphic = 12;
  p.m_vecBlock[1].m_cEffect = BLOCKFX_SPEED;
  p.m_vecBlock[1].m_nEffectValue = -150;
  p.m_vecBlock[1].m_cItemKind = PALKIND_COMMON;
  p.m_vecBlock[1].m_sItemIndex = 2;
  p.m_vecBlock[1].m_vecCond.resize(2);
  p.m_vecBlock[1].m_vecCond[1].m_nConst = 77;
  p.m_vecBlock[2].m_cPaletteKind = PALKIND_COMMON;
  p.m_vecBlock[2].m_sPaletteIndex = 1;
  p.m_vecChara.resize(4);
  p.m_vecChara[1].m_strName = "hero";
  p.m_vecChara[1].m_cOperatedBy = 0;
  p.m_vecChara[1].m_nMaxHp = 123456;
  p.m_vecChara[1].m_sCellX = -3;
  p.m_vecChara[1].m_nPlaceValue = 99;
  // Summons the last entry: the check runs on the complete list, so it stays.
  p.m_vecChara[1].m_vecFlow = {SummonFlow(3)};
  p.m_vecChara[3].m_nScore = 500;
  p.m_vecItem.resize(3);
  p.m_vecItem[2].m_bPopup = 0;
  p.m_vecItem[2].m_cPickUp = ITEMPICKUP_NEVER;
  p.m_vecItem[2].m_sPickUpSound = 9;
  p.m_vecItem[2].m_vecCmd.resize(1);
  p.m_vecItem[2].m_vecCmd[0].m_cNumbering = 1;
  p.m_vecItem[2].m_vecCmd[0].m_cType = ITEMCMD_VANISH;
  const std::vector<BYTE> first = Saved(p);

  // p refers to this same global, so it is emptied too. From here on the values can come only from
  // the bytes in first.
  g_CommonPalette = cPaletteData();
  ASSERT_EQ(g_CommonPalette.LoadFromData(OpenDataBufferRead(first, "p")), 1);
  EXPECT_EQ(Saved(g_CommonPalette), first);
  const cPaletteData& q = g_CommonPalette;
  ASSERT_EQ(q.m_vecBlock.size(), 3u);
  EXPECT_EQ(q.m_vecBlock[1].m_strName, "\x83\x75\x83\x8d\x83\x62\x83\x4e");
  EXPECT_EQ(q.m_vecBlock[1].m_nEffectValue, -150);
  EXPECT_EQ(q.m_vecBlock[1].m_sItemIndex, 2);
  ASSERT_EQ(q.m_vecBlock[1].m_vecCond.size(), 2u);
  EXPECT_EQ(q.m_vecBlock[1].m_vecCond[1].m_nConst, 77);
  EXPECT_EQ(q.m_vecBlock[2].m_sPaletteIndex, 1);
  ASSERT_EQ(q.m_vecChara.size(), 4u);
  EXPECT_EQ(q.m_vecChara[1].m_nMaxHp, 123456);
  EXPECT_EQ(q.m_vecChara[1].m_sCellX, -3);
  EXPECT_EQ(q.m_vecChara[1].m_nPlaceValue, 99);
  ASSERT_EQ(q.m_vecChara[1].m_vecFlow.size(), 1u);
  // The list has four entries, so 3 is the last valid index. Checked while entry 1 was being read,
  // the reference could have been taken for a missing one and changed to 1.
  EXPECT_EQ(q.m_vecChara[1].m_vecFlow[0].m_vecCmd[0].m_pEdShot->m_sSummonIndex, 3);
  EXPECT_EQ(q.m_vecChara[3].m_nScore, 500);
  EXPECT_EQ(q.m_vecItem[2].m_bPopup, 0);
  EXPECT_EQ(q.m_vecItem[2].m_cPickUp, ITEMPICKUP_NEVER);
  ASSERT_EQ(q.m_vecItem[2].m_vecCmd.size(), 1u);
  EXPECT_EQ(q.m_vecItem[2].m_vecCmd[0].m_cType, ITEMCMD_VANISH);
}

TEST_F(PaletteDataTest, FileLayoutIsTheEmptyBodyThenThreeCountedLists) {
  g_CommonPalette.m_vecItem.resize(3);
  g_CommonPalette.m_vecItem[2].m_strName = "last";
  // The save must come before the expected bytes are built: it pads the block and character lists
  // to two entries, and the loop below reads their sizes.
  const std::vector<BYTE> bytes = Saved(g_CommonPalette);
  RecordWriter want;
  want.Int(912).Int(0).Int(0);
  auto list = [&](auto& entries) {
    want.Int(static_cast<std::int32_t>(entries.size()));
    for (auto& e : entries) {
      // Saving an entry on its own puts a 4-byte version in front. Inside the palette file the
      // version appears once at the top, so those bytes are dropped.
      const std::vector<BYTE> body = Saved(e);
      want.Raw(body.data() + 4, body.size() - 4);  // without the header
    }
  };
  // The order is part of the format: blocks, characters, items.
  list(g_CommonPalette.m_vecBlock);
  list(g_CommonPalette.m_vecChara);
  list(g_CommonPalette.m_vecItem);
  EXPECT_EQ(bytes, want.Bytes());
  EXPECT_EQ(g_CommonPalette.m_vecBlock.size(), 2u);  // padded by the repair before the save
}

// Entry 0 stands for the default, so a load discards its stored definition: the name, the graphic
// and the 55 hit points, which return to 10. The cell position is outside the reset and keeps its
// 7, and entry 1 keeps its own name.
TEST_F(PaletteDataTest, EntryZeroIsResetToTheDefaultsButKeepsItsExtras) {
  StoredEntry zero = Named("zero", {{12, 0}, {13, 4}, {5, 30}});
  zero.cellX = 7;
  // All 11 groups are flagged so that the check below can show the reset clearing them.
  zero.flags.assign(11, 1);
  StoredEntry chara = Named("c0", {{CF_MAXHP, 55}});
  ASSERT_EQ(LoadCommon(PaletteFile(912, {zero, Named("one", {{5, 3}})}, {chara}, {Named("i0", {{16, 4}})})), 1);
  const cBlockData& b = g_CommonPalette.m_vecBlock[0];
  EXPECT_EQ(b.m_strName, "");
  EXPECT_EQ(b.m_sGraphic, 0);
  // The reset sets collision 1; the check that follows the repair leaves a block without a
  // graphic non-colliding.
  EXPECT_EQ(b.m_cHit, BLOCKHIT_NONE);
  EXPECT_EQ(b.m_cExcludedProbe, cBlockData::kNoExcludedProbe);
  EXPECT_EQ(b.m_sCellX, 7);
  EXPECT_EQ(b.m_vecInherit, std::vector<std::uint8_t>(11, 0));
  EXPECT_EQ(g_CommonPalette.m_vecBlock[1].m_strName, "one");
  EXPECT_EQ(g_CommonPalette.m_vecChara[0].m_nMaxHp, 10);
  EXPECT_EQ(g_CommonPalette.m_vecItem[0].m_cEnlarge, 1);
  EXPECT_EQ(g_CommonPalette.m_vecItem[0].m_strName, "");
}

// Each block of one common palette file names a parent and flags some of its groups: the
// name (group 0) and the graphic (group 2).
struct InheritCase {
  const char* what;
  int kind, index;  // the stored reference
  // Position is the group number. The list may be shorter than the 11 groups: {1} flags the name
  // alone and leaves the graphic as stored.
  std::vector<std::uint8_t> flags;
  int wantKind, wantIndex;  // the reference after loading
  const char* wantName;
  int wantGraphic;
};

TEST_F(PaletteDataTest, InheritanceResolvesParentsAsTheListStandsWhileReading) {
  // The stage palette has to be filled before the load, because stage references are resolved
  // while the common blocks are read.
  m_stage.m_vecBlock.resize(2);
  m_stage.m_vecBlock[1].m_strName = "stage1";
  m_stage.m_vecBlock[1].m_sGraphic = 21;
  const std::vector<std::uint8_t> both = {1, 0, 1};
  // Entry n is stored with the name "own<n>" and the graphic n * 11; the cases start at 2.
  const InheritCase cases[] = {
      {"an earlier entry, already loaded", 1, 1, both, 1, 1, "parent", 10},
      {"a cycle, first half: the later entry is still default", 1, 4, {0, 0, 1}, 1, 4, "own3", 0},
      {"a cycle, second half: the earlier entry as loaded", 1, 3, {1}, 1, 3, "own3", 44},
      {"a missing parent switches the reference off", 1, 40, both, 0, 40, "own5", 55},
      {"a negative index is missing too", 1, -1, both, 0, -1, "own6", 66},
      {"kind 3 copies nothing and stays", 3, 1, both, 3, 1, "own7", 77},
      {"itself", 1, 8, both, 1, 8, "own8", 88},
      {"index 0 is never a parent", 1, 0, both, 1, 0, "own9", 99},
      {"the stage palette", 2, 1, both, 2, 1, "stage1", 21},
      {"past the stage palette", 2, 5, both, 0, 5, "own11", 121},
      {"kind 0 with an index", 0, 1, both, 0, 1, "own12", 132},
      {"flags beyond the 11 groups are ignored", 1, 1, std::vector<std::uint8_t>(15, 0), 1, 1, "own13", 143},
  };
  std::vector<StoredEntry> blocks = {Named(""), Named("parent", {{5, 10}})};
  for (const InheritCase& c : cases) {
    // The size before the push is the index this entry will get: 2 for the first case, after the
    // empty entry 0 and the parent.
    const int n = static_cast<int>(blocks.size());
    // Fields 1 and 2 hold the parent's kind and index, field 5 the graphic. Names and graphics are
    // distinct, so a copied value shows which entry it came from.
    StoredEntry e = Named(("own" + std::to_string(n)).c_str(), {{1, c.kind}, {2, c.index}, {5, n * 11}});
    e.flags = c.flags;
    blocks.push_back(e);
  }
  // Sets two flags past the last group, 10, in the last case, whose parent is valid. Its name and
  // graphic must stay as stored.
  blocks.back().flags[11] = blocks.back().flags[14] = 1;
  ASSERT_EQ(LoadCommon(PaletteFile(912, blocks, {}, {})), 1);
  ASSERT_EQ(g_CommonPalette.m_vecBlock.size(), blocks.size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const cBlockData& b = g_CommonPalette.m_vecBlock[i + 2];
    EXPECT_EQ(b.m_cPaletteKind, cases[i].wantKind);
    EXPECT_EQ(b.m_sPaletteIndex, cases[i].wantIndex);
    EXPECT_EQ(b.m_strName, cases[i].wantName);
    EXPECT_EQ(b.m_sGraphic, cases[i].wantGraphic);
    // A load clears the flags once the values are copied but keeps the stored length, so the lists
    // here have 1, 3 or 15 zeros and are not brought to 11. The reference itself remains.
    EXPECT_EQ(b.m_vecInherit, std::vector<std::uint8_t>(cases[i].flags.size(), 0));
  }

  // The inherited values are in the entries: saving and reading again changes nothing.
  const std::vector<BYTE> saved = Saved(g_CommonPalette);
  g_CommonPalette = cPaletteData();
  ASSERT_EQ(g_CommonPalette.LoadFromData(OpenDataBufferRead(saved, "again")), 1);
  EXPECT_EQ(Saved(g_CommonPalette), saved);
}

TEST_F(PaletteDataTest, CharactersAndItemsInheritTheirGroupsFromEarlierEntries) {
  cPaletteData& p = g_CommonPalette;
  p.m_vecChara.resize(4);
  p.m_vecChara[1].m_nMaxHp = 40;
  p.m_vecChara[1].m_cFlying = 2;
  p.m_vecChara[1].m_vecFlow = {SummonFlow(1)};
  // Builds a chain in which entry 2 inherits from 1 and entry 3 from 2. Entry 3 can reach the 40
  // hit points only through entry 2.
  for (int i : {2, 3}) {
    p.m_vecChara[i].m_cPaletteKind = PALKIND_COMMON;
    p.m_vecChara[i].m_sPaletteIndex = static_cast<std::int16_t>(i - 1);
    p.m_vecChara[i].m_vecInherit[23] = 1;  // maximum HP
    p.m_vecChara[i].m_vecInherit[36] = 1;  // flows
  }
  // Two flows of its own, against the one it inherits. The size of 1 checked below shows that a
  // flagged list is replaced, not appended to.
  p.m_vecChara[3].m_vecFlow = {SummonFlow(2), SummonFlow(3)};
  p.m_vecItem.resize(3);
  p.m_vecItem[1].m_sValue2 = 8;
  p.m_vecItem[1].m_vecCmd.resize(2);
  p.m_vecItem[2].m_cPaletteKind = PALKIND_COMMON;
  p.m_vecItem[2].m_sPaletteIndex = 1;
  p.m_vecItem[2].m_vecInherit[3] = 1;   // value 2
  p.m_vecItem[2].m_vecInherit[12] = 1;  // commands
  // Save writes the flags as set; the load copies the groups.
  const std::vector<BYTE> bytes = Saved(p);
  // Empties the palette that p also refers to, so the inherited values must come from the load.
  g_CommonPalette = cPaletteData();
  ASSERT_EQ(g_CommonPalette.LoadFromData(OpenDataBufferRead(bytes, "p")), 1);
  const cPaletteData& q = g_CommonPalette;
  EXPECT_EQ(q.m_vecChara[2].m_nMaxHp, 40);
  EXPECT_EQ(q.m_vecChara[2].m_cFlying, 0);  // group 17 not flagged
  ASSERT_EQ(q.m_vecChara[2].m_vecFlow.size(), 1u);
  EXPECT_EQ(q.m_vecChara[2].m_vecFlow[0].m_vecCmd[0].m_pEdShot->m_sSummonIndex, 1);
  // Chained: entry 3 copies entry 2 as it was after its own inheritance.
  EXPECT_EQ(q.m_vecChara[3].m_nMaxHp, 40);
  EXPECT_EQ(q.m_vecChara[3].m_vecFlow.size(), 1u);
  EXPECT_EQ(q.m_vecItem[2].m_sValue2, 8);
  EXPECT_EQ(q.m_vecItem[2].m_vecCmd.size(), 2u);
}

TEST_F(PaletteDataTest, LookupsYieldOnlyEntriesInsideTheirLists) {
  // Both lists get their final size before the table takes addresses of their entries; a later
  // resize could move the entries and leave those pointers dangling.
  g_CommonPalette.m_vecItem.resize(3);
  m_stage.m_vecItem.resize(2);
  // Covers both ends of the lists and kinds outside common and stage. An index equal to the size,
  // a negative index and an unknown kind each yield null instead of a substitute entry.
  const struct {
    int kind, index;
    const cItemData* want;
  } cases[] = {
      {PALKIND_COMMON, 0, &g_CommonPalette.m_vecItem[0]},
      {PALKIND_COMMON, 2, &g_CommonPalette.m_vecItem[2]},
      {PALKIND_COMMON, 3, nullptr},
      {PALKIND_STAGE, 1, &m_stage.m_vecItem[1]},
      {PALKIND_STAGE, -1, nullptr},
      {PALKIND_STAGE, 2, nullptr},
      {PALKIND_NONE, 0, nullptr},
      {3, 0, nullptr},
      {-1, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << ", " << c.index);
    EXPECT_EQ(GetPaletteItem(c.kind, static_cast<std::int16_t>(c.index)), c.want);
  }
  EXPECT_EQ(FindPaletteEntry<cCharaData>(PALKIND_STAGE, 0), &m_stage.m_vecChara[0]);
  // This test adds no common blocks, so index 1 has no entry to return.
  EXPECT_EQ(FindPaletteEntry<cBlockData>(PALKIND_COMMON, 1), nullptr);
}

TEST_F(PaletteDataTest, StageReferencesAddressThePaletteOfTheSessionPlayedOn) {
  cPlaySession other;
  cPaletteData otherPalette;
  other.m_lpStagePalette = &otherPalette;
  // Remembers the fixture's session so that it can be played on again at the end.
  cPlaySession* const fixtures = PlayedSession();
  const struct {
    cPlaySession* played;
    cPaletteData* want;
  } cases[] = {{fixtures, &m_stage}, {&other, &otherPalette}, {nullptr, NoStagePalette()}};
  // The order matters: the null case comes last, so no session is set when the loop ends. Without
  // a session the lookup uses the palette from NoStagePalette, which has an item 0, so the result
  // is an entry and not null.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    SetPlayedSession(c.played);
    EXPECT_EQ(PlayedStagePalette(), c.want);
    EXPECT_EQ(PaletteOfKind(PALKIND_STAGE), c.want);
    EXPECT_EQ(GetPaletteItem(PALKIND_STAGE, 0), &c.want->m_vecItem[0]);
  }
  // The session the fixture played on is played on again: the one handed back.
  EXPECT_EQ(SetPlayedSession(fixtures), nullptr);
  EXPECT_EQ(&GameSession(), fixtures);
}

// Calls Repair directly, without a load. Each reference is tried at the last valid index and one
// past it: item 3 and 4 of four, character 1 and 2 of two.
TEST_F(PaletteDataTest, RepairChecksReferencesAgainstTheCompleteLists) {
  cPaletteData& p = g_CommonPalette;
  p.m_vecBlock.resize(3);
  p.m_vecItem.resize(4);
  p.m_vecBlock[1].m_sGraphic = 1;
  p.m_vecBlock[1].m_cItemKind = PALKIND_COMMON;
  p.m_vecBlock[1].m_sItemIndex = 3;  // the last item: kept
  p.m_vecBlock[2].m_sGraphic = 1;
  p.m_vecBlock[2].m_cItemKind = PALKIND_COMMON;
  p.m_vecBlock[2].m_sItemIndex = 4;  // past the list
  p.m_vecBlock[2].m_cPaletteKind = PALKIND_COMMON;
  p.m_vecBlock[2].m_sPaletteIndex = 3;  // past the block list
  p.m_vecChara.resize(2);
  p.m_vecChara[1].m_vecFlow = {SummonFlow(1), SummonFlow(2)};
  p.Repair();
  EXPECT_EQ(p.m_vecBlock[1].m_cItemKind, PALKIND_COMMON);
  EXPECT_EQ(p.m_vecBlock[1].m_sItemIndex, 3);
  // A lost item or parent reference becomes kind none with index 0, while a lost summon goes to
  // entry 1. This differs from a missing parent found during a load, where the kind is switched
  // off and the stored index stays.
  EXPECT_EQ(p.m_vecBlock[2].m_cItemKind, PALKIND_NONE);
  EXPECT_EQ(p.m_vecBlock[2].m_sItemIndex, 0);
  EXPECT_EQ(p.m_vecBlock[2].m_cPaletteKind, PALKIND_NONE);
  EXPECT_EQ(p.m_vecBlock[2].m_sPaletteIndex, 0);
  EXPECT_EQ(p.m_vecChara[1].m_vecFlow[0].m_vecCmd[0].m_pEdShot->m_sSummonIndex, 1);
  // A summon past the list falls back to entry 1.
  EXPECT_EQ(p.m_vecChara[1].m_vecFlow[1].m_vecCmd[0].m_pEdShot->m_sSummonIndex, 1);
  EXPECT_EQ(p.Repair(), 4);
}

// A refused load must have no effect on the palette. The test compares the saved bytes before and
// after, so a change to any stored value of any entry would show, not just to the fields named
// here.
TEST_F(PaletteDataTest, DamagedFilesFailAndLeaveThePaletteAsItWas) {
  StoredEntry flagged = Named("b", {{5, 3}});
  flagged.flags = {1, 1};
  const RecordWriter good = PaletteFile(912, {Named(""), flagged}, {Named("c")}, {Named("i")});
  ASSERT_EQ(LoadCommon(good), 1);
  // Makes the palette differ from the good file, whose block is named "b". Otherwise a cut file
  // that was partly applied could put back the same values unnoticed.
  g_CommonPalette.m_vecBlock[1].m_strName = "held";
  const std::vector<BYTE> before = Saved(g_CommonPalette);

  auto expectRefused = [&](const std::vector<std::uint8_t>& bytes) {
    EXPECT_EQ(g_CommonPalette.LoadFromData(OpenDataBufferRead(bytes, "damaged")), 0);
    EXPECT_EQ(Saved(g_CommonPalette), before);
  };
  // Cut at every boundary of the stored values but the last.
  for (std::size_t cut : good.Boundaries()) {
    // Skips cuts inside the 4-byte version and the cut at the full length, which is the intact
    // file.
    if (cut < 4 || cut >= good.Bytes().size()) continue;
    SCOPED_TRACE(cut);
    expectRefused(good.Truncated(cut));
  }

  // Definitions as their own Save writes them (without the file header), damaged inside their
  // flows and commands or in the counts that end them.
  const auto stored = [](auto& record) {
    std::vector<BYTE> bytes = Saved(record);
    // Removes the version that a separate save puts in front, since the files built below write it
    // once themselves.
    bytes.erase(bytes.begin(), bytes.begin() + 4);
    return bytes;
  };
  // Overwrites the last four bytes. A character without flows ends in its flow count and an item
  // without commands in its command count, so this changes just that number. The bytes are passed
  // by value, and the caller's copy stays as it was.
  const auto lastCount = [](std::vector<BYTE> bytes, std::int32_t count) {
    std::memcpy(bytes.data() + bytes.size() - 4, &count, 4);
    return bytes;
  };
  cCharaData badTrigger;
  badTrigger.m_vecFlow.resize(1);
  // The count is one past the last trigger, the smallest value that is out of range. The command
  // kind below is chosen in the same way.
  badTrigger.m_vecFlow[0].m_cTrigger = FLOW_TRIGGER_COUNT;
  cItemData badKind;
  badKind.m_vecCmd.resize(1);
  badKind.m_vecCmd[0].m_cNumbering = CMDNUM_ITEM;
  badKind.m_vecCmd[0].m_cType = ITEMCMD_KIND_COUNT;
  cCharaData chara;
  cItemData item;
  // One character between an empty block list and an empty item list, so the damage inside it is
  // the one thing wrong with the file.
  const auto charaFile = [](const std::vector<BYTE>& c) {
    return RecordWriter().Int(912).Int(0).Int(0).Int(0).Int(1).Raw(c).Int(0);
  };
  const auto itemFile = [](const std::vector<BYTE>& i) {
    return RecordWriter().Int(912).Int(0).Int(0).Int(0).Int(0).Int(1).Raw(i);
  };

  // The short files break a single count each. The two zeros after the version are the palette's
  // own field and string counts, so a 1 there is refused. The block row claims 19 fields where the
  // layout has 18. Huge counts such as 0x7fffffff must fail because the file cannot hold that many
  // entries, and negative ones must not pass as small or as empty.
  const struct {
    const char* what;
    RecordWriter file;
  } cases[] = {
      {"a character's flow with a trigger past the list", charaFile(stored(badTrigger))},
      {"an item's command of a kind past the list", itemFile(stored(badKind))},
      {"a character's flow count beyond the file", charaFile(lastCount(stored(chara), 0x7fffffff))},
      {"an item's negative command count", itemFile(lastCount(stored(item), -1))},
      {"character count beyond the file", RecordWriter().Int(912).Int(0).Int(0).Int(0).Int(0x10000000).Int(0)},
      {"negative block count", RecordWriter().Int(912).Int(0).Int(0).Int(-1)},
      {"block count beyond the file", RecordWriter().Int(912).Int(0).Int(0).Int(0x7fffffff).Int(0).Int(0)},
      {"a body for the palette", RecordWriter().Int(912).Int(1).Int(0).Int(0).Int(0).Int(0).Int(0)},
      {"a string for the palette", RecordWriter().Int(912).Int(0).Int(1).Int(1).Int(0).Int(0).Int(0)},
      {"more block fields than the layout", RecordWriter().Int(912).Int(0).Int(0).Int(1).Int(19)},
      {"inherit flag count beyond the file",
       RecordWriter().Int(912).Int(0).Int(0).Int(1).Int(0).Int(0).Short(0).Short(0).Int(1 << 30).Int(0).Int(0).Int(0)},
      {"negative condition count",
       RecordWriter().Int(912).Int(0).Int(0).Int(1).Int(0).Int(0).Short(0).Short(0).Int(0).Int(-5).Int(0).Int(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectRefused(c.file.Bytes());
  }

  // A newer file is refused before anything is read.
  EXPECT_EQ(LoadCommon(PaletteFile(913, {}, {}, {})), 0);
  // The flag distinguishes a file from a newer version from a damaged one; the return value is 0
  // for both.
  EXPECT_EQ(g_bNewerDataFile, 1);
  EXPECT_EQ(Saved(g_CommonPalette), before);
}

}  // namespace
