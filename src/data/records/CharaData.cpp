// The character definition record: layout by data version, load and save with its extras, defaults and checks.
#include "data/records/CharaData.h"

#include <iterator>

#include "data/RecordList.h"
#include "data/flows/FlowRefs.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "data/records/PaletteEntry.h"
#include "platform/SjisLiteral.h"

// Holds a character's full definition and carries it through versioned files, inheritance and
// checks. Load reads the fields, extras and flows, brings older data to the current layout, copies
// the flagged groups from the parent and then validates, an order in which each step relies on the
// one before. Save validates first and writes the same parts in the same order. Validation
// measures indexes against the global database, so its lists must be filled before characters are
// loaded or saved.
cCharaData::cCharaData() { SetDefaults(); }

// The order of these calls is the order in the file. A member added in a later version sits in the
// middle behind its version test, and Upgrade gives it a value when an older file lacks it.
void cCharaData::RegisterFields(int version) {
  RegisterEntryHead();
  AddChar(&m_cFacing);
  AddChar(&m_cOption2);
  AddShort(&m_sCopyXOffset);
  AddShort(&m_sCopyXStep);
  AddShort(&m_sCopyYOffset);
  AddShort(&m_sCopyYStep);
  AddChar(&m_bCopyXMirror);
  AddChar(&m_bCopyYMirror);
  AddShort(&m_sGraphic);
  AddChar(&m_cGraphicKind);
  AddShort(&m_sGraphicRow);
  AddShort(&m_sAnimeSet);
  AddChar(&m_cZOrder);
  AddChar(&m_bTransparent);
  AddShort(&m_sAppearEffect);
  if (version >= 196) AddChar(&m_cAppearEffectMode);
  AddChar(&m_bAppearEffectLoop);
  AddShort(&m_sDeathEffect);
  if (version >= 196) AddChar(&m_cDeathEffectMode);
  AddChar(&m_cMark);
  AddShort(&m_sMarkNumber);
  AddChar(&m_cOperatedBy);
  AddChar(&m_cPlayerNo);
  AddChar(&m_cProbeKind);
  AddChar(&m_cCharaId);
  AddChar(&m_cFlying);
  AddChar(&m_bFixedFacing);
  AddChar(&m_cInvincible);
  if (version >= 285) AddChar(&m_cInvincibleTint);
  AddChar(&m_bBlockChara);
  AddChar(&m_cEnlarge);
  if (version >= 210) AddChar(&m_bAutoScrollSync);
  AddChar(&m_cSightShape);
  AddChar(&m_cSightRange);
  AddInt(&m_nMaxHp);
  AddInt(&m_nMaxSp);
  AddShort(&m_sStopEase);
  if (version >= 201) AddChar(&m_cHitRange);
  AddInt(&m_nBodyPower);
  AddChar(&m_cBodyImpact);
  AddShort(&m_sHitEffect);
  if (version >= 168) AddInt(&m_nDefence);
  AddChar(&m_cImpactResist);
  AddInt(&m_nScore);
  AddChar(&m_cOption6);
  AddChar(&m_bGroupActivation);
  AddShort(&m_sActivationGroup);
  AddChar(&m_cActivityRange);
  AddChar(&m_cActivationMode);
}

void cCharaData::SetDefaults() {
  Clear();
  // The place value is not a registered member, so Clear does not reach it and it is reset by
  // hand.
  m_nPlaceValue = 0;
  m_vecInherit.assign(kInheritGroups, 0);
  m_nMaxHp = 10;
  m_sStopEase = 10;
  m_cOperatedBy = 1;
  m_cProbeKind = 1;
  m_cZOrder = 3;
  m_bAppearEffectLoop = 1;
  m_nDefence = 0;
  m_cGraphicKind = GRAPH_CHARA;
  m_sGraphic = 0;
  m_cEnlarge = 1;
  m_bFixedFacing = 1;
  m_cOption6 = 1;
}

namespace {

// A property group added in an older data version: the flag vector had no place for it, so
// the flags from pos on move up one and the new group inherits.
void InsertInheritFlag(std::vector<std::uint8_t>& flags, std::size_t pos) {
  // The first resize makes pos valid even for a short vector, the insert makes 38 flags, and the
  // last resize drops the surplus one at the end.
  flags.resize(cCharaData::kInheritGroups);
  flags.insert(flags.begin() + static_cast<std::ptrdiff_t>(pos), 1);
  flags.resize(cCharaData::kInheritGroups);
}

// The steps must run from the oldest version to the newest, because each insert position counts in
// the layout of its own time. For a version 150 file the defence flag goes in at 27, moves to 28
// when the hit range enters at 24, and to 29 when the scroll flag enters at 21. The hit range
// likewise ends at 25. These are their rows in g_CharaInheritTable.
void Upgrade(cCharaData& c, std::int32_t ver) {
  if (ver < 168) {
    c.m_nDefence = 0;
    InsertInheritFlag(c.m_vecInherit, 27);
  }
  if (ver < 196) {
    c.m_cAppearEffectMode = 0;
    c.m_cDeathEffectMode = 0;
  }
  // Setting the hit range to 0 here also keeps the renumbering below from touching it; a version
  // 203 file with choice 2 becomes 3, while 1 stays 1.
  if (ver < 201) {
    c.m_cHitRange = 0;
    InsertInheritFlag(c.m_vecInherit, 24);
  }
  // A hit range choice was inserted at 2.
  if (ver < 206 && c.m_cHitRange >= 2) ++c.m_cHitRange;
  if (ver < 210) {
    c.m_bAutoScrollSync = 0;
    InsertInheritFlag(c.m_vecInherit, 21);
  }
  if (ver < 219) UpgradeShotGraphic(c.m_cGraphicKind, c.m_sGraphic);
  if (ver < 285) c.m_cInvincibleTint = 1;
}

// A flow counts as empty only if its id, trigger and group are zero and all three lists are empty;
// a single command or condition keeps it.
bool IsEmptyFlow(const cFlow& flow) {
  return flow.m_cFlowId == 0 && flow.m_cTrigger == 0 && flow.m_cGroup == 0 && flow.m_vecCond.empty() &&
         flow.m_vecKeyCond.empty() && flow.m_vecCmd.empty();
}

}  // namespace

bool cCharaData::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadEntryExtras(file, &m_nPlaceValue) || !LoadRecordList(m_vecFlow, file))
    return false;
  // Marked flows go before inheritance, so this filters the flows read from the file and not those
  // taken from the parent.
  if (!FlowKeepMarkedFlows()) RemoveMarkedFlows(m_vecFlow);
  // The inherit flags must be in their current positions before Inherit reads them, or old files
  // would copy the wrong groups.
  if (g_nFileDataVer < 912) Upgrade(*this, g_nFileDataVer);
  Inherit();
  Validate();
  return true;
}

bool cCharaData::Save(cDataFile& file) {
  // The check edits the record itself: empty flows are gone from memory as well as from the file
  // after a save.
  Validate();
  if (!cDataRecord::Save(file)) return false;
  return SaveEntryExtras(file, &m_nPlaceValue) && SaveRecordList(m_vecFlow, file);
}

void cCharaData::Validate() {
  CheckPaletteRef(*this);
  // The fallback is 1 rather than 0 because index 0 of these pictures stands for none.
  if (m_cGraphicKind == GRAPH_OWNBMP && !PaletteIndexInRange(m_sGraphic, g_Database.m_vecBmpCharaExc.size()))
    m_sGraphic = 1;
  if (m_cEnlarge <= 0) m_cEnlarge = 1;
  if (!PaletteIndexInRange(m_sAnimeSet, g_Database.m_vecAnimeSet.size())) m_sAnimeSet = 0;
  if (!PaletteIndexInRange(m_sAppearEffect, g_Database.m_vecCharaEffect.size())) m_sAppearEffect = 0;
  if (!PaletteIndexInRange(m_sDeathEffect, g_Database.m_vecCharaEffect.size())) m_sDeathEffect = 0;
  if (!PaletteIndexInRange(m_sHitEffect, g_Database.m_vecEffect.size())) m_sHitEffect = 0;
  // Inheritance can bring in player operation alone, so the block and clone settings are cleared
  // here, after the groups have been copied.
  if (m_cOperatedBy == 0) {
    m_bBlockChara = 0;
    m_cOption2 = 0;
  }
  // Normalising comes before the removal, so the test for emptiness sees each flow in its final
  // form.
  for (cFlow& flow : m_vecFlow) flow.Normalize();
  std::erase_if(m_vecFlow, IsEmptyFlow);
}

// Separate from Validate, so Load and Save leave the commands' palette references unchecked; the
// caller has to run this once the palettes are in place.
void cCharaData::ValidateFlowRefs() {
  for (cFlow& flow : m_vecFlow) flow.Validate();
}

void cCharaData::Inherit() { InheritPaletteGroups(*this, g_CharaInheritTable); }

// The mirror negates the whole offset, base included. With offset 32 and step 16, copy 2 lies at
// 64, or at -64 for direction 1 with the mirror on.
double cCharaData::GetPlaceOffsetX(int i, int direction) const {
  const double offset = static_cast<double>(i) * m_sCopyXStep + m_sCopyXOffset;
  return direction == 1 && m_bCopyXMirror ? -offset : offset;
}

// Uses the same direction as X but its own mirror flag, so a turn can flip one axis and leave the
// other.
double cCharaData::GetPlaceOffsetY(int i, int direction) const {
  const double offset = static_cast<double>(i) * m_sCopyYStep + m_sCopyYOffset;
  return direction == 1 && m_bCopyYMirror ? -offset : offset;
}

namespace {
using Ch = cCharaData;
}  // namespace

// Row i is copied under inherit flag i, so a row added in the middle needs a larger kInheritGroups
// and a matching flag insert in Upgrade for older files. A row missing at the end would be a null
// function pointer.
const CharaInheritFn g_CharaInheritTable[cCharaData::kInheritGroups] = {
    &CopyNameGroup<cCharaData>,
    InheritGroup<&Ch::m_cOperatedBy, &Ch::m_cPlayerNo>,
    InheritGroup<&Ch::m_cProbeKind>,
    InheritGroup<&Ch::m_cCharaId>,
    &CopyAppearGroup<cCharaData>,
    InheritGroup<&Ch::m_cFacing>,
    InheritGroup<&Ch::m_cOption2>,
    InheritGroup<&Ch::m_sCopyXOffset, &Ch::m_sCopyXStep, &Ch::m_bCopyXMirror>,
    InheritGroup<&Ch::m_sCopyYOffset, &Ch::m_sCopyYStep, &Ch::m_bCopyYMirror>,
    InheritGroup<&Ch::m_cGraphicKind, &Ch::m_sGraphic, &Ch::m_sGraphicRow>,
    InheritGroup<&Ch::m_sAnimeSet>,
    InheritGroup<&Ch::m_cZOrder>,
    InheritGroup<&Ch::m_bTransparent>,
    InheritGroup<&Ch::m_sAppearEffect, &Ch::m_cAppearEffectMode, &Ch::m_bAppearEffectLoop>,
    InheritGroup<&Ch::m_sDeathEffect, &Ch::m_cDeathEffectMode>,
    InheritGroup<&Ch::m_cMark, &Ch::m_sMarkNumber>,
    InheritGroup<&Ch::m_bFixedFacing>,
    InheritGroup<&Ch::m_cFlying>,
    InheritGroup<&Ch::m_cInvincible, &Ch::m_cInvincibleTint>,
    InheritGroup<&Ch::m_bBlockChara>,
    InheritGroup<&Ch::m_cEnlarge>,
    InheritGroup<&Ch::m_bAutoScrollSync>,
    InheritGroup<&Ch::m_cSightShape, &Ch::m_cSightRange>,
    InheritGroup<&Ch::m_nMaxHp>,
    InheritGroup<&Ch::m_nMaxSp>,
    InheritGroup<&Ch::m_cHitRange>,
    InheritGroup<&Ch::m_nBodyPower>,
    InheritGroup<&Ch::m_cBodyImpact>,
    InheritGroup<&Ch::m_sHitEffect>,
    InheritGroup<&Ch::m_nDefence>,
    InheritGroup<&Ch::m_cImpactResist>,
    InheritGroup<&Ch::m_sStopEase>,
    InheritGroup<&Ch::m_cActivityRange, &Ch::m_cActivationMode>,
    InheritGroup<&Ch::m_sActivationGroup, &Ch::m_bGroupActivation>,
    InheritGroup<&Ch::m_nScore>,
    InheritGroup<&Ch::m_cOption6>,
    // A parent without flows leaves one default flow, which the check after inheritance
    // removes again as empty.
    [](cCharaData& record, const cCharaData& parent) {
      // Inherited flows replace the record's own list completely; the two are not merged.
      if (parent.m_vecFlow.empty())
        record.m_vecFlow.assign(1, cFlow());
      else
        record.m_vecFlow = parent.m_vecFlow;
    },
};

const char* const g_szOffOnLabel[] = {"OFF", "ON", ""};
// The three ON choices differ in how a flying character meets blocks: it passes through, collides,
// or dies on contact.
const char* const g_szCharaFlyingLabel[] = {
    "OFF", "ON (ブロックをすり抜ける)"_sj, "ON (ブロックに当たる)"_sj, "ON (ブロックに当たると即死)"_sj, "",
};
const char* const g_szCharaInvincibleLabel[] = {
    "OFF",
    "ON (ショットが当たる)"_sj,
    "ON (ショットがすり抜ける)"_sj,
    "",
};
// The labels show the square of the enlargement: the third entry, for size 3, reads ×9, and the
// tenth reads ×100. Size 1 is the unenlarged entry at index 0.
const char* const g_szCharaEnlargeLabel[] = {
    "しない"_sj, "×4"_sj, "×9"_sj, "×16"_sj, "×25"_sj, "×36"_sj, "×49"_sj, "×64"_sj, "×81"_sj, "×100"_sj, "",
};
