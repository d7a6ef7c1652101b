// The stored layout of data\System.dat by data version, and a writer that follows it.
#include "support/SystemDatWriter.h"

namespace {

// Stands in the older-value column for members that a file from before their first version leaves
// at 1. Neither argument matters: a version 184 file, which has no m_bExtendByScore (stored from
// 185), gives 1 whatever else it holds.
int One(int, const cSystemData&) { return 1; }
int Zero(int, const cSystemData&) { return 0; }

using D = cSystemData;
// As a first version this admits every file version from 0 up, so such a row has no older files to
// answer for and its older value can be null.
constexpr int kAll = 0;
// As a last version this never cuts a row off; only the scratch row ends earlier, at 259.
constexpr int kNow = INT_MAX;

// Rows of int32 members stored from `from` on.
SystemDatRow Int(const char* name, int D::*member, int from, int (*older)(int, const D&)) {
  // The null byte member matters: the writer tells the kinds of row apart by which member pointer
  // is set.
  return {name, member, nullptr, from, kNow, older};
}

}  // namespace

// Row order is the file format. The writer puts out bare values without names, so a row moved,
// added or dropped shifts every value behind it. Rows follow their place in the file, not their
// first version: m_nD3DColourDepth, from 670, comes after m_bLegacyContact912, from 912.
const std::vector<SystemDatRow>& SystemDatRows() {
  // Built on the first call and kept until the program ends, so pointers to its rows stay valid
  // between calls. Most older values are constants, but some depend on the version, and that of
  // m_bPaletteCycle reads m_bFullColour from the loaded record, so it needs that member settled
  // first. A version 186 file stores neither: m_bFullColour becomes 0, and m_bPaletteCycle
  // therefore 1.
  static const std::vector<SystemDatRow> rows = {
      Int("m_bExtendByScore", &D::m_bExtendByScore, 185, One),
      Int("m_nExtendScore", &D::m_nExtendScore, kAll, nullptr),
      Int("m_bSpacePause", &D::m_bSpacePause, 838, One),
      Int("m_bPauseBackOnly", &D::m_bPauseBackOnly, kAll, nullptr),
      Int("m_bFontOptionA", &D::m_bFontOptionA, kAll, nullptr),
      Int("m_nFontFace", &D::m_nFontFace, 205, [](int, const D&) { return 60; }),
      Int("m_bFontOptionB", &D::m_bFontOptionB, 170, Zero),
      Int("m_bKeepMarkedFlows", &D::m_bKeepMarkedFlows, 113, Zero),
      Int("m_bLegacyDrawEffect", &D::m_bLegacyDrawEffect, 855, One),
      Int("m_bReplay", &D::m_bReplay, 184, One),
      Int("m_bTitleMenuPicture", &D::m_bTitleMenuPicture, 157, Zero),
      Int("m_bNewGameSlot", &D::m_bNewGameSlot, 821, Zero),
      Int("m_bStoryKeepLives", &D::m_bStoryKeepLives, kAll, nullptr),
      Int("m_bStoryContinue", &D::m_bStoryContinue, 191, Zero),
      Int("m_bMapShowLives", &D::m_bMapShowLives, 191, Zero),
      Int("m_nStageCount", &D::m_nStageCount, kAll, nullptr),
      Int("m_bShowAllStages", &D::m_bShowAllStages, kAll, nullptr),
      Int("m_bStoryShowScore", &D::m_bStoryShowScore, 167, One),
      Int("m_bStoryShowTotal", &D::m_bStoryShowTotal, 167, One),
      Int("m_bStoryRestoreOnRetry", &D::m_bStoryRestoreOnRetry, 188, One),
      Int("m_bStoryPauseRetry", &D::m_bStoryPauseRetry, 224, Zero),
      Int("m_bChallengeShowBest", &D::m_bChallengeShowBest, 167, One),
      Int("m_bChallengeShowTotal", &D::m_bChallengeShowTotal, 167, One),
      Int("m_bChallengeRestoreOnRetry", &D::m_bChallengeRestoreOnRetry, 188, One),
      Int("m_bChallengePauseRetry", &D::m_bChallengePauseRetry, 224, Zero),
      Int("m_bFreeRestoreOnRetry", &D::m_bFreeRestoreOnRetry, 188, One),
      Int("m_bDirectRestoreOnRetry", &D::m_bDirectRestoreOnRetry, 192, One),
      Int("m_bFullColour", &D::m_bFullColour, 187, Zero),
      {"m_byTransR", nullptr, &D::m_byTransR, 187, kNow, Zero},
      {"m_byTransG", nullptr, &D::m_byTransG, 187, kNow, [](int, const D&) { return 177; }},
      {"m_byTransB", nullptr, &D::m_byTransB, 187, kNow, Zero},
      Int("m_bLegacyScroll", &D::m_bLegacyScroll, 214, One),
      {"(scratch)", nullptr, nullptr, 221, 259, nullptr},
      Int("m_bLegacyScaleAdjust", &D::m_bLegacyScaleAdjust, 261, One),
      Int("m_bClearStopsStep", &D::m_bClearStopsStep, 272, Zero),
      Int("m_bInvincibleTint", &D::m_bInvincibleTint, 287, Zero),
      Int("m_nColourCycleStep", &D::m_nColourCycleStep, 515, [](int, const D&) { return 16; }),
      Int("m_bPaletteCycle", &D::m_bPaletteCycle, 289, [](int, const D& d) { return d.m_bFullColour == 0 ? 1 : 0; }),
      Int("m_bStoryPauseMap", &D::m_bStoryPauseMap, 757, Zero),
      Int("m_bLegacyTrigger525", &D::m_bLegacyTrigger525, 525, One),
      Int("m_bLegacyShot", &D::m_bLegacyShot, 555, One),
      Int("m_bLegacySummonBlock", &D::m_bLegacySummonBlock, 637, [](int v, const D&) { return v <= 616 ? 1 : 0; }),
      Int("m_bLegacyKeyInput", &D::m_bLegacyKeyInput, 669, One),
      Int("m_bLegacy677", &D::m_bLegacy677, 677, One),
      Int("m_bLegacyMoveSpeed", &D::m_bLegacyMoveSpeed, 695, One),
      Int("m_bLegacy696", &D::m_bLegacy696, 696, One),
      Int("m_bLegacySetup697", &D::m_bLegacySetup697, 697, One),
      Int("m_bLegacyWarp721", &D::m_bLegacyWarp721, 721, One),
      Int("m_bLegacyCharge", &D::m_bLegacyCharge, 728, One),
      Int("m_bLegacy733", &D::m_bLegacy733, 733, One),
      Int("m_bLegacyTrigger744", &D::m_bLegacyTrigger744, 744, One),
      Int("m_bLegacyCharaJump749", &D::m_bLegacyCharaJump749, 749, One),
      Int("m_bLegacyCode752", &D::m_bLegacyCode752, 752, One),
      Int("m_bLegacyHit763a", &D::m_bLegacyHit763a, 763, One),
      Int("m_bLegacyHit763b", &D::m_bLegacyHit763b, 763, One),
      Int("m_bLegacySummonChara", &D::m_bLegacySummonChara, 768, One),
      Int("m_bLegacyMove773", &D::m_bLegacyMove773, 773, One),
      Int("m_bLegacyCeilingImpact", &D::m_bLegacyCeilingImpact, 781, One),
      Int("m_bLegacyDistance", &D::m_bLegacyDistance, 782, One),
      Int("m_bLegacyMove783", &D::m_bLegacyMove783, 783, One),
      Int("m_bLegacy793", &D::m_bLegacy793, 793, One),
      Int("m_bLegacy805", &D::m_bLegacy805, 805, One),
      Int("m_bLegacyContact808", &D::m_bLegacyContact808, 808, One),
      Int("m_bLegacyContact818", &D::m_bLegacyContact818, 818, One),
      Int("m_bLegacyFlyMode", &D::m_bLegacyFlyMode, 818, One),
      Int("m_bLegacyStatus819", &D::m_bLegacyStatus819, 819, One),
      Int("m_bLegacyWarp822", &D::m_bLegacyWarp822, 822, One),
      Int("m_bLegacySetup827", &D::m_bLegacySetup827, 827, One),
      Int("m_bLegacyScale831", &D::m_bLegacyScale831, 831, One),
      Int("m_bLegacyPicture", &D::m_bLegacyPicture, 833, [](int v, const D&) { return v >= 817 && v <= 832 ? 1 : 0; }),
      Int("m_bLegacy837", &D::m_bLegacy837, 837, One),
      Int("m_bLegacyContact839", &D::m_bLegacyContact839, 839, One),
      Int("m_bLegacyImpactY841", &D::m_bLegacyImpactY841, 841, One),
      Int("m_bLegacyPlayerJump", &D::m_bLegacyPlayerJump, 845, One),
      Int("m_bLegacyCharaJump845", &D::m_bLegacyCharaJump845, 845, One),
      Int("m_bLegacyJumpSpeed", &D::m_bLegacyJumpSpeed, 845, One),
      Int("m_bLegacy845", &D::m_bLegacy845, 845, [](int v, const D&) { return v >= 656 ? 1 : 0; }),
      Int("m_bLegacyTrigger861", &D::m_bLegacyTrigger861, 861, One),
      Int("m_bLegacyFlowEnd", &D::m_bLegacyFlowEnd, 875, One),
      Int("m_bLegacyWarp894", &D::m_bLegacyWarp894, 894, [](int v, const D&) { return v >= 822 && v <= 893 ? 1 : 0; }),
      Int("m_bLegacyWarp895", &D::m_bLegacyWarp895, 895, One),
      Int("m_bLegacyCode896", &D::m_bLegacyCode896, 896, [](int v, const D&) { return v >= 890 && v <= 895 ? 1 : 0; }),
      Int("m_bLegacyImpactY897", &D::m_bLegacyImpactY897, 897, One),
      Int("m_bLegacyPauseAnime", &D::m_bLegacyPauseAnime, 904, One),
      Int("m_bLegacyContact912", &D::m_bLegacyContact912, 912, One),
      Int("m_nD3DColourDepth", &D::m_nD3DColourDepth, 670, Zero),
      Int("m_nDDColourDepth", &D::m_nDDColourDepth, 670, [](int, const D&) { return 2; }),
      Int("m_bOpeningStage", &D::m_bOpeningStage, 880, nullptr),
  };
  return rows;
}

namespace {

// The count goes first and is written even for an empty list, which is then a lone 0.
void WriteByteList(RecordWriter& w, const std::vector<BYTE>& bytes) {
  w.Int(static_cast<std::int32_t>(bytes.size()));
  // The cast only changes the sign the value is read with, not its bits: 177 goes out as -79, the
  // same byte 0xB1.
  for (BYTE b : bytes) w.Char(static_cast<std::int8_t>(b));
}

// Same shape as the byte list, but each element takes a full int, so the two are not
// interchangeable for a reader.
void WriteInts(RecordWriter& w, const std::vector<int>& values) {
  w.Int(static_cast<std::int32_t>(values.size()));
  for (int value : values) w.Int(value);
}

void WriteStrings(RecordWriter& w, const std::vector<std::string>& texts) {
  w.Int(static_cast<std::int32_t>(texts.size()));
  for (const std::string& text : texts) w.Str(text);
}

void WriteMenu(RecordWriter& w, const std::vector<cCmd>& menu) {
  w.Int(static_cast<std::int32_t>(menu.size()));
  // Each entry is a count of ints, the ints, a count of strings, the strings; both 1s here are
  // such counts and must change along with the values behind them.
  for (const cCmd& cmd : menu) w.Int(1).Int(cmd.m_bEnable).Int(1).Str(cmd.m_strCaption);
}

void WriteStatusItems(RecordWriter& w, const std::vector<cStatusItem>& items, int version) {
  w.Int(static_cast<std::int32_t>(items.size()));
  for (const cStatusItem& item : items) {
    // The count of ints has to agree with the conditional writes below: 3 up to version 203, 4
    // from 204 to 586, 6 from 587 on. A new versioned field needs its term here too.
    w.Int(3 + (version >= 204 ? 1 : 0) + (version >= 587 ? 2 : 0));
    w.Int(item.m_bShow).Int(item.m_bIcon).Int(item.m_nCells);
    if (version >= 204) w.Int(item.m_bShowNumber);
    if (version >= 587) w.Int(item.m_nThreshold).Int(item.m_bPercent);
    w.Int(1).Str(item.m_strLabel);
  }
}

void WriteRankSettings(RecordWriter& w, const std::vector<cRankSetting>& settings) {
  w.Int(static_cast<std::int32_t>(settings.size()));
  for (const cRankSetting& setting : settings) {
    // One int and no strings; the 0 is the empty string count, which still has to be written. The
    // byte list after it carries its own count.
    w.Int(1).Int(setting.m_bRanking).Int(0);
    WriteByteList(w, setting.m_vecKind);
  }
}

void WriteIniKeys(RecordWriter& w, const std::vector<cSysIniKey>& keys) {
  w.Int(static_cast<std::int32_t>(keys.size()));
  // Two ints and two strings per key, each pair behind its count.
  for (const cSysIniKey& key : keys)
    w.Int(2).Int(key.m_nKeyType).Int(key.m_nDefault).Int(2).Str(key.m_strKeyName).Str(key.m_strDefault);
}

}  // namespace

// Writes the version, the count and values of the rows that version stores, the title, then the
// extras. Values come from src as they are; older values are not applied here, since they describe
// what loading leaves behind.
RecordWriter WriteSystemDat(const cSystemData& src, int version, std::vector<std::size_t>* extraOffsets) {
  RecordWriter w;
  w.Int(version);
  // Collected before anything is written, because the count precedes the values.
  std::vector<const SystemDatRow*> stored;
  // Both bounds are inclusive: version 259 still stores the scratch value, version 260 does not.
  for (const SystemDatRow& row : SystemDatRows())
    if (version >= row.from && version <= row.until) stored.push_back(&row);
  // Counts rows, not bytes: a colour component adds one here just as an int does, though it is
  // written as a single char.
  w.Int(static_cast<std::int32_t>(stored.size()));
  for (const SystemDatRow* row : stored) {
    if (row->intMember)
      w.Int(src.*(row->intMember));
    else if (row->byteMember)
      w.Char(static_cast<std::int8_t>(src.*(row->byteMember)));
    else
      w.Int(-7);  // the scratch value, dropped by the reader
  }
  w.Int(1).Str(src.m_strTitle);

  std::vector<std::size_t> offsets;
  // Writes one extra when the version stores it, noting where it starts.
  const auto extra = [&](int from, const auto& write) {
    // An extra that is not stored leaves no trace, not even a zero count or an offset. An index
    // into the offsets thus depends on the version: the second is the status items at version 500,
    // but the carry reset list at 501.
    if (version < from) return;
    // Taken before the write, so it points at the extra's count.
    offsets.push_back(w.Bytes().size());
    write();
  };
  // The order of these calls is the order in the file. Version 912 writes all fifteen extras,
  // version 190 eleven.
  extra(0, [&] { WriteByteList(w, src.m_vecCarryOver); });
  extra(501, [&] { WriteByteList(w, src.m_vecCarryReset); });
  extra(0, [&] { WriteStatusItems(w, src.m_vecStatusItem, version); });
  extra(0, [&] { WriteInts(w, src.m_vecInitialLives); });
  extra(191, [&] { WriteInts(w, src.m_vecUnlimitedLives); });
  extra(186, [&] { WriteRankSettings(w, src.m_vecRankSetting); });
  extra(0, [&] { WriteStrings(w, src.m_vecTerm); });
  extra(0, [&] { WriteStrings(w, src.m_vecSystemSe); });
  extra(0, [&] { WriteInts(w, src.m_vecBgm); });
  extra(202, [&] { WriteByteList(w, src.m_vecBgmLoop); });
  extra(0, [&] { WriteMenu(w, src.m_vecTitleMenu); });
  extra(0, [&] { WriteMenu(w, src.m_vecMapMenu); });
  extra(0, [&] { WriteMenu(w, src.m_vecOptionMenu); });
  extra(674, [&] { WriteStrings(w, src.m_vecRankingModeName); });
  extra(0, [&] { WriteIniKeys(w, src.m_vecSysIniKey); });
  // Replaces whatever the caller's vector held.
  if (extraOffsets) *extraOffsets = offsets;
  return w;
}
