// The play progress record: exact layout, version table and upgrades, repair, damaged files, the challenge file.
#include <gtest/gtest.h>

#include <cstring>

#include "SaveDataTestEnv.h"
#include "SaveDataWriter.h"
#include "data/RecordList.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/WorldMapNode.h"

namespace {

// The 35 body members in file order.
constexpr int cSaveData::*kBody[kSaveBodyFields] = {
    &cSaveData::m_bCarryOver,  &cSaveData::m_nMapX,         &cSaveData::m_nMapY,         &cSaveData::m_nStageEntrySlot,
    &cSaveData::m_nLap,        &cSaveData::m_nMapStageFlag, &cSaveData::m_nMapStageA,    &cSaveData::m_nMapStageB,
    &cSaveData::m_nStageNo,    &cSaveData::m_nStageValue,   &cSaveData::m_nLives2,       &cSaveData::m_nLives,
    &cSaveData::m_nScore,      &cSaveData::m_nStageScore,   &cSaveData::m_nTotalScore,   &cSaveData::m_nResult2,
    &cSaveData::m_nResultTime, &cSaveData::m_nResult4,      &cSaveData::m_nResult5,      &cSaveData::m_bFirstStageTag,
    &cSaveData::m_nBgmNo,      &cSaveData::m_bBgmLoop,      &cSaveData::m_nMapValue1,    &cSaveData::m_nMapValue2,
    &cSaveData::m_nMapValue3,  &cSaveData::m_nMapValue4,    &cSaveData::m_nStageReached, &cSaveData::m_nSaveSlot,
    &cSaveData::m_bAutoSave,   &cSaveData::m_nMenuValue,    &cSaveData::m_nRankKind,     &cSaveData::m_bClearJump,
    &cSaveData::m_nClearJumpA, &cSaveData::m_nClearJumpB,   &cSaveData::m_nClearJumpC,
};

// Values that survive Repair: map position inside the 20 by 15 map, stage reached within 4
// stages, ranking kind 0 to 4.
SaveFileSpec DistinctSpec(int version) {
  SaveFileSpec spec;
  spec.version = version;
  // Each value encodes its index, so a read that slips by one field shows: slot 11 (SB_LIVES)
  // holds 111, slot 21 (SB_BGMLOOP) holds 121. The four slots set next need small values, since
  // 100 + i would be changed by Repair.
  for (int i = 0; i < kSaveBodyFields; ++i) spec.body[static_cast<std::size_t>(i)] = 100 + i;
  spec.body[SB_MAPX] = 3;
  spec.body[SB_MAPY] = 14;
  spec.body[SB_STAGEREACHED] = 2;
  spec.body[SB_RANKKIND] = 4;
  spec.stagePath = "data\\stg4\\World01.";
  spec.stageKey = "data\\stg4\\World01_c005_2.";
  spec.name = "\x82\xa0\x82\xa2\x82\xa4";
  spec.saveTime = {2024, 5, 3, 16, 21, 7, 30, 250};
  for (std::size_t i = 0; i < spec.carryStored.size(); ++i) spec.carryStored[i] = static_cast<int>(i % 2);
  // The first entry has a key unlike its path and a flag of 1, which lets the tests tell a stored
  // key and flag from the ones filled in for files before 759.
  spec.stageProgress = {{"a.", "a_c001_1.", 1, 1, 1, 500}, {"b.", "b.", 0, 0, 0, 70}};
  // Four entries, equal to the fixture's m_nStageCount. A longer list would be shortened by the
  // repair on saving, and the byte comparison with the source file would fail.
  spec.stageClear = {{1, 10}, {0, 0}, {1, 30}, {0, 0}};
  // Already 1, so the rule for files before 804 changes nothing here; the test of that rule sets
  // it to 0 itself.
  spec.mapProgress[0] = 1;
  spec.mapProgress[999] = 5;
  // Entry 1000 is the one that files before 754 lack, so a current file has to deliver 42 there
  // and not a padded 0.
  spec.commonVar[1] = -1;
  spec.commonVar[1000] = 42;
  return spec;
}

bool LoadBytes(cSaveData& record, const std::vector<std::uint8_t>& bytes) {
  DataFilePtr file = OpenDataBufferRead(bytes, "user_data\\story\\Story01.dat");
  if (!file) return false;
  const bool loaded = record.Load(*file);
  // The close stands first in the condition so that it also runs after a failed load; with the
  // operands swapped, a refused file would skip it.
  return CloseDataFile(std::move(file)) && loaded;
}

class SaveDataTest : public SaveDataTestEnv {};

// The record is spoiled first, so the defaults must come from Reset and not from construction. Its
// argument gives the length of m_StageClear: 6 here, although the fixture's stage count is 4.
TEST_F(SaveDataTest, ResetGivesTheDefaultsOfANewPlay) {
  cSaveData record;
  record.m_nLives = 9;
  record.m_CommonVar.clear();
  record.Reset(6);
  EXPECT_EQ(record.m_nLives, 0);
  EXPECT_EQ(record.m_nStageReached, 1);
  EXPECT_EQ(record.m_nSaveSlot, -1);
  EXPECT_EQ(record.m_strName, "aaa");
  EXPECT_EQ(record.m_CarryStored, std::vector<std::int32_t>(25, 0));
  ASSERT_EQ(record.m_SaveChara.size(), 1u);
  EXPECT_EQ(record.m_SaveChara[0].m_Chara.m_nMaxHp, 10);  // the character defaults
  ASSERT_EQ(record.m_MapProgress.size(), 1000u);
  EXPECT_EQ(record.m_MapProgress[0], 1);
  EXPECT_EQ(record.m_CommonVar.size(), 1001u);
  EXPECT_TRUE(record.m_StageProgress.empty());
  EXPECT_EQ(record.m_StageClear.size(), 6u);
}

TEST_F(SaveDataTest, CurrentFileHas35BlocksAnd3StringsInFileOrder) {
  const SaveFileSpec spec = DistinctSpec(912);
  cSaveData record;
  ASSERT_TRUE(LoadBytes(record, WriteSaveFile(spec).Bytes()));
  for (int i = 0; i < kSaveBodyFields; ++i) EXPECT_EQ(record.*kBody[i], spec.body[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(record.m_strStageKey, spec.stageKey);
  EXPECT_EQ(record.m_SaveTime.wYear, 2024);
  EXPECT_EQ(record.m_SaveTime.wMilliseconds, 250);
  EXPECT_EQ(record.m_StageProgress[0].m_strStageKey, "a_c001_1.");
  EXPECT_EQ(record.m_StageClear[2].m_nBestScore, 30);
  EXPECT_EQ(record.m_CommonVar[1000], 42);
  // A new record starts with one carried character and the written file stores none, so an empty
  // list shows that loading replaces the list instead of adding to it.
  EXPECT_TRUE(record.m_SaveChara.empty());

  // Written back byte for byte: 35 blocks, 3 strings, the extras in their order.
  EXPECT_EQ(Saved(record), WriteSaveFile(spec).Bytes());
  // The registered lists depend on the version passed in. For 912 every gate in kSaveBodyGate is
  // met, which gives all 35 numbers, and the stage key makes the third string.
  record.RegisterFields(912);
  EXPECT_EQ(record.Fields().size(), 35u);
  EXPECT_EQ(record.Strings().size(), 3u);
}

// WriteSaveFile stores no carried characters, so this test has the record write its own file.
// Saving the loaded copy again must give the same bytes, which also covers the definition members
// not compared by name.
TEST_F(SaveDataTest, CarriedCharactersRoundTripWithTheirDefinitions) {
  cSaveData record;
  record.m_SaveChara[0].m_nValue4 = 7;
  record.m_SaveChara[0].m_Chara.m_nMaxHp = 345;
  record.m_SaveChara[0].m_Chara.m_cFlying = 2;
  // push_back accepts a reference to an element of the same vector, even when it has to
  // reallocate. The copy is then changed in one member, so two entries read in the wrong order
  // would be noticed.
  record.m_SaveChara.push_back(record.m_SaveChara[0]);
  record.m_SaveChara[1].m_nValue1 = -3;
  const std::vector<std::uint8_t> bytes = Saved(record);
  cSaveData back;
  ASSERT_TRUE(LoadBytes(back, bytes));
  ASSERT_EQ(back.m_SaveChara.size(), 2u);
  EXPECT_EQ(back.m_SaveChara[0].m_nValue4, 7);
  EXPECT_EQ(back.m_SaveChara[0].m_Chara.m_nMaxHp, 345);
  EXPECT_EQ(back.m_SaveChara[0].m_Chara.m_cFlying, 2);
  EXPECT_EQ(back.m_SaveChara[1].m_nValue1, -3);
  EXPECT_EQ(Saved(back), bytes);
}

// Which members each older version lacks, and the values the upgrade gives them; a member
// without an upgrade (the clear-jump values) keeps what the record held.
TEST_F(SaveDataTest, OlderVersionsReadTheirLayoutAndAreUpgraded) {
  struct Case {
    int version;
    int bgmLoop, autoSave, result4, mapValue1, mapValue2, mapValue3, clearJumpC;
  };
  // Most rows sit on or just below a version gate. A value of 100 or more was read from the file:
  // 165 lacks m_bBgmLoop and gets the upgrade value 1, while 166 reads slot 21 as 121. File order
  // is not the order of introduction: m_nMapValue1 stands before m_nMapValue2 but arrives at 194,
  // after 190.
  const Case cases[] = {
      {165, 1, 0, 0, 0, 0, 0, -5},
      {166, 121, 0, 0, 0, 0, 0, -5},
      {169, 121, 128, 0, 0, 0, 0, -5},
      {182, 121, 128, 117, 0, 0, 0, -5},
      {190, 121, 128, 117, 0, 123, 0, -5},
      {191, 121, 128, 117, 0, 123, 124, -5},
      {194, 121, 128, 117, 122, 123, 124, -5},
      {678, 121, 128, 117, 122, 123, 124, -5},
      {679, 121, 128, 117, 122, 123, 124, 134},
      {723, 121, 128, 117, 122, 123, 124, 134},
      {724, 121, 128, 117, 122, 123, 124, 134},
      {757, 121, 128, 117, 122, 123, 124, 134},
      {758, 121, 128, 117, 122, 123, 124, 134},
      {912, 121, 128, 117, 122, 123, 124, 134},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const SaveFileSpec spec = DistinctSpec(c.version);
    cSaveData record;
    // Members the file lacks start from something other than their upgrade value.
    for (int i = 0; i < kSaveBodyFields; ++i) record.*kBody[i] = -5;
    ASSERT_TRUE(LoadBytes(record, WriteSaveFile(spec).Bytes()));
    EXPECT_EQ(record.m_bBgmLoop, c.bgmLoop);
    EXPECT_EQ(record.m_bAutoSave, c.autoSave);
    EXPECT_EQ(record.m_nResult4, c.result4);
    // m_nResult5 has the same gate as m_nResult4 (182), so it needs no column of its own;
    // m_nMapValue4 follows m_nMapValue3 (191) in the same way.
    EXPECT_EQ(record.m_nResult5, c.result4 ? 118 : 0);
    EXPECT_EQ(record.m_nMapValue1, c.mapValue1);
    EXPECT_EQ(record.m_nMapValue2, c.mapValue2);
    EXPECT_EQ(record.m_nMapValue3, c.mapValue3);
    EXPECT_EQ(record.m_nMapValue4, c.mapValue3 ? 125 : 0);
    EXPECT_EQ(record.m_nClearJumpC, c.clearJumpC);
    // Slot 5 exists from 758 on and has no upgrade value, so an older file leaves the -5 set
    // before the load.
    EXPECT_EQ(record.m_nMapStageFlag, c.version >= 758 ? 105 : -5);
    EXPECT_EQ(record.m_nLives, 111);  // a member of every version
    EXPECT_EQ(record.m_strName, spec.name);
    // Without the key string (before 724) the key keeps what the record held.
    EXPECT_EQ(record.m_strStageKey, c.version >= 724 ? spec.stageKey : std::string());
  }
}

// A file of 500 has no carry list at all, so the alternating flags in the spec are not written and
// the load sets 25 ones. From 501 the list is stored with its count, and a short one is filled up
// with zeros.
TEST_F(SaveDataTest, Version500GetsAllCarryFlagsSetAndLaterFilesArePaddedTo25) {
  SaveFileSpec spec = DistinctSpec(500);
  cSaveData record;
  ASSERT_TRUE(LoadBytes(record, WriteSaveFile(spec).Bytes()));
  EXPECT_EQ(record.m_CarryStored, std::vector<std::int32_t>(25, 1));

  spec.version = 501;
  spec.carryStored = {1, 0, 1};
  // Loading into the same record is deliberate: it still holds 25 ones, so zeros after the third
  // entry prove that the padding overwrites old flags.
  ASSERT_TRUE(LoadBytes(record, WriteSaveFile(spec).Bytes()));
  std::vector<std::int32_t> want(25, 0);
  want[0] = want[2] = 1;
  EXPECT_EQ(record.m_CarryStored, want);
}

// The value 77 sits in the last stored entry, 999, where an off-by-one in the resize would lose
// it. Entry 1000 is added as 0, and m_RestartVar gets the same length. At 754 all 1001 values come
// from the file, so the last one must stay 3.
TEST_F(SaveDataTest, FilesBefore754KeepAllThousandVariablesAndGetThe1001st) {
  SaveFileSpec spec = DistinctSpec(753);
  spec.commonVar.assign(1000, 0);
  spec.commonVar[999] = 77;
  cSaveData record;
  ASSERT_TRUE(LoadBytes(record, WriteSaveFile(spec).Bytes()));
  ASSERT_EQ(record.m_CommonVar.size(), 1001u);
  EXPECT_EQ(record.m_CommonVar[999], 77);
  EXPECT_EQ(record.m_CommonVar[1000], 0);
  EXPECT_EQ(record.m_RestartVar.size(), 1001u);

  spec.version = 754;
  spec.commonVar.assign(1001, 3);
  ASSERT_TRUE(LoadBytes(record, WriteSaveFile(spec).Bytes()));
  EXPECT_EQ(record.m_CommonVar, std::vector<std::int32_t>(1001, 3));
}

TEST_F(SaveDataTest, MapProgressEntryZeroIsSetBefore804) {
  // The two versions on either side of the rule get the same stored 0: 803 turns it into 1, 804
  // keeps it.
  for (int version : {803, 804}) {
    SaveFileSpec spec = DistinctSpec(version);
    spec.mapProgress[0] = 0;
    cSaveData record;
    ASSERT_TRUE(LoadBytes(record, WriteSaveFile(spec).Bytes()));
    EXPECT_EQ(record.m_MapProgress[0], version < 804 ? 1 : 0) << version;
  }
}

TEST_F(SaveDataTest, StageProgressBefore759TakesThePathAsKey) {
  struct Case {
    int version;
    const char* key;
    int flag;
  };
  // For 758 the writer stores just the score and the path of an entry, so the key is taken from
  // the path and the flag is 0. From 759 both are read as stored.
  const Case cases[] = {{758, "a.", 0}, {759, "a_c001_1.", 1}};
  for (const Case& c : cases) {
    cSaveData record;
    ASSERT_TRUE(LoadBytes(record, WriteSaveFile(DistinctSpec(c.version)).Bytes())) << c.version;
    ASSERT_EQ(record.m_StageProgress.size(), 2u);
    EXPECT_EQ(record.m_StageProgress[0].m_strStagePath, "a.");
    EXPECT_EQ(record.m_StageProgress[0].m_strStageKey, c.key) << c.version;
    EXPECT_EQ(record.m_StageProgress[0].m_nMapStageFlag, c.flag) << c.version;
    EXPECT_EQ(record.m_StageProgress[0].m_nBestScore, 500);
  }
}

TEST_F(SaveDataTest, RepairBringsPositionsListsAndCountersIntoRange) {
  struct Case {
    int mapX, mapY, wantX, wantY;
  };
  // Valid cells run from 0 to size - 1 on the fixture's 20 by 15 map. A position outside is not
  // clamped to the nearest edge but goes to the start cell (9, 7).
  const Case cases[] = {
      {19, 14, 19, 14},  // the last cell stays
      {20, 15, 9, 7},    // equal to the size: the start position
      {-1, -30, 9, 7},   // negative: also the start position
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    cSaveData record;
    record.m_nMapX = c.mapX;
    record.m_nMapY = c.mapY;
    record.Repair();
    EXPECT_EQ(record.m_nMapX, c.wantX) << c.mapX;
    EXPECT_EQ(record.m_nMapY, c.wantY) << c.mapY;
  }

  cSaveData record;
  // Five entries more than the stage count of 4. Entry 3 is the last that remains, and its score
  // shows that the list is cut at the end and not rebuilt.
  record.m_StageClear.assign(9, cPairData());
  record.m_StageClear[3].m_nBestScore = 8;
  record.m_nStageReached = 7;
  record.m_nRankKind = 5;
  record.m_CarryStored.resize(3);
  record.m_CommonVar.resize(10);
  // The repair works on the record itself, not on a copy for the file, so the checks below can
  // read the results from the record.
  const std::vector<std::uint8_t> bytes = Saved(record);  // saving repairs
  EXPECT_EQ(record.m_StageClear.size(), 4u);
  EXPECT_EQ(record.m_StageClear[3].m_nBestScore, 8);
  // The two limits act differently: a stage reached of 7 is lowered to the stage count, 4, while a
  // ranking kind of 5 falls back to 0 instead of the highest kind, 4.
  EXPECT_EQ(record.m_nStageReached, 4);
  EXPECT_EQ(record.m_nRankKind, 0);
  EXPECT_EQ(record.m_CarryStored.size(), 25u);
  EXPECT_EQ(record.m_CommonVar.size(), 1001u);
  cSaveData back;
  ASSERT_TRUE(LoadBytes(back, bytes));
  EXPECT_EQ(back.m_StageClear.size(), 4u);  // the file holds the shortened list
}

TEST_F(SaveDataTest, StageEntryPlaceNeverSharesTheFileSlot) {
  SaveFileSpec spec = DistinctSpec(912);
  // A recognisable number that is no valid place, so any use of the stored slot as the node and
  // entry would show in m_StageEntry.
  spec.body[SB_STAGEENTRY] = static_cast<int>(0xdeadbeef);
  cSaveData record;
  record.m_StageEntry = StageEntryRef{3, 4};
  ASSERT_TRUE(LoadBytes(record, WriteSaveFile(spec).Bytes()));
  // the loaded slot never becomes the place
  EXPECT_EQ(record.m_StageEntry.nNode, 3);
  EXPECT_EQ(record.m_StageEntry.nEntry, 4);
  EXPECT_EQ(record.m_nStageEntrySlot, static_cast<int>(0xdeadbeef));
  record.m_nStageEntrySlot = 0;
  const std::vector<std::uint8_t> bytes = Saved(record);
  std::int32_t stored = -1;
  // The slot starts at byte 20: 4 bytes of version, 4 of block count, then the three body members
  // before SB_STAGEENTRY at 4 bytes each. memcpy avoids reading an int through a pointer into a
  // byte buffer.
  std::memcpy(&stored, bytes.data() + 4 + 4 + 3 * 4, 4);
  EXPECT_EQ(stored, 0);  // nor is the place written in it
  record.Reset(0);
  EXPECT_EQ(record.m_StageEntry.nNode, -1);
  EXPECT_EQ(record.m_StageEntry.nEntry, -1);
}

TEST_F(SaveDataTest, NewerAndDamagedFilesLeaveTheWholeRecordAsItWas) {
  cSaveData record;
  record.m_nLives = 5;
  record.m_CommonVar[10] = 10;
  // The restart copy is taken while variable 10 is 10, and the live one is then set to 11. The two
  // differ, so a failed load that touched either copy or mixed them up is detected.
  record.StoreRestartPoint();
  record.m_CommonVar[10] = 11;
  record.m_StageClear.assign(4, cPairData());
  record.m_StageEntry = StageEntryRef{2, 1};
  // Saving repairs the record, so this snapshot is taken after that repair and a second save of an
  // untouched record gives the same bytes.
  const std::vector<std::uint8_t> before = Saved(record);

  SaveFileSpec spec = DistinctSpec(913);
  ASSERT_TRUE(WriteSaveFile(spec).WriteTo("user_data/challenge/Challenge.dat"));
  EXPECT_EQ(record.LoadChallenge(), 0);
  spec.version = 912;
  const RecordWriter full = WriteSaveFile(spec);
  // Every boundary up to the two long int lists, then a sample of the places inside them.
  const std::vector<std::size_t>& cuts = full.Boundaries();
  // The last boundary is the complete file, which would load, so the loop stops one before it.
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    // Past index 120 just the multiples of 97 are tried, plus the last two cuts before the
    // complete file. The two lists hold about 2000 numbers, and trying each cut would write and
    // load a file for each.
    if (i > 120 && i % 97 != 0 && i + 3 < cuts.size()) continue;
    RecordWriter part;
    part.Raw(full.Truncated(cuts[i]));
    ASSERT_TRUE(part.WriteTo("user_data/challenge/Challenge.dat"));
    ASSERT_EQ(record.LoadChallenge(), 0) << cuts[i];
  }
  EXPECT_EQ(Saved(record), before);
  // The place and the restart copy are not part of the file, so the byte comparison above cannot
  // see a change to them.
  EXPECT_EQ(record.m_StageEntry.nNode, 2);
  EXPECT_EQ(record.m_StageEntry.nEntry, 1);
  EXPECT_EQ(record.m_RestartVar[10], 10);
  EXPECT_EQ(record.m_bRestartStored, 1);
}

TEST_F(SaveDataTest, ChallengeLivesRule) {
  struct Case {
    int unlimited, storedLives, initialLives;
    int wantLives, wantLives2;
  };
  // Slot 11 holds the stored lives and slot 10 keeps 110 from DistinctSpec. With unlimited lives
  // both counters become 999999; otherwise m_nLives2 stays as stored, and m_nLives is replaced
  // just when it is 999999.
  const Case cases[] = {
      {1, 3, 5, 999999, 999999},
      {0, 999999, 5, 5, 110},  // a stale unlimited value gives the starting lives
      {0, 3, 5, 3, 110},
  };
  for (const Case& c : cases) {
    // The rule reads entry 1 of both lists. The neighbours hold other values (0 and 9), so a wrong
    // index changes the result.
    g_SystemData.m_vecUnlimitedLives = {0, c.unlimited, 0, 0};
    g_SystemData.m_vecInitialLives = {9, c.initialLives, 9, 9};
    SaveFileSpec spec = DistinctSpec(912);
    spec.body[SB_LIVES] = c.storedLives;
    ASSERT_TRUE(WriteSaveFile(spec).WriteTo("user_data/challenge/Challenge.dat"));
    cSaveData record;
    ASSERT_EQ(record.LoadChallenge(), 1);
    EXPECT_EQ(record.m_nLives, c.wantLives) << c.storedLives;
    EXPECT_EQ(record.m_nLives2, c.wantLives2) << c.storedLives;
  }
  std::filesystem::remove("user_data/challenge/Challenge.dat");
  cSaveData record;
  // g_SystemData still holds the last row, not unlimited with 5 starting lives, so the rule would
  // turn this 999999 into 5 if it ran after the failed load.
  record.m_nLives = 999999;
  EXPECT_EQ(record.LoadChallenge(), 0);
  EXPECT_EQ(record.m_nLives, 999999);  // nothing read: not even the lives rule runs
}

}  // namespace
