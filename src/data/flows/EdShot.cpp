// The shot part: its layout by data version, upgrades of old files, checks, maker and copy.
#include "data/flows/EdShot.h"

#include "data/flows/FlowRefs.h"
#include "data/records/Database.h"

// Shot, sword and summon settings are stored as a versioned field list and repaired on the way in
// and out. Load reads the fields, derives those that older files lack from related ones, then
// calls Normalize; Save calls Normalize before writing. The launch offset methods only compute
// from the stored values and change nothing.
cEdShot::cEdShot() { SetDefaults(); }

void cEdShot::SetDefaults() {
  Clear();
  m_bMirrorAngle = 1;
  m_bMirrorOffsetX = 1;
  m_bGroupOfShooter = 1;
  m_cScale = 1;
}

// Each call adds the next field in file order, so the order and version tests must match the files
// already written.
void cEdShot::RegisterFields(int version) {
  ClearFieldList();
  AddChar(&m_cShotNum, 1);
  AddChar(&m_cFormation, 1);
  // One block of three values, unlike three separate fields.
  AddShort(m_sFormParam, 3);
  if (version >= 671) AddChar(&m_cFormTarget, 1);
  AddChar(&m_cDirKind, 1);
  AddChar(&m_bAim, 1);
  if (version >= 767) AddChar(&m_cFormTargetSlot, 1);
  AddShort(&m_sAngle, 1);
  AddShort(&m_sAngleStep, 1);
  if (version >= 158) AddChar(&m_bMirrorAngle, 1);
  AddShort(&m_sSpread, 1);
  AddChar(&m_bFormRotate, 1);
  AddChar(&m_cCloneNum, 1);
  AddShort(&m_sOffsetX, 1);
  AddShort(&m_sOffsetXStep, 1);
  AddShort(&m_sOffsetY, 1);
  AddShort(&m_sOffsetYStep, 1);
  AddChar(&m_bMirrorOffsetX, 1);
  AddChar(&m_bMirrorOffsetY, 1);
  AddShort(&m_sGraphic, 1);
  AddChar(&m_cLayer, 1);
  AddChar(&m_bHidden, 1);
  AddChar(&m_bGroupOfShooter, 1);
  AddChar(&m_cGroup, 1);
  AddChar(&m_cShotOption1, 1);
  AddChar(&m_cScale, 1);
  AddChar(&m_cShotOption2, 1);
  AddChar(&m_cMoveKind, 1);
  AddShort(m_sMoveParam, 3);
  if (version >= 767) AddChar(&m_cMoveTargetSlot, 1);
  if (version >= 211) AddChar(&m_bScrollSync, 1);
  AddShort(&m_sSpeed, 1);
  AddShort(&m_sSpeedStep, 1);
  if (version >= 213) {
    AddChar(&m_bAccel, 1);
    AddShort(&m_sAccel, 1);
    AddShort(&m_sAccelStep, 1);
  }
  // File order: the flight distance comes before its switch.
  AddShort(&m_sRange, 1);
  AddChar(&m_bRange, 1);
  AddShort(&m_sRangeStep, 1);
  AddChar(&m_bStopAtRange, 1);
  AddChar(&m_bLifetime, 1);
  AddShort(&m_sLifetime, 1);
  AddShort(&m_sLifetimeStep, 1);
  AddChar(&m_bThroughBlocks, 1);
  AddChar(&m_bPierceChara, 1);
  if (version >= 636) AddChar(&m_bPierceBlockChara, 1);
  AddChar(&m_bShotCollide, 1);
  AddChar(&m_cVanishValue, 1);
  AddInt(&m_nPower, 1);
  AddShort(&m_sShotOption3, 1);
  AddChar(&m_cImpact, 1);
  AddShort(&m_sEffect, 1);
  AddChar(&m_cItemPalette, 1);
  AddShort(&m_sItem, 1);
  AddChar(&m_cBlockMode, 1);
  AddChar(&m_cSummonOption1, 1);
  if (version >= 197) AddChar(&m_cSummonOption2, 1);
  AddChar(&m_cSummonPalette, 1);
  AddShort(&m_sSummonIndex, 1);
  AddChar(&m_cSummonGroup, 1);
  AddChar(&m_cSummonOption3, 1);
  AddChar(&m_bSummonFlip, 1);
  if (version >= 762) {
    AddChar(&m_bAttackForOwner, 1);
    AddChar(&m_cOwnerFlowId, 1);
  }
}

bool cEdShot::Load(cDataFile& file) {
  if (!cDataRecord::Load(file)) return false;
  const auto ver = g_nFileDataVer;
  // All upgrades below concern versions under 912, so newer files skip them together.
  if (ver < 912) {
    if (ver < 158) m_bMirrorAngle = 0;
    // Older files had one option for both, so the second takes the value just read for the first.
    if (ver < 197) m_cSummonOption2 = m_cSummonOption1;
    // Derived from the move kind: 4 to 7 give 1, so kind 5 scrolls along and kind 8 does not. The
    // byte that a version 211 file holds is replaced as well.
    if (ver < 212) m_bScrollSync = (m_cMoveKind >= 4 && m_cMoveKind <= 7) ? 1 : 0;
    if (ver < 213) {
      m_bAccel = 0;
      m_sAccel = 0;
      m_sAccelStep = 0;
    }
    // Before 636 one piercing switch covered both cases, so its value is carried over.
    if (ver < 636) m_bPierceBlockChara = m_bPierceChara;
    if (ver < 671) m_cFormTarget = 0;
  }
  // Done for every version, after the upgrades.
  Normalize();
  return true;
}

bool cEdShot::Save(cDataFile& file) {
  // Saving can therefore change the part in memory, not just the file.
  Normalize();
  return cDataRecord::Save(file);
}

void cEdShot::Normalize() {
  if (m_cScale <= 0) m_cScale = 1;
  // Checked against the effect list as it is at this moment, so the effects must be loaded before
  // any shot part is loaded or saved.
  if (!PaletteIndexInRange(m_sEffect, g_Database.m_vecEffect.size())) m_sEffect = 0;
}

int cEdShot::GetLaunchOffsetX(int clone, int facing) const {
  // Offset 10 with step 5 gives clone 2 an offset of 20. Mirroring negates the whole sum, to -20,
  // so the clones spread the other way too. The sum is an int and is not cut to 16 bits.
  const int offset = m_sOffsetX + clone * m_sOffsetXStep;
  return (facing == 1 && m_bMirrorOffsetX) ? -offset : offset;
}

int cEdShot::GetLaunchOffsetY(int clone, int facing) const {
  const int offset = m_sOffsetY + clone * m_sOffsetYStep;
  // The vertical offset also flips by left or right facing, under its own switch, which
  // SetDefaults does not turn on.
  return (facing == 1 && m_bMirrorOffsetY) ? -offset : offset;
}

void CreateEdShot(std::shared_ptr<cEdShot>& part) { part = std::make_shared<cEdShot>(); }

void CopyEdShot(std::shared_ptr<cEdShot>& dst, const std::shared_ptr<cEdShot>& src) {
  // `dst` ends up empty when `src` is; it must be a different pointer variable from `src`, which
  // is read only afterwards.
  dst.reset();
  if (!src) return;
  CreateEdShot(dst);
  *dst = *src;
}
