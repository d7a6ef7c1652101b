// Reading and writing data\System.dat: the 912 layout, every older version's layout and upgrades, damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data/records/Database.h"
#include "data/system/SystemData.h"
#include "platform/Path.h"
#include "platform/Sjis.h"
#include "support/ScratchDir.h"
#include "support/SystemDatWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks how cSystemData reads and writes its file by setting it against WriteSystemDat, a second
// writer that produces the layout of a chosen version. The usual path is to fill a record, write
// it as an old version, load those bytes into another record and compare the members with what the
// file and the upgrades give. SaveBytes and LoadBytes run the record's own code on memory buffers,
// while the damage test goes through LoadFromFile and a file on disk. Music slots are checked
// against the shared g_Database, so their test changes that list.
std::string Sjis(const char* utf8) { return plat::Utf8ToSjis(utf8); }

// Takes the record by non-const reference because Save can change it: music slots that name no
// record become 0 in the object itself, not just in the bytes.
Bytes SaveBytes(cSystemData& d) {
  DataFilePtr file = OpenDataBufferWrite();
  EXPECT_TRUE(d.Save(*file));
  return file->Bytes();
}

// A buffer that cannot be opened counts as a failed load. CloseDataFile stands left of && so that
// it runs after a failed Load too; the result is true only when both succeed.
bool LoadBytes(cSystemData& d, const Bytes& bytes) {
  DataFilePtr file = OpenDataBufferRead(bytes, "data\\System.dat");
  if (!file) return false;
  const bool loaded = d.Load(*file);
  return CloseDataFile(std::move(file)) && loaded;
}

// Writes in the machine's own byte order and without a range check, so offset + 4 must lie within
// the buffer. memcpy also copes with unaligned offsets, which occur because the body holds three
// single bytes and strings of varying length.
void PutInt(Bytes& bytes, std::size_t offset, std::int32_t value) { std::memcpy(bytes.data() + offset, &value, 4); }

// A project that differs from the defaults wherever a file can show it.
cSystemData DistinctSystemData() {
  cSystemData d;
  int i = 0;
  for (const SystemDatRow& row : SystemDatRows()) {
    // Counts rows without a member too, so a value tells the row's place in the table: the first
    // row gives 101, the second 102. Members swapped or shifted on reading therefore show the
    // wrong number.
    ++i;
    if (row.intMember) d.*(row.intMember) = 100 + i;
    if (row.byteMember) d.*(row.byteMember) = static_cast<BYTE>(100 + i);
  }
  d.m_strTitle = Sjis("テストゲーム");
  for (std::size_t g = 0; g < d.m_vecCarryOver.size(); ++g) {
    // The two patterns overlap only in part, so mixed-up lists show: group 0 is only carried over,
    // group 1 only reset, group 2 neither and group 9 both.
    d.m_vecCarryOver[g] = static_cast<BYTE>(g % 3 == 0);
    d.m_vecCarryReset[g] = static_cast<BYTE>(g % 4 == 1);
  }
  for (int k = 0; k < 5; ++k) {
    cStatusItem& item = d.m_vecStatusItem[k];
    // Show and icon alternate against each other: item 0 has 0 and 1, item 1 the reverse. Cells
    // (10 to 14) and thresholds (20 to 24) use separate ranges, so a field read from its
    // neighbour's place is noticed.
    item.m_bShow = k % 2;
    item.m_bIcon = 1 - k % 2;
    item.m_nCells = 10 + k;
    item.m_bShowNumber = 1;
    item.m_nThreshold = 20 + k;
    item.m_bPercent = k % 2;
    item.m_strLabel = "L" + std::to_string(k);
  }
  d.m_vecInitialLives = {3, 4, 6, 7};
  d.m_vecUnlimitedLives = {0, 1, 0, 1};
  d.m_vecRankSetting[3].m_bRanking = 1;
  // Six kinds, one more than RANKKIND_COUNT, so reading has to follow the list's own stored length
  // and not the number of known kinds.
  d.m_vecRankSetting[3].m_vecKind = {0, 1, 0, 1, 1, 1};
  // The index is appended to the default text, which gives a term something to recognise it by
  // even where the default is empty, as term 22 is.
  for (std::size_t t = 0; t < d.m_vecTerm.size(); ++t) d.m_vecTerm[t] += std::to_string(t);
  for (std::size_t s = 0; s < d.m_vecSystemSe.size(); ++s) d.m_vecSystemSe[s] = "se" + std::to_string(s) + ".wav";
  d.m_vecBgmLoop = {0, 1, 0, 1};
  d.m_vecTitleMenu[2].m_bEnable = 1;
  d.m_vecMapMenu[0].m_bEnable = 1;
  d.m_vecOptionMenu[5].m_strCaption = "x";
  d.m_vecRankingModeName.push_back("fifth");
  d.m_vecSysIniKey[8].SetString("FreeStage", "data\\stg4\\open.stg4");
  d.m_vecSysIniKey[3].m_nDefault = 1;
  return d;
}

// Compares Save with the other writer byte by byte, then loads the bytes and saves once more. That
// second save is the broad check of Load: a stored member it dropped or put elsewhere would change
// the bytes.
TEST(SystemDataFileTest, Version912LayoutIsByteExact) {
  cSystemData src = DistinctSystemData();
  // Built before SaveBytes runs, since saving may rewrite music slots in src.
  const Bytes expected = WriteSystemDat(src, 912).Bytes();
  const Bytes saved = SaveBytes(src);
  ASSERT_EQ(saved, expected);

  // Header 912, 87 blocks (84 int32 and 3 bytes), then one string.
  std::int32_t word = 0;
  std::memcpy(&word, saved.data(), 4);
  EXPECT_EQ(word, 912);
  std::memcpy(&word, saved.data() + 4, 4);
  EXPECT_EQ(word, 87);
  // The string count follows 8 header bytes, 84 * 4 = 336 bytes of int32 and 3 single bytes, so it
  // sits at offset 347.
  std::memcpy(&word, saved.data() + 8 + 84 * 4 + 3, 4);
  EXPECT_EQ(word, 1);

  cSystemData loaded;
  ASSERT_TRUE(LoadBytes(loaded, saved));
  EXPECT_EQ(SaveBytes(loaded), expected);
  EXPECT_EQ(loaded.m_strTitle, src.m_strTitle);
  EXPECT_EQ(loaded.m_vecRankSetting[3].m_vecKind, src.m_vecRankSetting[3].m_vecKind);
  EXPECT_EQ(loaded.m_vecRankingModeName.size(), 5u);
  EXPECT_EQ(loaded.m_vecSysIniKey[8].m_strDefault, "data\\stg4\\open.stg4");
}

// Visits both sides of each change in the body layout. A row stored in versions 221 to 259, for
// example, adds 220, 221, 259 and 260. The set drops versions that several rows share.
TEST(SystemDataFileTest, EveryVersionThresholdOfTheBody) {
  std::set<int> versions = {0, 1, 911, 912};
  for (const SystemDatRow& row : SystemDatRows()) {
    for (int v : {row.from - 1, row.from})
      if (v >= 0) versions.insert(v);
    // The guard keeps 913 out of the set: a file newer than 912 is refused, so its load would
    // fail.
    if (row.until < 912) versions.insert({row.until, row.until + 1});
  }
  // The ends of the version ranges of the upgrades.
  for (int v : {616, 617, 655, 656, 816, 817, 821, 822, 832, 889, 890, 893, 894, 895}) versions.insert(v);

  const cSystemData src = DistinctSystemData();
  const cSystemData fresh;
  for (int v : versions) {
    SCOPED_TRACE("version " + std::to_string(v));
    cSystemData loaded;
    ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, v).Bytes()));
    EXPECT_EQ(loaded.m_strTitle, src.m_strTitle);
    for (const SystemDatRow& row : SystemDatRows()) {
      if (!row.intMember && !row.byteMember) continue;
      const auto value = [&row](const cSystemData& d) {
        return row.intMember ? d.*(row.intMember) : static_cast<int>(d.*(row.byteMember));
      };
      // The expected value has three sources, in order of precedence: the file if this version
      // stores the row, else the row's older value if it has one, else the constructor's default.
      // olderValue receives the loaded record, so it can derive its result from members already
      // read from the same file.
      int want = value(fresh);
      if (v >= row.from && v <= row.until)
        want = value(src);
      else if (row.olderValue)
        want = row.olderValue(v, loaded);
      EXPECT_EQ(value(loaded), want) << row.name;
    }
  }
}

TEST(SystemDataFileTest, ScratchValueOnlyInVersions221To259) {
  // A file that holds the scratch int32 where the reader expects none (or the reverse) would
  // shift every later member; the sweep above checks them, this checks the dropped value
  // reaches no member.
  cSystemData src = DistinctSystemData();
  // The outer pair lies just beyond the range and the inner pair on its first and last version, so
  // a limit that is off by one shows at either end.
  for (int v : {220, 221, 259, 260}) {
    cSystemData loaded;
    ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, v).Bytes())) << v;
    EXPECT_EQ(loaded.m_bLegacyScroll, src.m_bLegacyScroll) << v;
    EXPECT_EQ(loaded.m_nStageCount, src.m_nStageCount) << v;
  }
}

// The 21 terms an editor of version 150 stored: today's list without terms 8, 9, 14 to 16 and 22 to 24.
std::vector<std::string> TermsOfVersion150() {
  const cSystemData d;
  std::vector<std::string> old;
  // The skipped indices count in today's list and the remaining terms close up: today's term 10
  // lands at 8, term 17 at 12 and term 25 at 17.
  for (int t = 0; t < 29; ++t)
    if (!(t == 8 || t == 9 || (t >= 14 && t <= 16) || (t >= 22 && t <= 24))) old.push_back(d.m_vecTerm[t]);
  return old;
}

TEST(SystemDataFileTest, OldTermListsGrowToTodaysTerms) {
  // Both versions lie before the first term upgrade, that of 169, so their files pass through all
  // of the term upgrades and must end up alike.
  for (int v : {150, 168}) {
    cSystemData src;
    src.m_vecTerm = TermsOfVersion150();
    cSystemData loaded;
    ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, v).Bytes()));
    std::vector<std::string> expected = cSystemData().m_vecTerm;
    // Term 22 is filled by the upgrade of version 756; a new project leaves it empty.
    expected[22] = Sjis("マップへ戻る");
    EXPECT_EQ(loaded.m_vecTerm, expected) << v;
  }
  // 755 gets only the back-to-map term, opened at 22.
  cSystemData src;
  // Opening slot 22 moves t22 to 23 and so on up to t27 at 28. t28 drops off the end, because the
  // list stays 29 long.
  src.m_vecTerm.assign(29, "");
  for (int t = 0; t < 29; ++t) src.m_vecTerm[t] = "t" + std::to_string(t);
  cSystemData loaded;
  ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, 755).Bytes()));
  EXPECT_EQ(loaded.m_vecTerm[21], "t21");
  EXPECT_EQ(loaded.m_vecTerm[22], Sjis("マップへ戻る"));
  EXPECT_EQ(loaded.m_vecTerm[23], "t22");
  EXPECT_EQ(loaded.m_vecTerm[28], "t27");
}

TEST(SystemDataFileTest, EachTermUpgradeStopsAtItsVersion) {
  // Stored terms "t0" to "t28"; the upgrades of 169, 181, 193 and 756 open slots in them.
  const std::string on = Sjis("オートセーブＯＮ"), hp = Sjis("残りHP"), sp = Sjis("残りSP"), retry = Sjis("リトライ"),
                    map = Sjis("マップへ戻る");
  struct Case {
    int version;
    std::vector<std::pair<int, std::string>> terms;  // term index, text after the load
  };
  // Term 28 tells how many slots were opened before it: 8 for version 168 (28 - 8 = 20), 5 for 169
  // and 180, 3 for 181 and 192, 1 for 193 and 755, none for 756. The versions stand at both ends
  // of each range, so an upgrade that starts or stops one version off changes a row. The equal
  // texts at 22 and 24 come from two upgrades, those of 756 and 193.
  const Case cases[] = {
      {168, {{8, hp}, {9, sp}, {12, "t10"}, {14, on}, {22, map}, {23, retry}, {24, map}, {28, "t20"}}},
      {169, {{8, hp}, {9, sp}, {12, "t10"}, {14, "t12"}, {22, map}, {23, retry}, {24, map}, {28, "t23"}}},
      {180, {{8, hp}, {9, sp}, {12, "t10"}, {14, "t12"}, {22, map}, {23, retry}, {24, map}, {28, "t23"}}},
      {181, {{8, "t8"}, {9, "t9"}, {12, "t12"}, {22, map}, {23, retry}, {24, map}, {28, "t25"}}},
      {192, {{8, "t8"}, {22, map}, {23, retry}, {24, map}, {28, "t25"}}},
      {193, {{8, "t8"}, {21, "t21"}, {22, map}, {23, "t22"}, {24, "t23"}, {28, "t27"}}},
      {755, {{21, "t21"}, {22, map}, {23, "t22"}, {28, "t27"}}},
      {756, {{8, "t8"}, {12, "t12"}, {14, "t14"}, {22, "t22"}, {23, "t23"}, {28, "t28"}}},
  };
  cSystemData src;
  for (int t = 0; t < 29; ++t) src.m_vecTerm[t] = "t" + std::to_string(t);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cSystemData loaded;
    ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, c.version).Bytes()));
    // Ends the test here if the length is wrong, because the loop below indexes up to term 28.
    ASSERT_EQ(loaded.m_vecTerm.size(), 29u);
    for (const auto& [index, text] : c.terms) EXPECT_EQ(loaded.m_vecTerm[index], text) << "term " << index;
  }
}

TEST(SystemDataFileTest, IniKeysNamedByTheUpgradesOfSomeVersionsOnly) {
  struct Case {
    int version;
    int index;
    const char* wantName;
    int wantDefault;
  };
  // The file stores eleven keys whose descriptors 9 and 10 carry their own names and defaults.
  const Case cases[] = {
      {671, 9, "English", 0},
      {672, 9, "Eng", 5},
      {841, 10, "Midi_DirectMusic", 1},
      {842, 10, "Midi", 0},
  };
  // The stored names and defaults differ from those the upgrades write (English with 0,
  // Midi_DirectMusic with 1). An Eng with 5 after the load therefore proves that the upgrade did
  // not run. At 671 it is overwritten in place, and the table keeps its eleven keys.
  cSystemData src;
  src.m_vecSysIniKey[9].SetInt("Eng", 5);
  src.m_vecSysIniKey[10].SetInt("Midi", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cSystemData loaded;
    ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, c.version).Bytes()));
    ASSERT_EQ(loaded.m_vecSysIniKey.size(), 11u);
    EXPECT_EQ(loaded.m_vecSysIniKey[c.index].m_strKeyName, c.wantName);
    EXPECT_EQ(loaded.m_vecSysIniKey[c.index].m_nDefault, c.wantDefault);
  }
}

// Stored flags run from 10 to 34, so an opened slot (0 or 1) stands out and each survivor tells
// its old group. Version 150 opens slots 9, 15 and 18; the list stays 25 long, so the last three
// flags, 32 to 34, are lost and slot 24 ends with 31. Version 168 opens two slots, 205 only slot
// 9, and 210 none.
TEST(SystemDataFileTest, CarryOverSlotsOpenedByOldVersions) {
  struct Case {
    int version;
    std::vector<int> expected;  // the stored flags were 10 + group
  };
  const Case cases[] = {
      {150, {10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 19, 20, 21, 22, 23, 0, 24, 25, 1, 26, 27, 28, 29, 30, 31}},
      {167, {10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 19, 20, 21, 22, 23, 0, 24, 25, 1, 26, 27, 28, 29, 30, 31}},
      {168, {10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 19, 20, 21, 22, 23, 0, 24, 25, 26, 27, 28, 29, 30, 31, 32}},
      {205, {10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}},
      {210, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34}},
  };
  for (const Case& c : cases) {
    cSystemData src;
    for (int g = 0; g < 25; ++g) src.m_vecCarryOver[g] = static_cast<BYTE>(10 + g);
    cSystemData loaded;
    ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, c.version).Bytes()));
    EXPECT_EQ(std::vector<int>(loaded.m_vecCarryOver.begin(), loaded.m_vecCarryOver.end()), c.expected) << c.version;
  }
  // A short old list is first made 25 long.
  cSystemData src;
  // Two flags end well short of slot 9, where old versions have a slot opened, so the length has
  // to be made good before anything is inserted there.
  src.m_vecCarryOver = {1, 1};
  cSystemData loaded;
  ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, 209).Bytes()));
  EXPECT_EQ(loaded.m_vecCarryOver.size(), 25u);
}

// A 168 file lacks the auto-save entry. Loading inserts it at index 1, enabled, and the later
// entries move up together with their switches: the disabled last entry goes from 2 to 3. A 169
// file counts as up to date, so its three entries stay three.
TEST(SystemDataFileTest, AutoSaveEntryOfOldMapMenus) {
  cSystemData src;
  src.m_vecMapMenu.resize(3);
  const char* captions[] = {"セーブ", "もどる", "タイトルへ"};
  for (int i = 0; i < 3; ++i) {
    src.m_vecMapMenu[i].m_strCaption = Sjis(captions[i]);
    src.m_vecMapMenu[i].m_bEnable = i < 2;
  }
  cSystemData loaded;
  ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, 168).Bytes()));
  ASSERT_EQ(loaded.m_vecMapMenu.size(), 4u);
  const char* want[] = {"セーブ", "オートセーブ", "もどる", "タイトルへ"};
  const int enabled[] = {1, 1, 1, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(plat::SjisToUtf8(loaded.m_vecMapMenu[i].m_strCaption), want[i]);
    EXPECT_EQ(loaded.m_vecMapMenu[i].m_bEnable, enabled[i]);
  }
  cSystemData kept;
  ASSERT_TRUE(LoadBytes(kept, WriteSystemDat(src, 169).Bytes()));
  EXPECT_EQ(kept.m_vecMapMenu.size(), 3u);
}

// Each case stores the key table of the last version before a change, so it passes through that
// upgrade and the later ones. The tables hold five, six, seven, nine and ten keys, and eleven
// after each load.
TEST(SystemDataFileTest, IniKeysOfOldVersionsBecomeTodaysTable) {
  struct Case {
    int version;
    std::vector<const char*> stored;
    int direct3d;
  };
  const Case cases[] = {
      {285, {"WindowMode", "Bpp", "VSync", "ShowFps", "FreeStage"}, 1},
      {566, {"Direct3D", "WindowMode", "Bpp", "VSync", "ShowFps", "FreeStage"}, 0},
      {567, {"Direct3D", "WindowMode", "Bpp", "VSync", "DD_VideoStretch", "ShowFps", "FreeStage"}, 0},
      {671,
       {"Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache", "DD_FontCache", "DD_VideoStretch", "ShowFps",
        "FreeStage"},
       0},
      {841,
       {"Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache", "DD_FontCache", "DD_VideoStretch", "ShowFps",
        "FreeStage", "English"},
       0},
  };
  const cSystemData fresh;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cSystemData src;
    src.m_vecSysIniKey.clear();
    for (const char* name : c.stored) {
      src.m_vecSysIniKey.emplace_back();
      // An old automatic vsync value of 3 is cut to 2 by the first upgrade only.
      src.m_vecSysIniKey.back().SetInt(name, std::string(name) == "VSync" ? 3 : 0);
      // The marker names the key this text was stored with, so the checks below can tell which
      // descriptor an opened slot took its text from.
      src.m_vecSysIniKey.back().m_strDefault = std::string("s.") + name;
    }
    cSystemData loaded;
    ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, c.version).Bytes()));
    ASSERT_EQ(loaded.m_vecSysIniKey.size(), 11u);
    for (int i = 0; i < 11; ++i)
      EXPECT_EQ(loaded.m_vecSysIniKey[i].m_strKeyName, fresh.m_vecSysIniKey[i].m_strKeyName) << i;
    // Only the 285 file lacks Direct3D, and the upgrade adds it with 1. In the other files the
    // stored 0 stays.
    EXPECT_EQ(loaded.m_vecSysIniKey[0].m_nDefault, c.direct3d);
    EXPECT_EQ(loaded.m_vecSysIniKey[3].m_nDefault, c.version < 286 ? 2 : 3);
    // The first three files have no DD_FontCache and get it with 1; from 671 on the stored 0 is
    // kept.
    EXPECT_EQ(loaded.m_vecSysIniKey[5].m_nDefault, c.version < 568 ? 1 : 0);
    // No case stores a key at index 10, so the 1 comes from the upgrade each time.
    EXPECT_EQ(loaded.m_vecSysIniKey[10].m_nDefault, 1);
    // A slot opened for a new key keeps the string default of the descriptor that was there.
    EXPECT_EQ(loaded.m_vecSysIniKey[0].m_strDefault, c.version < 286 ? "s.WindowMode" : "s.Direct3D");
    // Trace for version 566: ShowFps is at 4 when DD_VideoStretch is inserted there and takes over
    // its text; the font caches are then inserted at 4 and take the same text again. A 567 file
    // already has DD_VideoStretch at 4, and a 671 file has its own D3D_FontCache there.
    const char* slot4 = c.version < 567 ? "s.ShowFps" : c.version < 568 ? "s.DD_VideoStretch" : "s.D3D_FontCache";
    EXPECT_EQ(loaded.m_vecSysIniKey[4].m_strDefault, slot4);
  }
}

// Shows two version limits and one length rule. Version 203 ends with the number switch on, 204
// with it off. Up to 586 the stored threshold 7 does not survive: the two gauges get 33 percent,
// the other checked items 0. From 587 on the 7 stays, with the percent flag off. A stored list of
// three items is filled up to five.
TEST(SystemDataFileTest, StatusItemsOfOldVersions) {
  struct Case {
    int version;
    int itemsStored;
    int showNumber;
    int gaugeThreshold, gaugePercent;
  };
  const Case cases[] = {
      {203, 5, 1, 33, 1},
      {204, 5, 0, 33, 1},
      {586, 3, 0, 33, 1},
      {587, 5, 0, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cSystemData src;
    src.m_vecStatusItem.resize(c.itemsStored);
    for (cStatusItem& item : src.m_vecStatusItem) item.m_nThreshold = 7;
    cSystemData loaded;
    ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, c.version).Bytes()));
    ASSERT_EQ(loaded.m_vecStatusItem.size(), 5u);
    EXPECT_EQ(loaded.m_vecStatusItem[0].m_bShowNumber, c.showNumber);
    EXPECT_EQ(loaded.m_vecStatusItem[0].m_nThreshold, c.version < 587 ? 0 : 7);
    for (int item : {STATUSITEM_HP, STATUSITEM_SP}) {
      EXPECT_EQ(loaded.m_vecStatusItem[item].m_nThreshold, c.gaugeThreshold);
      EXPECT_EQ(loaded.m_vecStatusItem[item].m_bPercent, c.gaugePercent);
    }
    EXPECT_EQ(loaded.m_vecStatusItem[4].m_nThreshold, c.version < 587 ? 0 : 7);
  }
}

TEST(SystemDataFileTest, ListsOlderVersionsLackOrChanged) {
  const cSystemData src;
  // Objects whose lists differ from what the upgrades set, to see each upgrade act.
  const auto target = [] {
    cSystemData d;
    d.m_vecCarryReset.assign(25, 1);
    d.m_vecBgmLoop.assign(4, 0);
    d.m_vecUnlimitedLives.assign(4, 7);
    return d;
  };
  struct Case {
    int version;
    std::vector<BYTE> carryReset;
    std::vector<BYTE> bgmLoop;
    std::vector<int> unlimited;
    int rankKinds;  // of story mode
  };
  const std::vector<BYTE> reset = src.m_vecCarryReset;
  // Up to 500 the reset flags end as 0, in 501 they come from the file. Unlimited lives change
  // between 190 and 201, and the ranking kinds grow from 3 to 5 between 180 and 185. target()
  // starts with loops 0 and lives 7, which occur in no expected row, so a list the load leaves
  // alone fails the comparison.
  const Case cases[] = {
      {180, std::vector<BYTE>(25, 0), {1, 1, 1, 1}, {0, 0, 0, 1}, 3},
      {185, std::vector<BYTE>(25, 0), {1, 1, 1, 1}, {0, 0, 0, 1}, 5},
      {190, std::vector<BYTE>(25, 0), {1, 1, 1, 1}, {0, 0, 0, 1}, 5},
      {201, std::vector<BYTE>(25, 0), {1, 1, 1, 1}, {1, 1, 1, 1}, 5},
      {202, std::vector<BYTE>(25, 0), {1, 1, 1, 1}, {1, 1, 1, 1}, 5},
      {500, std::vector<BYTE>(25, 0), {1, 1, 1, 1}, {1, 1, 1, 1}, 5},
      {501, reset, {1, 1, 1, 1}, {1, 1, 1, 1}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cSystemData loaded = target();
    ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, c.version).Bytes()));
    EXPECT_EQ(loaded.m_vecCarryReset, c.carryReset);
    EXPECT_EQ(loaded.m_vecBgmLoop, c.bgmLoop);
    EXPECT_EQ(loaded.m_vecUnlimitedLives, c.unlimited);
    EXPECT_EQ(loaded.GetRankKindCount(0), c.rankKinds);
  }
}

// A count of 0 has two meanings. For a number list it says that nothing is stored, so the 9s set
// before the load remain. String and menu lists take it literally and become empty, although a new
// record starts with entries in both.
TEST(SystemDataFileTest, EmptyStoredListsKeepOrEmpty) {
  cSystemData src;
  src.m_vecInitialLives.clear();  // count 0: the lives keep their values
  src.m_vecTerm.clear();          // count 0: no terms
  src.m_vecTitleMenu.clear();
  cSystemData loaded;
  loaded.m_vecInitialLives = {9, 9, 9, 9};
  ASSERT_TRUE(LoadBytes(loaded, WriteSystemDat(src, 912).Bytes()));
  EXPECT_EQ(loaded.m_vecInitialLives, (std::vector<int>{9, 9, 9, 9}));
  EXPECT_TRUE(loaded.m_vecTerm.empty());
  EXPECT_TRUE(loaded.m_vecTitleMenu.empty());
}

TEST(SystemDataFileTest, MusicSlotsNamingNoRecordBecomeZero) {
  cSystemData d;
  d.m_vecBgm = {1, 2};
  // With no music records at all, even the small slot values 1 and 2 fall back to 0.
  d.FixBgmIndices(0);
  EXPECT_EQ(d.m_vecBgm, (std::vector<int>{0, 0}));

  // Loading and saving check the slots against the music records of the database.
  const std::vector<cBgmData> music = g_Database.m_vecBgm;
  // Three records make 0 to 2 the valid slot values, so -1 and 3 become 0 on loading, and 5 does
  // on saving.
  g_Database.m_vecBgm.resize(3);
  cSystemData src;
  src.m_vecBgm = {-1, 0, 2, 3};
  const Bytes file = WriteSystemDat(src, 912).Bytes();
  cSystemData loaded;
  ASSERT_TRUE(LoadBytes(loaded, file));
  EXPECT_EQ(loaded.m_vecBgm, (std::vector<int>{0, 0, 2, 0}));
  src.m_vecBgm = {2, 2, 5, 2};
  cSystemData saved;
  ASSERT_TRUE(LoadBytes(saved, SaveBytes(src)));
  // Save corrected src itself, so the loaded record can be compared with src as it stands after
  // the call.
  EXPECT_EQ(src.m_vecBgm, (std::vector<int>{2, 2, 0, 2}));
  EXPECT_EQ(saved.m_vecBgm, src.m_vecBgm);
  g_Database.m_vecBgm = music;
}

// Each case damages a valid version 912 file; extra counts are addressed by extra number 1 to 15.
struct Damage {
  const char* name;
  // extras holds byte offsets and starts at 0, so extra number 1 is extras[0]. As apply is a plain
  // function pointer, it takes only lambdas without captures; all that a case needs comes through
  // the two arguments.
  void (*apply)(Bytes& bytes, const std::vector<std::size_t>& extras);
};

TEST(SystemDataFileTest, DamagedFilesFailAndLeaveTheRecordAsItWas) {
  // Fixed offsets serve only the front of the file: version at 0, block count at 4, body from 8,
  // with the stage count at 8 + 15 * 4 = 68. Later counts move with the lists and strings before
  // them and are found through extras. In the first ranking setting, the 4 bytes of the list's
  // count and 12 more bytes precede the kind count.
  const Damage cases[] = {
      {"empty", [](Bytes& b, const auto&) { b.clear(); }},
      {"three bytes", [](Bytes& b, const auto&) { b.resize(3); }},
      {"header only", [](Bytes& b, const auto&) { b.resize(4); }},
      {"newer version", [](Bytes& b, const auto&) { PutInt(b, 0, 913); }},
      {"all-ones version", [](Bytes& b, const auto&) { PutInt(b, 0, -1); }},
      {"88 blocks", [](Bytes& b, const auto&) { PutInt(b, 4, 88); }},
      {"negative blocks", [](Bytes& b, const auto&) { PutInt(b, 4, -1); }},
      {"negative stage count", [](Bytes& b, const auto&) { PutInt(b, 8 + 15 * 4, -1); }},
      {"huge stage count", [](Bytes& b, const auto&) { PutInt(b, 8 + 15 * 4, SYSTEM_STAGECOUNT_MAX + 1); }},
      {"huge carry-over count", [](Bytes& b, const auto& e) { PutInt(b, e[0], 0x7fffffff); }},
      {"negative status items", [](Bytes& b, const auto& e) { PutInt(b, e[2], -1); }},
      {"huge status items", [](Bytes& b, const auto& e) { PutInt(b, e[2], 0x7fffffff); }},
      {"huge lives count", [](Bytes& b, const auto& e) { PutInt(b, e[3], 0x40000000); }},
      {"negative ranking settings", [](Bytes& b, const auto& e) { PutInt(b, e[5], -2); }},
      {"huge kind list", [](Bytes& b, const auto& e) { PutInt(b, e[5] + 4 + 12, 0x7fffffff); }},
      {"negative terms", [](Bytes& b, const auto& e) { PutInt(b, e[6], -1); }},
      {"huge terms", [](Bytes& b, const auto& e) { PutInt(b, e[6], 0x7fffffff); }},
      {"term length 0", [](Bytes& b, const auto& e) { PutInt(b, e[6] + 4, 0); }},
      {"term without its NUL",
       [](Bytes& b, const auto& e) {
         // The stored length includes the closing NUL: with length 6 the text starts at e[6] + 8
         // and its NUL is at e[6] + 13. Overwriting that byte leaves the counts right and only the
         // terminator wrong.
         std::int32_t length = 0;
         std::memcpy(&length, b.data() + e[6] + 4, 4);
         b[e[6] + 8 + length - 1] = 'x';
       }},
      {"negative sound names", [](Bytes& b, const auto& e) { PutInt(b, e[7], -1); }},
      {"negative title menu", [](Bytes& b, const auto& e) { PutInt(b, e[10], -1); }},
      {"huge option menu", [](Bytes& b, const auto& e) { PutInt(b, e[12], 0x10000000); }},
      {"negative mode names", [](Bytes& b, const auto& e) { PutInt(b, e[13], -1); }},
      {"negative key table", [](Bytes& b, const auto& e) { PutInt(b, e[14], -1); }},
      {"key table cut short", [](Bytes& b, const auto&) { b.pop_back(); }},
  };
  std::vector<std::size_t> extras;
  cSystemData src = DistinctSystemData();
  const Bytes valid = WriteSystemDat(src, 912, &extras).Bytes();
  // The cases index up to e[14], so all fifteen offsets must exist before one of them runs.
  ASSERT_EQ(extras.size(), 15u);

  ScratchDir dir;
  // Writes the bytes as the project's System.dat.
  const auto put = [](const Bytes& bytes) {
    // The path cache is dropped after the write, so that the load does not work with what an
    // earlier lookup found.
    ScratchDir::Write("data/System.dat", std::string(bytes.begin(), bytes.end()));
    plat::InvalidatePathCache();
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = valid;
    c.apply(bytes, extras);
    put(bytes);
    cSystemData target;
    // This title sets the record apart from one that was merely reset to its defaults. Comparing
    // the saved bytes from before and after then covers the stored members as a whole, not just
    // the title.
    target.m_strTitle = "kept";
    const Bytes before = SaveBytes(target);
    EXPECT_EQ(target.LoadFromFile("data\\System.dat"), 0);
    EXPECT_EQ(SaveBytes(target), before);
  }

  // The undamaged file takes the same route and loads, which shows that the failures above come
  // from the damage and not from the way the file is put in place.
  put(valid);
  cSystemData target;
  EXPECT_EQ(target.LoadFromFile("data\\System.dat"), 1);
  EXPECT_EQ(SaveBytes(target), valid);
}

TEST(SystemDataFileTest, EveryTruncationFails) {
  cSystemData src = DistinctSystemData();
  const RecordWriter file = WriteSystemDat(src, 912);
  // Runs from 0 to one byte short of the full file. Cuts that fall exactly between two lists must
  // fail as well, so a 912 file may not simply leave out its last lists.
  for (std::size_t size = 0; size < file.Bytes().size(); ++size) {
    cSystemData target;
    EXPECT_FALSE(LoadBytes(target, file.Truncated(size))) << size;
  }
}

TEST(SystemDataFileTest, NegativeNumberListCountsKeepTheLists) {
  std::vector<std::size_t> extras;
  const Bytes valid = WriteSystemDat(cSystemData(), 912, &extras).Bytes();
  // A count of 0 or less keeps a number list: the elements that follow it are then read as the
  // next list, so only the last number list (the loop flags, before the menus' own count) is
  // cut out cleanly here.
  Bytes bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(extras[9]));
  const Bytes menus(valid.begin() + static_cast<std::ptrdiff_t>(extras[10]), valid.end());
  const std::int32_t minus = -3;
  bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(&minus),
               reinterpret_cast<const std::uint8_t*>(&minus) + 4);
  bytes.insert(bytes.end(), menus.begin(), menus.end());
  cSystemData loaded;
  // Three flags in place of the usual four, so a refill with defaults or a resize would show.
  loaded.m_vecBgmLoop = {0, 0, 1};
  ASSERT_TRUE(LoadBytes(loaded, bytes));
  EXPECT_EQ(loaded.m_vecBgmLoop, (std::vector<BYTE>{0, 0, 1}));
}

}  // namespace
