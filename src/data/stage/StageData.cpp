// The stage record: settings layout by version, defaults, derived hit-check values, load, save and normalisation.
#include "data/stage/StageData.h"

#include <algorithm>
#include <limits>

#include "data/RecordList.h"
#include "data/records/Database.h"

namespace {

// Stage-palette references (kind 2) resolve against the palette of the record being read or
// checked, and against the previous palette again afterwards.
class StagePaletteScope {
 public:
  // Remembers the palette in force so that scopes can nest: Load holds one while Normalize opens
  // another on the same palette, and the inner one hands back what the outer one set.
  explicit StagePaletteScope(cPaletteData& palette) : m_pPrevious(g_lpRecordStagePalette) {
    g_lpRecordStagePalette = &palette;
  }
  ~StagePaletteScope() { g_lpRecordStagePalette = m_pPrevious; }
  StagePaletteScope(const StagePaletteScope&) = delete;
  StagePaletteScope& operator=(const StagePaletteScope&) = delete;

 private:
  cPaletteData* m_pPrevious;
};

// Lowers value to bound when it is above it; a bound below the int32 range (a map size near
// its lowest value) gives the lowest int32 rather than an overflow.
void ClampAtMost(std::int32_t& value, std::int64_t bound) {
  // The comparison runs in 64 bits. With a width of 10 and a bound of 10 - 20 = -10, a limit of 5
  // becomes -10, while a limit of -15 stays.
  if (value > bound)
    value = static_cast<std::int32_t>(std::max<std::int64_t>(bound, std::numeric_limits<std::int32_t>::min()));
}

}  // namespace

cStageData::cStageData() {
  RegisterFields(g_nCurDataVer);
  SetDefaults();
}

// The order of the calls is the order on disk. Each version test here has a matching branch in
// Upgrade that fills the members an older file does not deliver, so a new versioned field needs
// both. m_nTenthSteps is not declared: it is never stored and comes from SetHitLevel alone.
void cStageData::RegisterFields(int version) {
  ClearFieldList();
  AddString(&m_strText);
  AddInt(&m_nWidth);
  AddInt(&m_nReserved1);
  AddInt(&m_nReserved2);
  AddInt(&m_nHeight);
  AddInt(&m_bScrollLimitLeft);
  AddInt(&m_bScrollLimitRight);
  AddInt(&m_bScrollLimitTop);
  AddInt(&m_bScrollLimitBottom);
  AddInt(&m_nScrollLimitLeft);
  AddInt(&m_nScrollLimitRight);
  AddInt(&m_nScrollLimitTop);
  AddInt(&m_nScrollLimitBottom);
  AddInt(&m_nFps);
  AddInt(&m_bTimeLimit);
  AddInt(&m_nTimeLimit);
  AddInt(&m_nTimeWarning);
  AddInt(&m_bAutoScrollX);
  AddInt(&m_bAutoScrollY);
  AddInt(&m_nAutoScrollSpeedX);
  AddInt(&m_nAutoScrollSpeedY);
  AddDouble(&m_dGravitySetting);
  AddInt(&m_nHitLevel);
  AddInt(&m_nShotHitsPerFrame);
  AddInt(&m_nBgm);
  if (version >= 166) AddInt(&m_bBgmLoop);
  if (version >= 199) AddInt(&m_bBgmKeep);
  AddInt(&m_bCharaLayers);
  AddInt(&m_bRestoreCarryOver);
  AddInt(&m_bStoreCarryOver);
  if (version >= 183) AddInt(&m_bSetupSwitch);
  if (version >= 184) AddInt(&m_bNoResult);
  AddInt(&m_bCaption1);
  if (version >= 225) AddInt(&m_bCaption2);
  AddInt(&m_bClearPicture);
  AddInt(&m_bGameOverPicture);
  if (version >= 200) {
    AddInt(&m_nHeroWalkW);
    AddInt(&m_nHeroWalkH);
    AddInt(&m_nHeroFlyW);
    AddInt(&m_nHeroFlyH);
  }
  AddInt(&m_nHeroBodyWalkW);
  AddInt(&m_nHeroBodyWalkH);
  if (version >= 155) {
    AddInt(&m_nHeroBodyFlyW);
    AddInt(&m_nHeroBodyFlyH);
  }
  AddInt(&m_nHeroShotBoxW);
  AddInt(&m_nHeroShotBoxH);
  AddInt(&m_nHeroExtraBoxW);
  AddInt(&m_nHeroExtraBoxH);
  if (version >= 200) {
    AddInt(&m_bHeroWalkBottom);
    AddInt(&m_bHeroFlyBottom);
  }
  if (version >= 155) {
    AddInt(&m_bHeroBodyWalkBottom);
    AddInt(&m_bHeroBodyFlyBottom);
  }
  // Only the first display choice and the first colour came with version 200.
  if (version >= 200) AddInt(&m_anHeroFrameShow[0]);
  // Files before 200 hold three display choices and then three colours, which land in elements 1
  // to 3; element 0 is then filled by Upgrade.
  for (std::size_t i = 1; i < 4; ++i) AddInt(&m_anHeroFrameShow[i]);
  if (version >= 200) AddInt(&m_anHeroFrameColor[0]);
  for (std::size_t i = 1; i < 4; ++i) AddInt(&m_anHeroFrameColor[i]);
  if (version >= 200) {
    AddInt(&m_nCharaWalkW);
    AddInt(&m_nCharaWalkH);
    AddInt(&m_nCharaFlyW);
    AddInt(&m_nCharaFlyH);
  }
  AddInt(&m_nCharaBodyWalkW);
  AddInt(&m_nCharaBodyWalkH);
  if (version >= 155) {
    AddInt(&m_nCharaBodyFlyW);
    AddInt(&m_nCharaBodyFlyH);
  }
  AddInt(&m_nCharaShotBoxW);
  AddInt(&m_nCharaShotBoxH);
  if (version >= 200) {
    AddInt(&m_bCharaWalkBottom);
    AddInt(&m_bCharaFlyBottom);
  }
  if (version >= 155) {
    AddInt(&m_bCharaBodyWalkBottom);
    AddInt(&m_bCharaBodyFlyBottom);
  }
  AddInt(&m_nItemBoxW);
  AddInt(&m_nItemBoxH);
  AddInt(&m_nHeroBox2W);
  AddInt(&m_nHeroBox2H);
  AddInt(&m_nReserved3);
  AddInt(&m_nReserved4);
  AddInt(&m_nCharaBox2W);
  AddInt(&m_nCharaBox2H);
  AddInt(&m_nReserved5);
  AddInt(&m_nReserved6);
  AddInt(&m_nReserved7);
  AddInt(&m_nCameraX);
  AddInt(&m_nCameraY);
  // From here to m_nAirStepLimit the file holds derived values. They keep their place in the
  // layout, but Normalize recomputes them after loading and before saving, so editing them
  // directly has no lasting effect.
  AddInt(&m_nStepsPerFrame);
  AddDouble(&m_dStepDivisor);
  AddDouble(&m_dStepDivisorSq);
  AddDouble(&m_dSpeedLimit);
  AddDouble(&m_dGravity);
  AddDouble(&m_dMaxSpeed);
  AddInt(&m_nAirStepLimit);
  AddInt(&m_bOnScreenHitsOnly);
  AddInt(&m_nBodyInvincibleOp);
  AddInt(&m_nHitInvincibleOp);
  AddInt(&m_nBodyInvincibleCom);
  AddInt(&m_nHitInvincibleCom);
}

// Fills the settings and leaves one default entry in each palette list and no placements. The
// lists are not registered fields, so they are set by hand beside Clear.
void cStageData::SetDefaults() {
  Clear();
  m_vecBlock.clear();
  m_vecChara.clear();
  m_vecItem.clear();
  m_Palette.m_vecBlock.assign(1, cBlockData());
  m_Palette.m_vecChara.assign(1, cCharaData());
  m_Palette.m_vecItem.assign(1, cItemData());

  m_nFps = 60;
  m_nTimeLimit = 200;
  m_nTimeWarning = 20;
  m_dGravitySetting = 0.4;
  // Only the setting is stored here; the per-step values follow when SetHitLevel runs, directly or
  // through Normalize.
  m_nHitLevel = 10;
  m_bCharaLayers = 1;
  m_bSetupSwitch = 1;
  m_bCaption2 = 1;
  m_bClearPicture = 1;
  m_bGameOverPicture = 1;
  m_bOnScreenHitsOnly = 1;
  m_nBodyInvincibleOp = 30;
  m_nBodyInvincibleCom = 30;

  m_vecBackground.assign(1, cBackgroundData());
  m_vecBackground[0].m_bFill = 1;
  m_vecResultItem.assign(5, 1);
  // Every rule is zeroed first, then the two shot rules are overwritten; the other order would
  // wipe them.
  for (cViewMargin& rule : m_ViewMargin) rule.Set(0, 0, 0, 0, 0, 0, 0, 0);
  m_ViewMargin[VIEWMARGIN_SHOT1].Set(1, 1, 1, 1, 0, 0, 0, 0);
  m_ViewMargin[VIEWMARGIN_SHOT2].Set(1, 1, 1, 1, 10, 10, 10, 10);
  SetBoxDefaults();
}

// These are the boxes of a new stage. Upgrade keeps its own values for old files, such as a
// character walking height of 30 instead of 24, so a change here does not alter how old stages
// play.
void cStageData::SetBoxDefaults() {
  m_nHeroWalkW = 16, m_nHeroWalkH = 24, m_nHeroFlyW = 16, m_nHeroFlyH = 16;
  m_nHeroBodyWalkW = 16, m_nHeroBodyWalkH = 24, m_nHeroBodyFlyW = 16, m_nHeroBodyFlyH = 16;
  m_nHeroShotBoxW = 12, m_nHeroShotBoxH = 8;
  m_nHeroExtraBoxW = 16, m_nHeroExtraBoxH = 16;
  m_bHeroWalkBottom = 1, m_bHeroFlyBottom = 0;
  m_bHeroBodyWalkBottom = 1, m_bHeroBodyFlyBottom = 0;
  m_anHeroFrameShow.fill(0);
  m_anHeroFrameColor.fill(0);
  m_nCharaWalkW = 16, m_nCharaWalkH = 24, m_nCharaFlyW = 16, m_nCharaFlyH = 16;
  m_nCharaBodyWalkW = 12, m_nCharaBodyWalkH = 24, m_nCharaBodyFlyW = 12, m_nCharaBodyFlyH = 16;
  m_nCharaShotBoxW = 30, m_nCharaShotBoxH = 30;
  m_bCharaWalkBottom = 1, m_bCharaFlyBottom = 0;
  m_bCharaBodyWalkBottom = 1, m_bCharaBodyFlyBottom = 0;
  m_nItemBoxW = 28, m_nItemBoxH = 28;
  m_nHeroBox2W = 16, m_nHeroBox2H = 16;
  m_nReserved3 = 16, m_nReserved4 = 16;
  m_nCharaBox2W = 16, m_nCharaBox2H = 16;
  m_nReserved5 = 16, m_nReserved6 = 16, m_nReserved7 = 1;
}

void cStageData::SetHitLevel(int level) {
  // A level of 0 or below would divide every per-step value by zero or a negative step
  // count; levels past 19 would make the steps per frame, and 8 times them, overflow.
  level = std::clamp(level, kMinHitLevel, kMaxHitLevel);
  // Levels up to 10 give that many steps per frame; from 11 the count starts again at 1 with a
  // higher speed limit. Level 10 gives 10 steps, level 11 gives 1 and level 12 gives 2.
  const bool fast = level >= 11;
  const int b = fast ? level - 10 : level;
  m_nHitLevel = level;
  m_nStepsPerFrame = b;
  m_dStepDivisor = b;
  m_nTenthSteps = 6 * b;
  m_dStepDivisorSq = static_cast<double>(b) * b;
  // The limit is per frame and m_dMaxSpeed is its share per step. Level 5 gives 30 and 6, level 10
  // gives 60 and 6, level 11 gives 60 and 60, level 12 gives 60 and 30.
  m_dSpeedLimit = fast ? 60 : 6 * b;
  m_dMaxSpeed = m_dSpeedLimit / b;
  m_nAirStepLimit = 8 * b;
  // Gravity is divided by the square of the step count because both the speed per step and the
  // time per step shrink with it. A setting of 0.4 becomes 0.004 at level 10 and stays 0.4 at
  // level 11. Changing m_dGravitySetting takes effect only after this line runs again.
  m_dGravity = m_dGravitySetting / m_dStepDivisorSq;
}

// Returns the position in m_vecChara of the first placement with a non-zero graphic and an
// operator value of 0, or -1 when there is none. The index goes stale once placements are inserted
// or removed before it.
int cStageData::FindHeroIndex() const {
  for (std::size_t i = 0; i < m_vecChara.size(); ++i)
    if (m_vecChara[i].m_sGraphic != 0 && m_vecChara[i].m_cOperatedBy == 0) return static_cast<int>(i);
  return -1;
}

// Copy carries the registered fields; the lists and view margins below are not registered and must
// be copied one by one, as must any such setting added later. Placements and palette stay those of
// this record.
void cStageData::CopySettings(cStageData& source) {
  if (&source == this) return;
  Copy(source);
  m_vecBackground = source.m_vecBackground;
  m_vecString = source.m_vecString;
  m_ViewMargin = source.m_ViewMargin;
  m_vecResultItem = source.m_vecResultItem;
}

void cStageData::TakeSettings(cStageData& source) {
  // Emptying the lists of the source itself would lose the stage it holds.
  if (&source == this) return;
  // What remains after this call is what SaveSections reads from its settings argument. The
  // palette lists end up wholly empty, without the single default entry SetDefaults leaves.
  CopySettings(source);
  m_vecBlock.clear();
  m_vecChara.clear();
  m_vecItem.clear();
  m_Palette.m_vecBlock.clear();
  m_Palette.m_vecChara.clear();
  m_Palette.m_vecItem.clear();
}

// Brings the record into range and is run by Load and by both save methods, so saving can change
// the stage in memory.
void cStageData::Normalize() {
  StagePaletteScope scope(m_Palette);
  // Only the upper end is held. A map 100 wide and 40 high allows at most 80 on the left, 99 on
  // the right, 25 at the top and 39 at the bottom; smaller values, even negative ones, pass.
  ClampAtMost(m_nScrollLimitLeft, std::int64_t{m_nWidth} - 20);
  ClampAtMost(m_nScrollLimitRight, std::int64_t{m_nWidth} - 1);
  ClampAtMost(m_nScrollLimitTop, std::int64_t{m_nHeight} - 15);
  ClampAtMost(m_nScrollLimitBottom, std::int64_t{m_nHeight} - 1);
  // The derived values are those of this record, whichever it is: a stage read anywhere but
  // the play session's stage would otherwise keep the derived values its file holds.
  SetHitLevel(m_nHitLevel);
  // The unsigned cast turns a negative number into a huge one, so one test catches both ends. The
  // database must be loaded before any stage: with an empty list every number becomes 0.
  if (static_cast<std::uint32_t>(m_nBgm) >= g_Database.m_vecBgm.size()) m_nBgm = 0;

  // The palette is repaired before the placements are checked, because their stage references
  // resolve against it.
  m_Palette.Repair();
  ValidateEntries(m_vecBlock, m_vecChara, m_vecItem);
}

// Reads the sections in the order SaveSections writes them. A false return can leave the record
// partly filled, so its contents are not usable then.
bool cStageData::Load(cDataFile& file) {
  // Held until the method returns, so the previous palette comes back on the early failures too.
  StagePaletteScope scope(m_Palette);
  if (!cDataRecord::Load(file) || !LoadIntList(m_vecResultItem, file)) return false;
  for (cViewMargin& rule : m_ViewMargin)
    if (!rule.Load(file)) return false;
  if (!m_Palette.LoadLists(file)) return false;
  m_Palette.ResetDefaultEntries();
  if (!LoadPlacementList(m_vecBlock, file) || !LoadPlacementList(m_vecChara, file) ||
      !LoadPlacementList(m_vecItem, file) || !LoadRecordList(m_vecBackground, file) ||
      !LoadRecordList(m_vecString, file))
    return false;
  if (g_nFileDataVer >= 173) {
    // The number must be present but its value is not compared with anything.
    std::int32_t trailer = 0;
    if (!file.ReadInt(trailer)) return false;
  }
  // Versions 876 to 911 enter Upgrade but match none of its branches. It runs before Normalize so
  // that the values it supplies are checked as well.
  if (g_nFileDataVer < 912) Upgrade();
  Normalize();
  return true;
}

// The tests are independent, so a file of version 150 passes through every branch. It relies on
// g_nFileDataVer still describing the file just read, and on the background, string and result
// lists being loaded already.
void cStageData::Upgrade() {
  const std::int32_t v = g_nFileDataVer;
  if (v < 155) {
    // Files before 155 hold one body size, which serves for flying as well as walking.
    m_nHeroBodyFlyW = m_nHeroBodyWalkW, m_nHeroBodyFlyH = m_nHeroBodyWalkH;
    m_nCharaBodyFlyW = m_nCharaBodyWalkW, m_nCharaBodyFlyH = m_nCharaBodyWalkH;
    m_bHeroBodyWalkBottom = m_bHeroBodyFlyBottom = 0;
    m_bCharaBodyWalkBottom = m_bCharaBodyFlyBottom = 0;
  }
  if (v < 166) m_bBgmLoop = 1;
  if (v < 181) {
    // The resize comes first so that elements 3 and 4 exist; they are then zeroed even if the file
    // held values there, while the first three are kept.
    m_vecResultItem.resize(5, 0);
    m_vecResultItem[3] = m_vecResultItem[4] = 0;
  }
  if (v < 183) m_bSetupSwitch = 1;
  if (v < 184) m_bNoResult = 0;
  if (v < 199) m_bBgmKeep = 0;
  if (v < 200) {
    m_nHeroWalkW = 16, m_nHeroWalkH = 24, m_nHeroFlyW = 16, m_nHeroFlyH = 16;
    m_bHeroWalkBottom = 1, m_bHeroFlyBottom = 0;
    m_anHeroFrameShow[0] = 0;
    m_anHeroFrameColor[0] = 5;
    m_nCharaWalkW = 16, m_nCharaWalkH = 30, m_nCharaFlyW = 16, m_nCharaFlyH = 30;
    m_bCharaWalkBottom = m_bCharaFlyBottom = 1;
  }
  if (v < 225) m_bCaption2 = 0;
  // Shorter lists are filled up with default entries and longer ones are cut to 1000.
  if (v < 754) m_vecString.resize(1000);
  if (v < 876)
    for (cBackgroundData& layer : m_vecBackground) {
      // Before 876 the scroll rate doubled as the speed of an auto-scrolling layer. A rate of 2.5
      // becomes a speed of 2.5 with the rate at 1.0; the speed must be taken before the rate is
      // overwritten. An axis without auto-scroll keeps its rate.
      if (layer.m_bAutoScrollX) layer.m_dAutoSpeedX = layer.m_dScrollRateX, layer.m_dScrollRateX = 1.0;
      if (layer.m_bAutoScrollY) layer.m_dAutoSpeedY = layer.m_dScrollRateY, layer.m_dScrollRateY = 1.0;
    }
}

// Takes settings, result items, margins, backgrounds and strings from the argument, but palette
// and placements from this record. The order must match Load.
bool cStageData::SaveSections(cDataFile& file, cStageData& settings) {
  // The qualified call writes just the registered fields. A plain Save would dispatch to
  // cStageData::Save, which calls this method again without end.
  if (!settings.cDataRecord::Save(file) || !SaveIntList(settings.m_vecResultItem, file)) return false;
  for (cViewMargin& rule : settings.m_ViewMargin)
    if (!rule.Save(file)) return false;
  if (!m_Palette.SaveLists(file) || !SavePlacementList(m_vecBlock, file) || !SavePlacementList(m_vecChara, file) ||
      !SavePlacementList(m_vecItem, file) || !SaveRecordList(settings.m_vecBackground, file) ||
      !SaveRecordList(settings.m_vecString, file))
    return false;
  // Load demands this number from version 173 on, so leaving it out would make the file
  // unreadable.
  file.WriteInt(kTrailer);
  return file.Ok();
}

bool cStageData::Save(cDataFile& file) {
  Normalize();
  // Normalize has closed its own scope by now, so the writing needs a new one.
  StagePaletteScope scope(m_Palette);
  return SaveSections(file, *this);
}

bool cStageData::SaveWithState(cDataFile& file, cStageData& state) {
  // Normalizes this record only; the settings in state are written as they stand, including its
  // derived step values.
  Normalize();
  StagePaletteScope scope(m_Palette);
  return SaveSections(file, state);
}
