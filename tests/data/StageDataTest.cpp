// Reading and writing stage files: the 912 layout, every older version's upgrades, defaults, derived values and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "PaletteTestEnv.h"
#include "StageFileWriter.h"
#include "data/stage/StageData.h"
#include "support/PlaySessionReset.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Getter = double (*)(const cStageData&);

// Every numeric settings entry by its number, read from the record.
#define E(n, member)                                          \
  {                                                           \
    n, [](const cStageData& s) -> double { return s.member; } \
  }
// Lets the tests compare a stage record with a StageFileSpec by entry number. The lambdas capture
// nothing, so they convert to plain function pointers, and an int32 or a flag becomes a double
// without loss. The keys run from 2 to 99, as in StageSettingRows(); a row there without a getter
// here would make at() throw in the threshold test.
const std::map<int, Getter> kEntries = {
    E(2, m_nWidth),
    E(3, m_nReserved1),
    E(4, m_nReserved2),
    E(5, m_nHeight),
    E(6, m_bScrollLimitLeft),
    E(7, m_bScrollLimitRight),
    E(8, m_bScrollLimitTop),
    E(9, m_bScrollLimitBottom),
    E(10, m_nScrollLimitLeft),
    E(11, m_nScrollLimitRight),
    E(12, m_nScrollLimitTop),
    E(13, m_nScrollLimitBottom),
    E(14, m_nFps),
    E(15, m_bTimeLimit),
    E(16, m_nTimeLimit),
    E(17, m_nTimeWarning),
    E(18, m_bAutoScrollX),
    E(19, m_bAutoScrollY),
    E(20, m_nAutoScrollSpeedX),
    E(21, m_nAutoScrollSpeedY),
    E(22, m_dGravitySetting),
    E(23, m_nHitLevel),
    E(24, m_nShotHitsPerFrame),
    E(25, m_nBgm),
    E(26, m_bBgmLoop),
    E(27, m_bBgmKeep),
    E(28, m_bCharaLayers),
    E(29, m_bRestoreCarryOver),
    E(30, m_bStoreCarryOver),
    E(31, m_bSetupSwitch),
    E(32, m_bNoResult),
    E(33, m_bCaption1),
    E(34, m_bCaption2),
    E(35, m_bClearPicture),
    E(36, m_bGameOverPicture),
    E(37, m_nHeroWalkW),
    E(38, m_nHeroWalkH),
    E(39, m_nHeroFlyW),
    E(40, m_nHeroFlyH),
    E(41, m_nHeroBodyWalkW),
    E(42, m_nHeroBodyWalkH),
    E(43, m_nHeroBodyFlyW),
    E(44, m_nHeroBodyFlyH),
    E(45, m_nHeroShotBoxW),
    E(46, m_nHeroShotBoxH),
    E(47, m_nHeroExtraBoxW),
    E(48, m_nHeroExtraBoxH),
    E(49, m_bHeroWalkBottom),
    E(50, m_bHeroFlyBottom),
    E(51, m_bHeroBodyWalkBottom),
    E(52, m_bHeroBodyFlyBottom),
    E(53, m_anHeroFrameShow[0]),
    E(54, m_anHeroFrameShow[1]),
    E(55, m_anHeroFrameShow[2]),
    E(56, m_anHeroFrameShow[3]),
    E(57, m_anHeroFrameColor[0]),
    E(58, m_anHeroFrameColor[1]),
    E(59, m_anHeroFrameColor[2]),
    E(60, m_anHeroFrameColor[3]),
    E(61, m_nCharaWalkW),
    E(62, m_nCharaWalkH),
    E(63, m_nCharaFlyW),
    E(64, m_nCharaFlyH),
    E(65, m_nCharaBodyWalkW),
    E(66, m_nCharaBodyWalkH),
    E(67, m_nCharaBodyFlyW),
    E(68, m_nCharaBodyFlyH),
    E(69, m_nCharaShotBoxW),
    E(70, m_nCharaShotBoxH),
    E(71, m_bCharaWalkBottom),
    E(72, m_bCharaFlyBottom),
    E(73, m_bCharaBodyWalkBottom),
    E(74, m_bCharaBodyFlyBottom),
    E(75, m_nItemBoxW),
    E(76, m_nItemBoxH),
    E(77, m_nHeroBox2W),
    E(78, m_nHeroBox2H),
    E(79, m_nReserved3),
    E(80, m_nReserved4),
    E(81, m_nCharaBox2W),
    E(82, m_nCharaBox2H),
    E(83, m_nReserved5),
    E(84, m_nReserved6),
    E(85, m_nReserved7),
    E(86, m_nCameraX),
    E(87, m_nCameraY),
    E(88, m_nStepsPerFrame),
    E(89, m_dStepDivisor),
    E(90, m_dStepDivisorSq),
    E(91, m_dSpeedLimit),
    E(92, m_dGravity),
    E(93, m_dMaxSpeed),
    E(94, m_nAirStepLimit),
    E(95, m_bOnScreenHitsOnly),
    E(96, m_nBodyInvincibleOp),
    E(97, m_nHitInvincibleOp),
    E(98, m_nBodyInvincibleCom),
    E(99, m_nHitInvincibleCom),
};
#undef E

// What a file that does not store entry n leaves there (spec: the values written for the
// stage; the record's previous values do not matter: every gated entry gets one).
double OlderValue(int entry, const StageFileSpec& spec) {
  // Throws when the spec lacks the entry, so a missing source value stops the test instead of
  // being compared as 0.
  const auto written = [&spec](int n) { return spec.settings.at(n); };
  switch (entry) {
    case 26: return 1;
    case 27:
    case 32:
    case 34:
    case 51:
    case 52:
    case 53:
    case 73:
    case 74: return 0;
    case 31: return 1;
    case 37:
    case 39:
    case 40:
    case 61:
    case 63: return 16;
    case 38: return 24;
    case 62:
    case 64: return 30;
    // Entries 43, 44, 67 and 68 take over another stored entry instead of a constant. Distinct()
    // gives entry 41 the value 141, so a version 154 file has to load 141 into entry 43 as well.
    case 43: return written(41);
    case 44: return written(42);
    case 67: return written(65);
    case 68: return written(66);
    case 49:
    case 71:
    case 72: return 1;
    case 50: return 0;
    case 57: return 5;
    // Reached if a row gains a first version in StageSettingRows() but no case here; the -1 then
    // shows up as a mismatch unless the record really loads -1.
    default: return -1;
  }
}

class StageDataTest : public PaletteEnv {
 protected:
  // Loads from memory, replacing what s held if the load succeeds. The path is a label: files of
  // other versions go in under the same _912 name, and their version is the first number of the
  // data.
  static int LoadStage(cStageData& s, const RecordWriter& w) {
    return s.LoadFromData(OpenDataBufferRead(w.Bytes(), "data\\stg4\\t.stg4_912"));
  }
  // Copies the half-open range from..to. There is no bounds check, so from must not exceed to, nor
  // to the size.
  static Bytes Slice(const Bytes& b, std::size_t from, std::size_t to) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
  }
};

TEST_F(StageDataTest, Version912RoundTrip) {
  StageFileSpec spec = StageFileSpec::Distinct();
  spec.blocks = {Entry({{BF_GRAPHIC, 1}}, "b", 4, 13)};
  spec.charas = {Entry({{CF_GRAPHIC, 2}, {CF_OPERATEDBY, 0}}, "hero", 2, 12)};
  spec.items = {Entry({}, "coin", 9, 10)};
  // Receives the section ends in file order: ends[0] closes the settings, ends[2] the view
  // margins, ends[8] the placed items and ends[11] the trailer.
  std::vector<std::size_t> ends;
  const RecordWriter w = WriteStageFile(spec, 912, &ends);
  cStageData s;
  ASSERT_EQ(LoadStage(s, w), 1);
  const Bytes saved = Saved(s);

  // The settings (98 numbers, one string), result items and view margins exactly as stored;
  // so are the layers, strings and trailer.
  EXPECT_EQ(Slice(saved, 0, ends[2]), Slice(w.Bytes(), 0, ends[2]));
  // The tail is counted back from the end of both buffers, because the palette and placed lists
  // before it may be saved with a different length than they had in the source. Those lists are
  // left out of the byte comparison.
  const std::size_t tail = w.Bytes().size() - ends[8];
  EXPECT_EQ(Slice(saved, saved.size() - tail, saved.size()), Slice(w.Bytes(), ends[8], w.Bytes().size()));
  std::int32_t blocks = 0;
  // The settings count follows the four-byte version, hence offset 4. It covers entries 2 to 99,
  // which makes 98. This checks the writer's file, and the slice comparison above ties the saved
  // one to it.
  std::memcpy(&blocks, w.Bytes().data() + 4, 4);
  EXPECT_EQ(blocks, 98);
  // The default trailer 123456789 is 0x075BCD15, stored with its low byte first.
  EXPECT_EQ(Slice(saved, saved.size() - 4, saved.size()), (Bytes{0x15, 0xCD, 0x5B, 0x07}));

  for (const auto& [entry, get] : kEntries) EXPECT_EQ(get(s), spec.settings.at(entry)) << "entry " << entry;
  EXPECT_EQ(s.m_strText, "stage text");
  EXPECT_EQ(s.m_vecResultItem, (std::vector<std::int32_t>{1, 0, 1, 0, 1}));
  // Distinct() fills the last number of margin k with k + 3, so margin 4 ends in 7.
  EXPECT_EQ(s.m_ViewMargin[4].m_nBottom, 7);
  ASSERT_EQ(s.m_vecBlock.size(), 1u);
  EXPECT_EQ(s.m_vecBlock[0].m_sCellY, 13);
  EXPECT_EQ(s.m_vecChara[0].m_strName, "hero");
  EXPECT_EQ(s.m_vecItem[0].m_sCellX, 9);
  EXPECT_EQ(s.m_vecBackground[0].m_strPicture, "bmp\\back\\sky.bmp");
  EXPECT_EQ(s.m_vecString[1].m_strText, "first");
  EXPECT_EQ(s.FindHeroIndex(), 0);

  // What was saved reads back to the same bytes.
  cStageData again;
  // The first save already holds whatever loading adjusted, so from here on the whole file can be
  // compared, including the lists skipped above.
  ASSERT_EQ(again.LoadFromData(OpenDataBufferRead(saved, "again")), 1);
  EXPECT_EQ(Saved(again), saved);
}

TEST_F(StageDataTest, EveryVersionThresholdOfTheSettings) {
  // 100 lies below the lowest threshold, 155, so it exercises all the older values at once; 911
  // and 912 are the newest pair.
  std::set<int> versions = {100, 911, 912};
  // Adds the last version without the entry and the first one with it, such as 154 and 155. Rows
  // with 0 are stored in any version and have no such edge. The set merges thresholds that touch,
  // as 183 and 184 do.
  for (const StageSettingRow& row : StageSettingRows())
    if (row.from) versions.insert({row.from - 1, row.from});
  const StageFileSpec spec = StageFileSpec::Distinct();
  for (int v : versions) {
    SCOPED_TRACE("version " + std::to_string(v));
    cStageData s;
    ASSERT_EQ(LoadStage(s, WriteStageFile(spec, v)), 1);
    for (const StageSettingRow& row : StageSettingRows()) {
      // The derived entries 88 to 94 can be compared as stored, because Distinct() gives them the
      // values that loading works out from its hit level.
      const double want = v >= row.from ? spec.settings.at(row.entry) : OlderValue(row.entry, spec);
      EXPECT_EQ(kEntries.at(row.entry)(s), want) << "entry " << row.entry;
    }
  }
}

TEST_F(StageDataTest, ListUpgradesOfOlderVersions) {
  StageFileSpec spec = StageFileSpec::Distinct();
  // All five are on, so an upgrade that switches the last two off is visible.
  spec.resultItems = {1, 1, 1, 1, 1};
  StageLayerSpec scrolling;
  // Only the horizontal direction scrolls by itself. The two rates differ from each other and from
  // 1.0, so a swapped or wrongly converted pair shows up.
  scrolling.autoX = 1;
  scrolling.rateX = 2.0;
  scrolling.rateY = 0.5;
  spec.layers = {scrolling};
  struct Case {
    int version;
    std::vector<std::int32_t> results;
    std::size_t strings;
    double speedX, rateX;
  };
  // The versions sit on both sides of three changes. Before 181 the last two result items load as
  // 0; before 754 the string list is filled up to 1000; before 876 the rate of an auto-scrolled
  // direction becomes its speed and the rate turns into 1.0. From 876 the file has its own speed,
  // here 0.0, and the rate stays 2.0.
  const Case cases[] = {
      {150, {1, 1, 1, 0, 0}, 1000, 2.0, 1.0}, {180, {1, 1, 1, 0, 0}, 1000, 2.0, 1.0},
      {181, {1, 1, 1, 1, 1}, 1000, 2.0, 1.0}, {753, {1, 1, 1, 1, 1}, 1000, 2.0, 1.0},
      {754, {1, 1, 1, 1, 1}, 2, 2.0, 1.0},    {875, {1, 1, 1, 1, 1}, 2, 2.0, 1.0},
      {876, {1, 1, 1, 1, 1}, 2, 0.0, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cStageData s;
    ASSERT_EQ(LoadStage(s, WriteStageFile(spec, c.version)), 1);
    EXPECT_EQ(s.m_vecResultItem, c.results);
    ASSERT_EQ(s.m_vecString.size(), c.strings);
    EXPECT_EQ(s.m_vecString[1].m_strText, "first");
    // With 1000 strings the last one is padding and empty; with 2 it is the stored "first".
    EXPECT_EQ(s.m_vecString.back().m_strText, c.strings == 2 ? "first" : "");
    ASSERT_EQ(s.m_vecBackground.size(), 1u);
    EXPECT_EQ(s.m_vecBackground[0].m_dAutoSpeedX, c.speedX);
    EXPECT_EQ(s.m_vecBackground[0].m_dScrollRateX, c.rateX);
    // The vertical pair is not auto-scrolled and stays.
    EXPECT_EQ(s.m_vecBackground[0].m_dScrollRateY, 0.5);
  }

  // Three result items before 181 become five, the totals off.
  spec.resultItems = {4, 5, 6};
  cStageData s;
  ASSERT_EQ(LoadStage(s, WriteStageFile(spec, 170)), 1);
  EXPECT_EQ(s.m_vecResultItem, (std::vector<std::int32_t>{4, 5, 6, 0, 0}));
  // A count of 0 keeps what the list held.
  spec.resultItems.clear();
  // Needs a new record, since s now holds {4, 5, 6, 0, 0}. The five ones come from the
  // constructor.
  cStageData fresh;
  ASSERT_EQ(LoadStage(fresh, WriteStageFile(spec, 912)), 1);
  EXPECT_EQ(fresh.m_vecResultItem, (std::vector<std::int32_t>{1, 1, 1, 1, 1}));
}

TEST_F(StageDataTest, TrailerIsStoredFrom173) {
  const StageFileSpec spec = StageFileSpec::Distinct();
  const RecordWriter v172 = WriteStageFile(spec, 172), v173 = WriteStageFile(spec, 173);
  // No settings entry, margin or layer field starts at 173, so the trailer's four bytes are the
  // whole difference between the two files.
  EXPECT_EQ(v173.Bytes().size(), v172.Bytes().size() + 4);
  cStageData s;
  EXPECT_EQ(LoadStage(s, v172), 1);
  // The stage record reads the trailer and ignores its value; the loader checks it.
  StageFileSpec odd = spec;
  odd.trailer = 5;
  EXPECT_EQ(LoadStage(s, WriteStageFile(odd, 912)), 1);
  // Without the trailer a 173 file is short.
  EXPECT_EQ(LoadStage(s, RecordWriter().Raw(v173.Truncated(v173.Bytes().size() - 4))), 0);
}

TEST_F(StageDataTest, NewStageDefaults) {
  // Nothing is loaded: these are the constructor's values, which a file can also leave in place,
  // as an empty result list does.
  cStageData s;
  EXPECT_EQ(s.m_nFps, 60);
  EXPECT_EQ(s.m_nTimeLimit, 200);
  EXPECT_EQ(s.m_nTimeWarning, 20);
  EXPECT_EQ(s.m_dGravitySetting, 0.4);
  EXPECT_EQ(s.m_nHitLevel, 10);
  EXPECT_EQ(s.m_bCharaLayers, 1);
  EXPECT_EQ(s.m_bSetupSwitch, 1);
  EXPECT_EQ(s.m_bCaption2, 1);
  EXPECT_EQ(s.m_bOnScreenHitsOnly, 1);
  EXPECT_EQ(s.m_nBodyInvincibleCom, 30);
  EXPECT_EQ(s.m_nHeroWalkH, 24);
  EXPECT_EQ(s.m_nCharaShotBoxW, 30);
  EXPECT_EQ(s.m_nItemBoxW, 28);
  EXPECT_EQ(s.m_nReserved7, 1);
  // Derived values wait for SetHitLevel.
  EXPECT_EQ(s.m_nStepsPerFrame, 0);
  EXPECT_EQ(s.m_vecResultItem, (std::vector<std::int32_t>{1, 1, 1, 1, 1}));
  ASSERT_EQ(s.m_vecBackground.size(), 1u);
  EXPECT_EQ(s.m_vecBackground[0].m_bFill, 1);
  EXPECT_EQ(s.m_vecBackground[0].m_nFillColor, 16);
  EXPECT_EQ(s.m_ViewMargin[2].m_bLeft, 0);
  EXPECT_EQ(s.m_ViewMargin[3].m_bBottom, 1);
  EXPECT_EQ(s.m_ViewMargin[3].m_nLeft, 0);
  EXPECT_EQ(s.m_ViewMargin[4].m_nTop, 10);
  // A new palette starts with one block and one character, while loading a file with one stored
  // block brings that list to two.
  EXPECT_EQ(s.m_Palette.m_vecBlock.size(), 1u);
  EXPECT_EQ(s.m_Palette.m_vecChara.size(), 1u);
  EXPECT_TRUE(s.m_vecChara.empty());
  EXPECT_FALSE(s.HasHero());
}

TEST_F(StageDataTest, HitLevelAndItsPerFrameValues) {
  struct Case {
    int level, stored, steps;
    double speedLimit;
  };
  // Levels outside 1 to 19 never divide by zero or overflow: they take the nearest level.
  const Case cases[] = {{13, 13, 3, 60}, {7, 7, 7, 42}, {1, 1, 1, 6},  {10, 10, 10, 60}, {11, 11, 1, 60},
                        {19, 19, 9, 60}, {0, 1, 1, 6},  {-5, 1, 1, 6}, {20, 19, 9, 60},  {0x7fffffff, 19, 9, 60}};
  for (const Case& c : cases) {
    cStageData s;
    // Set before SetHitLevel, which divides it by the square of the steps: at level 13 the gravity
    // per step is 0.9 / 9.
    s.m_dGravitySetting = 0.9;
    s.SetHitLevel(c.level);
    EXPECT_EQ(s.m_nHitLevel, c.stored) << c.level;
    EXPECT_EQ(s.m_nStepsPerFrame, c.steps) << c.level;
    EXPECT_EQ(s.m_dStepDivisor, c.steps);
    EXPECT_EQ(s.m_dStepDivisorSq, c.steps * c.steps);
    EXPECT_EQ(s.m_nTenthSteps, 6 * c.steps);
    EXPECT_EQ(s.m_nAirStepLimit, 8 * c.steps);
    EXPECT_EQ(s.m_dSpeedLimit, c.speedLimit) << c.level;
    // The limit per frame is spread over the steps: 42 / 7 = 6 at level 7, 60 / 3 = 20 at level
    // 13.
    EXPECT_EQ(s.m_dMaxSpeed, c.speedLimit / c.steps);
    EXPECT_EQ(s.m_dGravity, 0.9 / (c.steps * c.steps));
  }
  // A stored level of 0 loads as level 1.
  StageFileSpec spec = StageFileSpec::Distinct();
  spec.settings[23] = 0;
  cStageData s;
  ASSERT_EQ(LoadStage(s, WriteStageFile(spec, 912)), 1);
  // The file still stores 3 steps and a gravity of 0.5 / 9 from Distinct(). Getting 1 and 0.5
  // shows that loading recomputes the derived entries from the corrected level instead of keeping
  // the stored ones.
  EXPECT_EQ(s.m_nStepsPerFrame, 1);
  EXPECT_EQ(s.m_dGravity, 0.5);
}

TEST_F(StageDataTest, NormalizationOnLoad) {
  StageFileSpec spec = StageFileSpec::Distinct();
  spec.settings[2] = 30;  // width
  spec.settings[5] = 20;  // height
  // Each limit is past what a map of 30 by 20 allows. Right 30 and bottom 25 come down to the last
  // column and row, 29 and 19; left 11 and top 6 come down to 10 and 5.
  spec.settings[10] = 11, spec.settings[11] = 30, spec.settings[12] = 6, spec.settings[13] = 25;
  spec.settings[25] = 4;  // music past the two records of the database
  spec.paletteBlocks = {Entry({{BF_GRAPHIC, 9}}, "reset", 0, 0)};
  spec.paletteItems.resize(3);
  spec.paletteItems[2].name = "third";
  // Leaves 0 and 1 as valid music indexes, so the stored 4 falls back to 0, while the 1 used
  // further down is kept.
  g_Database.m_vecBgm.resize(2);
  cStageData s;
  ASSERT_EQ(LoadStage(s, WriteStageFile(spec, 912)), 1);
  EXPECT_EQ(s.m_nScrollLimitLeft, 10);
  EXPECT_EQ(s.m_nScrollLimitRight, 29);
  EXPECT_EQ(s.m_nScrollLimitTop, 5);
  EXPECT_EQ(s.m_nScrollLimitBottom, 19);
  EXPECT_EQ(s.m_nBgm, 0);
  // One stored block: a second default one, and the first back to the block defaults.
  ASSERT_EQ(s.m_Palette.m_vecBlock.size(), 2u);
  EXPECT_EQ(s.m_Palette.m_vecBlock[0].m_sGraphic, 0);
  EXPECT_EQ(s.m_Palette.m_vecBlock[0].m_strName, "");
  EXPECT_EQ(s.m_Palette.m_vecItem.size(), 3u);
  EXPECT_EQ(s.m_Palette.m_vecItem[2].m_strName, "third");

  // Limits inside the map, and a music index that exists, stay.
  spec.settings[10] = 9, spec.settings[25] = 1;
  // Loads into the same record, so the 10 and 0 left by the first load must be replaced by the
  // stored 9 and 1.
  ASSERT_EQ(LoadStage(s, WriteStageFile(spec, 912)), 1);
  EXPECT_EQ(s.m_nScrollLimitLeft, 9);
  EXPECT_EQ(s.m_nBgm, 1);

  // A map size at the bottom of the int32 range clamps without overflowing.
  s.m_nWidth = std::numeric_limits<std::int32_t>::min();
  s.m_nScrollLimitLeft = 0;
  s.Normalize();
  EXPECT_EQ(s.m_nScrollLimitLeft, std::numeric_limits<std::int32_t>::min());
}

TEST_F(StageDataTest, StagePaletteReferencesResolveInTheStageBeingRead) {
  // A placed block that names stage block 1 inherits its graphic (group 2) from it; one that
  // names a block past the stage palette loses the reference. The palette of the test
  // fixture is left alone.
  StageFileSpec spec = StageFileSpec::Distinct();
  // The parent stands at index 1, the index the child names below. The default entry before it has
  // another graphic, so a lookup that is off by one would not give 7.
  spec.paletteBlocks = {Entry({}), Entry({{BF_GRAPHIC, 7}}, "parent", 0, 0)};
  StoredEntry child = Entry({{1, PALKIND_STAGE}, {2, 1}}, "child", 1, 1);
  // One flag per inherit group, with just group 2 switched on. The child stores no graphic of its
  // own, so a 7 after loading can only have come from the parent.
  child.flags.assign(cBlockData::kInheritGroups, 0);
  child.flags[2] = 1;
  // Index 5 is past the two blocks of the stage palette.
  StoredEntry lost = Entry({{1, PALKIND_STAGE}, {2, 5}}, "lost", 2, 1);
  spec.blocks = {child, lost};
  // Loading has to resolve references in the palette being read, yet the session's pointer must be
  // the same afterwards, or later lookups would go to this local record.
  cPaletteData* before = GameSession().m_lpStagePalette;
  cStageData s;
  ASSERT_EQ(LoadStage(s, WriteStageFile(spec, 912)), 1);
  EXPECT_EQ(GameSession().m_lpStagePalette, before);
  EXPECT_EQ(s.m_vecBlock[0].m_sGraphic, 7);
  EXPECT_EQ(s.m_vecBlock[0].m_cPaletteKind, PALKIND_STAGE);
  EXPECT_EQ(s.m_vecBlock[1].m_cPaletteKind, PALKIND_NONE);
}

TEST_F(StageDataTest, SaveWithStateTakesTheSettingsOfTheStart) {
  StageFileSpec spec = StageFileSpec::Distinct();
  spec.charas = {Entry({{CF_GRAPHIC, 2}, {CF_OPERATEDBY, 0}}, "hero", 2, 12)};
  cStageData start;
  ASSERT_EQ(LoadStage(start, WriteStageFile(spec, 912)), 1);
  // The copy is changed in both kinds of data. Frame rate, result items, margins, layers and
  // strings must be saved from start; the placed characters and items must be saved from live.
  cStageData live = start;
  live.m_nFps = 30;
  live.m_vecResultItem = {0};
  live.m_ViewMargin[0].m_nLeft = 99;
  live.m_vecBackground.clear();
  live.m_vecString.clear();
  live.m_vecChara[0].m_sCellX = 7;
  // The spec places no items, so two items in the replay can only come from live.
  live.m_vecItem.resize(2);

  DataFilePtr out = OpenDataBufferWrite();
  // The live record writes the file and start supplies the settings. The result is an ordinary
  // stage file that LoadFromData reads back.
  ASSERT_TRUE(live.SaveWithState(*out, start));
  cStageData replay;
  ASSERT_EQ(replay.LoadFromData(OpenDataBufferRead(out->Bytes(), "replay")), 1);
  EXPECT_EQ(replay.m_nFps, start.m_nFps);
  EXPECT_EQ(replay.m_vecResultItem, start.m_vecResultItem);
  EXPECT_EQ(replay.m_ViewMargin[0].m_nLeft, start.m_ViewMargin[0].m_nLeft);
  EXPECT_EQ(replay.m_vecBackground.size(), 1u);
  EXPECT_EQ(replay.m_vecString.size(), 2u);
  EXPECT_EQ(replay.m_vecChara[0].m_sCellX, 7);
  EXPECT_EQ(replay.m_vecItem.size(), 2u);
}

TEST_F(StageDataTest, HeroIsTheFirstPlayerOperatedCharacterWithAGraphic) {
  cStageData s;
  const auto chara = [](std::int16_t graphic, std::int8_t operatedBy) {
    cCharaData c;
    c.m_sGraphic = graphic;
    c.m_cOperatedBy = operatedBy;
    return c;
  };
  // Index 0 is player-operated but has no graphic, index 1 has a graphic but is not
  // player-operated. Index 2 meets both conditions and wins over index 3, which does too.
  s.m_vecChara = {chara(0, 0), chara(3, 1), chara(5, 0), chara(6, 0)};
  EXPECT_EQ(s.FindHeroIndex(), 2);
  s.m_vecChara = {chara(0, 0), chara(3, 1)};
  EXPECT_EQ(s.FindHeroIndex(), -1);
  EXPECT_FALSE(s.HasHero());
}

TEST_F(StageDataTest, DamagedFilesLeaveTheRecordAsItWas) {
  const StageFileSpec spec = StageFileSpec::Distinct();
  cStageData s;
  ASSERT_EQ(LoadStage(s, WriteStageFile(spec, 912)), 1);
  // The saved bytes serve as a snapshot, so that a partly applied load shows up in whatever Save
  // writes.
  const Bytes before = Saved(s);

  std::vector<std::size_t> ends;
  const RecordWriter good = WriteStageFile(spec, 912, &ends);
  struct Case {
    const char* what;
    std::size_t offset;  // where the damage goes
    std::int32_t value;
  };
  // The end of one section is where the next one's count begins: ends[0] is the result-item count,
  // ends[7] the placed-item count. Offset 4 is the settings count, just past the version.
  const Case cases[] = {
      {"settings block count above the layout", 4, 99},
      {"negative result-item count", ends[0], -1},
      {"margin block count above the layout", ends[1], 9},
      {"negative palette block count", ends[2], -3},
      {"palette character count past the file", ends[3], 1 << 20},
      {"negative placed-item count", ends[7], -1},
      {"layer count past the file", ends[8], 100000},
      {"string count past the file", ends[9], 0x7fffffff},
  };
  for (const Case& c : cases) {
    Bytes bad = good.Bytes();
    // Overwrites the four bytes of one count and leaves the rest intact, so the failure comes from
    // that count alone.
    std::memcpy(bad.data() + c.offset, &c.value, 4);
    EXPECT_EQ(s.LoadFromData(OpenDataBufferRead(bad, "bad")), 0) << c.what;
    EXPECT_EQ(Saved(s), before) << c.what;
  }
  for (std::size_t cut : good.Boundaries()) {
    // A cut at the full length is the undamaged file, which would load.
    if (cut == good.Bytes().size()) continue;
    EXPECT_EQ(s.LoadFromData(OpenDataBufferRead(good.Truncated(cut), "cut")), 0) << cut;
  }
  // One comparison after the loop is enough, since a change made by an earlier cut would still be
  // there: no load in between succeeded.
  EXPECT_EQ(Saved(s), before);
  // The content is laid out as for 912, so the newer version number is what makes the load fail.
  EXPECT_EQ(LoadStage(s, WriteStageFile(spec, 913)), 0);
  EXPECT_EQ(Saved(s), before);
}

}  // namespace
