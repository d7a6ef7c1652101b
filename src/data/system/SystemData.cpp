// The system data record: its body per data version, its fifteen extras, and its lookups.
#include "data/system/SystemData.h"

#include "data/RecordList.h"
#include "data/records/Database.h"
#include "data/system/SystemDataLists.h"
#include "shell/Checked.h"

// Holds the game-wide settings and moves them between memory and file. RegisterFields lists the
// body's members for one data version; Load reads that body, then the extra lists, and only then
// upgrades older data, repairs the music slots and checks the stage count. Save repairs the slots
// first and writes the body and the lists in the order in which they are read. Both repairs
// measure against the music list of g_Database, so that list has to be filled beforehand: while it
// is empty, every slot turns to 0.
cSystemData g_SystemData;

cSystemData::cSystemData() {
  RegisterFields(g_nCurDataVer);
  SetDefaults();
}

// The order of the calls decides which stored value reaches which member, so moving a line or
// changing its version bound shifts the later fields of existing files.
void cSystemData::RegisterFields(int version) {
  // Declares an int32 member that files store from data version `from` on.
  const auto addFrom = [this, version](int from, int* member) {
    // With version 184, m_bReplay (from 184) is registered, but m_bExtendByScore (from 185) is
    // not.
    if (version >= from) AddInt(member);
  };
  // The constructor has already registered one set of fields; without this, a call for another
  // version would append a second set to it.
  ClearFieldList();
  AddString(&m_strTitle);
  addFrom(185, &m_bExtendByScore);
  AddInt(&m_nExtendScore);
  addFrom(838, &m_bSpacePause);
  AddInt(&m_bPauseBackOnly);
  AddInt(&m_bFontOptionA);
  addFrom(205, &m_nFontFace);
  addFrom(170, &m_bFontOptionB);
  addFrom(113, &m_bKeepMarkedFlows);
  addFrom(855, &m_bLegacyDrawEffect);
  addFrom(184, &m_bReplay);
  addFrom(157, &m_bTitleMenuPicture);
  addFrom(821, &m_bNewGameSlot);
  AddInt(&m_bStoryKeepLives);
  addFrom(191, &m_bStoryContinue);
  addFrom(191, &m_bMapShowLives);
  AddInt(&m_nStageCount);
  AddInt(&m_bShowAllStages);
  addFrom(167, &m_bStoryShowScore);
  addFrom(167, &m_bStoryShowTotal);
  addFrom(188, &m_bStoryRestoreOnRetry);
  addFrom(224, &m_bStoryPauseRetry);
  addFrom(167, &m_bChallengeShowBest);
  addFrom(167, &m_bChallengeShowTotal);
  addFrom(188, &m_bChallengeRestoreOnRetry);
  addFrom(224, &m_bChallengePauseRetry);
  addFrom(188, &m_bFreeRestoreOnRetry);
  addFrom(192, &m_bDirectRestoreOnRetry);
  addFrom(187, &m_bFullColour);
  // The three colour bytes came with m_bFullColour in 187 and are registered as single bytes, not
  // as int32 values.
  if (version >= 187) {
    AddChar(&m_byTransR);
    AddChar(&m_byTransG);
    AddChar(&m_byTransB);
  }
  addFrom(214, &m_bLegacyScroll);
  // Versions 221 to 259 have an integer in this place that no member takes. It still has to be
  // registered, or the fields after it would read the wrong values. Version 260 has neither this
  // integer nor the next field.
  if (version >= 221 && version <= 259) AddIntSink();
  addFrom(261, &m_bLegacyScaleAdjust);
  addFrom(272, &m_bClearStopsStep);
  addFrom(287, &m_bInvincibleTint);
  addFrom(515, &m_nColourCycleStep);
  addFrom(289, &m_bPaletteCycle);
  addFrom(757, &m_bStoryPauseMap);
  addFrom(525, &m_bLegacyTrigger525);
  addFrom(555, &m_bLegacyShot);
  addFrom(637, &m_bLegacySummonBlock);
  addFrom(669, &m_bLegacyKeyInput);
  addFrom(677, &m_bLegacy677);
  addFrom(695, &m_bLegacyMoveSpeed);
  addFrom(696, &m_bLegacy696);
  addFrom(697, &m_bLegacySetup697);
  addFrom(721, &m_bLegacyWarp721);
  addFrom(728, &m_bLegacyCharge);
  addFrom(733, &m_bLegacy733);
  addFrom(744, &m_bLegacyTrigger744);
  addFrom(749, &m_bLegacyCharaJump749);
  addFrom(752, &m_bLegacyCode752);
  addFrom(763, &m_bLegacyHit763a);
  addFrom(763, &m_bLegacyHit763b);
  addFrom(768, &m_bLegacySummonChara);
  addFrom(773, &m_bLegacyMove773);
  addFrom(781, &m_bLegacyCeilingImpact);
  addFrom(782, &m_bLegacyDistance);
  addFrom(783, &m_bLegacyMove783);
  addFrom(793, &m_bLegacy793);
  addFrom(805, &m_bLegacy805);
  addFrom(808, &m_bLegacyContact808);
  addFrom(818, &m_bLegacyContact818);
  addFrom(818, &m_bLegacyFlyMode);
  addFrom(819, &m_bLegacyStatus819);
  addFrom(822, &m_bLegacyWarp822);
  addFrom(827, &m_bLegacySetup827);
  addFrom(831, &m_bLegacyScale831);
  addFrom(833, &m_bLegacyPicture);
  addFrom(837, &m_bLegacy837);
  addFrom(839, &m_bLegacyContact839);
  addFrom(841, &m_bLegacyImpactY841);
  addFrom(845, &m_bLegacyPlayerJump);
  addFrom(845, &m_bLegacyCharaJump845);
  addFrom(845, &m_bLegacyJumpSpeed);
  addFrom(845, &m_bLegacy845);
  addFrom(861, &m_bLegacyTrigger861);
  addFrom(875, &m_bLegacyFlowEnd);
  addFrom(894, &m_bLegacyWarp894);
  addFrom(895, &m_bLegacyWarp895);
  addFrom(896, &m_bLegacyCode896);
  addFrom(897, &m_bLegacyImpactY897);
  addFrom(904, &m_bLegacyPauseAnime);
  addFrom(912, &m_bLegacyContact912);
  // These three stand last although 670 and 880 are lower than 912: the list follows the place in
  // the record, not the age of a field.
  addFrom(670, &m_nD3DColourDepth);
  addFrom(670, &m_nDDColourDepth);
  addFrom(880, &m_bOpeningStage);
}

bool cSystemData::LoadExtras(cDataFile& file) {
  // The tests use the version of the file being read, not the current one.
  const int v = g_nFileDataVer;
  // The chain stops at the first list that fails. A list newer than the file is skipped and keeps
  // its contents: version 200 skips m_vecCarryReset (501), m_vecBgmLoop (202) and
  // m_vecRankingModeName (674), but reads m_vecUnlimitedLives (191) and m_vecRankSetting (186).
  return LoadByteList(m_vecCarryOver, file) && (v < 501 || LoadByteList(m_vecCarryReset, file)) &&
         LoadRecordList(m_vecStatusItem, file) && LoadIntList(m_vecInitialLives, file) &&
         (v < 191 || LoadIntList(m_vecUnlimitedLives, file)) && (v < 186 || LoadRecordList(m_vecRankSetting, file)) &&
         LoadStringList(m_vecTerm, file) && LoadStringList(m_vecSystemSe, file) && LoadIntList(m_vecBgm, file) &&
         (v < 202 || LoadByteList(m_vecBgmLoop, file)) && LoadRecordList(m_vecTitleMenu, file) &&
         LoadRecordList(m_vecMapMenu, file) && LoadRecordList(m_vecOptionMenu, file) &&
         (v < 674 || LoadStringList(m_vecRankingModeName, file)) && LoadRecordList(m_vecSysIniKey, file);
}

// A false result can leave the record partly overwritten, since the members are filled before the
// later checks run.
bool cSystemData::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadExtras(file)) return false;
  if (g_nFileDataVer < kDataVersion) Upgrade(g_nFileDataVer);
  FixBgmIndices();
  // Both 0 and SYSTEM_STAGECOUNT_MAX itself pass.
  if (m_nStageCount < 0 || m_nStageCount > SYSTEM_STAGECOUNT_MAX) return file.Fail("stage count out of range");
  return true;
}

// Writes every list without version tests, so the output has the layout that LoadExtras expects of
// a file from 674 on.
bool cSystemData::Save(cDataFile& file) {
  // This changes the record in memory too, not just the written copy.
  FixBgmIndices();
  if (!cDataRecord::Save(file)) return false;
  SaveByteList(m_vecCarryOver, file);
  SaveByteList(m_vecCarryReset, file);
  if (!SaveRecordList(m_vecStatusItem, file)) return false;
  SaveIntList(m_vecInitialLives, file);
  SaveIntList(m_vecUnlimitedLives, file);
  if (!SaveRecordList(m_vecRankSetting, file)) return false;
  SaveStringList(m_vecTerm, file);
  SaveStringList(m_vecSystemSe, file);
  SaveIntList(m_vecBgm, file);
  SaveByteList(m_vecBgmLoop, file);
  if (!SaveRecordList(m_vecTitleMenu, file) || !SaveRecordList(m_vecMapMenu, file) ||
      !SaveRecordList(m_vecOptionMenu, file))
    return false;
  SaveStringList(m_vecRankingModeName, file);
  return SaveRecordList(m_vecSysIniKey, file);
}

void cSystemData::FixBgmIndices() { FixBgmIndices(g_Database.m_vecBgm.size()); }

void cSystemData::FixBgmIndices(std::size_t bgmCount) {
  // The cast to unsigned lets one comparison catch both ends: -1 becomes 4294967295. With three
  // music records, slots 0 to 2 stay, while 3 and -1 become 0.
  for (int& bgm : m_vecBgm)
    if (static_cast<std::size_t>(static_cast<unsigned>(bgm)) >= bgmCount) bgm = 0;
}

int cSystemData::GetRankKindCount(int mode) const {
  const cRankSetting& setting = CheckedAt(m_vecRankSetting, mode);
  if (!setting.m_bRanking) return 0;
  int count = 0;
  // Any nonzero flag counts once, so the flags 1, 0, 1 give 2.
  for (BYTE kind : setting.m_vecKind)
    if (kind) ++count;
  return count;
}
