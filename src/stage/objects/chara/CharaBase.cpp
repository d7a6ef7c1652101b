// Character base: construction, set-up from the definition, copies, centring and the references between characters and shots.
#include "stage/objects/chara/CharaBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/StepSpeed.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/Shot.h"

// Resets the state that characters share, fits their hit boxes and keeps the links between
// characters and shots consistent. ResetFromData must come before InitRefs, which fills the target
// slots it allocates. InitRefs enters a link on both sides, in the holder's slot and in the
// other's m_vecRefBy, so that ClearRefs can null the pointers others hold when a character is
// destroyed. The centring methods shift the position by its distance from the requested centre.
cCharaBase::cCharaBase() {
  // Clear registers the record for the current data version before zeroing it.
  m_CharaData.Clear();
  m_CharaEffect.Clear();
}

cCharaBase::~cCharaBase() {
  if (!m_bTrialCopy) ClearRefs();
}

void cCharaBase::ResetFromData(const cCharaData* definition, double placedX, double placedY, int clone) {
  m_sClone = static_cast<std::int16_t>(clone);
  // The links are dropped without telling the other side, so a character that has any needs
  // ClearRefs first.
  m_vecRefBy.clear();
  m_vecShotRef.clear();
  m_vecTarget.assign(kTargetSlots, nullptr);
  m_lpParent = nullptr;
  m_nFlowSerial = 0;
  m_vecGroupBusy.assign(kFlowGroups, 0);
  m_vecGroupEnded.assign(kFlowGroups, 0);
  m_vecGroupStarted.assign(kFlowGroups, 0);

  m_bGroupEnded = m_bFlowDeletePending = 0;
  m_dPlacedX = placedX;
  m_dPlacedY = placedY;
  m_bAnimeReq = m_nAnimeReq = m_nAnimeReqPrio = 0;
  m_dImpactX = m_dImpactY = m_dPrevImpactY = 0.0;
  m_bImpacted = m_bMoveCancelled = 0;
  m_bRiseEnded = m_bJumped = m_bJumpLock = 0;
  m_nAirSteps = 0;
  m_lpFloorBlock = m_lpLandBlock = m_lpPrevLandBlock = nullptr;
  m_nStepCounter = 0;
  m_bFixScreenX = m_bFixScreenY = m_nFixScreenX = m_nFixScreenY = 0;
  m_bBlockedLeft = m_bBlockedRight = m_bBlockedAbove = m_bBlockedBelow = 0;
  m_dBlockSpeedLeft = m_dBlockSpeedRight = m_dBlockSpeedAbove = m_dBlockSpeedBelow = 0.0;
  m_bPushedByBlockChara = m_bRiding = m_nRideCharaId = 0;
  m_nLastBlockSide = -1;
  m_bAirborne = 1;

  m_nHp = m_nSp = 0;
  m_HpGauge = StatusGauge{};
  m_SpGauge = StatusGauge{};
  m_vecVar.assign(kVars, 0);

  if (definition) {
    m_CharaData = *definition;
    m_nHp = m_CharaData.m_nMaxHp;
    m_nSp = m_CharaData.m_nMaxSp;
  }
  // Without a definition the rest reads the character's own (cleared) record: reading the
  // missing definition would dereference null.
  const cCharaData& data = m_CharaData;
  m_bScrollSync = data.m_bAutoScrollSync;
  m_bVanish = m_bHidden = 0;
  m_nSight = data.m_cSightRange * 16;
  m_dBrake = CalcStepSpeed(StageData(), data.m_sStopEase);

  m_CharaEffect.Clear();
  if (data.m_sAppearEffect != 0)
    m_CharaEffect.Start(data.m_sAppearEffect, data.m_cAppearEffectMode, data.m_bAppearEffectLoop);

  m_nInvincible = 0;
  m_lstInvincibleFrom.clear();
  // Forced because the record just copied already holds this index, and an unforced call would
  // return with the old frames in place.
  SetAnimeSet(data.m_sAnimeSet, 1);
  m_lstAnimeRun.clear();
  m_bAttackForParent = 0;
  m_cParentFlowId = 0;
}

void HitBox::Set(int offX, int offY, int width, int height) {
  nOffX = nBaseOffX = offX;
  nOffY = nBaseOffY = offY;
  nWidth = nBaseWidth = width;
  nHeight = nBaseHeight = height;
}

void HitBox::SetCentred(int width, int height, int cellOffX, int cellOffY) {
  Set(16 - width / 2 - cellOffX, 16 - height / 2 - cellOffY, width, height);
}

void HitBox::Scale(int scale) {
  // Multiplies the values as set, so repeated calls do not accumulate: width 24 at scale 2 is 48,
  // and scale 1 brings back 24.
  nOffX = scale * nBaseOffX;
  nOffY = scale * nBaseOffY;
  nWidth = scale * nBaseWidth;
  nHeight = scale * nBaseHeight;
}

void HitBox::PlaceX(double x) {
  dLeft = std::trunc(x) + nOffX;
  // The right edge is inclusive: x 100.7, offset 4 and width 24 give 104 to 127. A width of 0 puts
  // it left of dLeft, an empty box.
  dRight = dLeft + nWidth - 1;
}

void HitBox::PlaceY(double y) {
  dTop = std::trunc(y) + nOffY;
  dBottom = dTop + nHeight - 1;
}

void cCharaBase::SetBodyHitBox(int bottomAligned, int width, int height) {
  const int offX = 16 - m_rcCell.left - (width >> 1);
  // Offsets count from the body, so its place in the cell is taken off: height 24 at top 8 gives
  // 32 - 8 - 24 = 0 bottom-aligned, or 16 - 8 - 12 = -4 centred.
  const int offY = bottomAligned ? 32 - m_rcCell.top - height : 16 - m_rcCell.top - (height >> 1);
  m_BodyHitBox.Set(offX, offY, width, height);
}

void cCharaBase::SetBodyHitBoxOfRange(int hitRange, const BodyBoxSizes& sizes, int cellW, int cellH) {
  switch (hitRange) {
    case 0:
      if (m_bFly)
        SetBodyHitBox(sizes.flyBottom, sizes.flyW, sizes.flyH);
      else
        SetBodyHitBox(sizes.walkBottom, sizes.walkW, sizes.walkH);
      break;
    case 1: SetBodyHitBox(0, sizes.shotW, sizes.shotH); break;
    case 2: SetBodyHitBox(0, sizes.box2W, sizes.box2H); break;
    case 3: SetBodyHitBox(0, cellW, cellH); break;
    default: break;
  }
}

void cCharaBase::InitRefs(cCharaBase* parent) {
  auto addRef = [this](cCharaBase* to, int slot) {
    const CharaRef ref{this, slot};
    // A second call adds no duplicate; a hero who is also the parent is entered twice, under slot
    // 0 and kParentSlot.
    if (std::find(to->m_vecRefBy.begin(), to->m_vecRefBy.end(), ref) == to->m_vecRefBy.end())
      to->m_vecRefBy.push_back(ref);
  };
  cCharaBase* hero = m_lpStage->Hero();
  CheckedAt(m_vecTarget, 0) = hero;
  if (hero) addRef(hero, 0);
  m_lpParent = parent;
  if (parent) addRef(parent, kParentSlot);
}

void cCharaBase::ClearRefs() {
  // Taken out first: a referrer may be this character itself.
  const std::vector<CharaRef> refBy = std::exchange(m_vecRefBy, {});
  for (const CharaRef& ref : refBy) {
    if (ref.nSlot >= 0 && ref.nSlot < kTargetSlots)
      CheckedAt(ref.lpChara->m_vecTarget, ref.nSlot) = nullptr;
    else if (ref.nSlot == kParentSlot)
      ref.lpChara->m_lpParent = nullptr;
  }
  // A slot aimed at this character itself was already nulled above, so it is skipped here.
  for (int slot = 0; slot < static_cast<int>(m_vecTarget.size()); ++slot) {
    cCharaBase*& target = m_vecTarget[static_cast<std::size_t>(slot)];
    if (!target) continue;
    std::erase(target->m_vecRefBy, CharaRef{this, slot});
    target = nullptr;
  }
  if (m_lpParent) {
    std::erase(m_lpParent->m_vecRefBy, CharaRef{this, kParentSlot});
    m_lpParent = nullptr;
  }
  for (const ShotRef& ref : std::exchange(m_vecShotRef, {})) {
    if (ref.nKind == 0) {
      ref.lpShot->m_lpTarget = nullptr;
      ref.lpShot->m_nTargetRefIndex = -1;
    } else if (ref.nKind == 4) {
      ref.lpShot->m_lpShooter = nullptr;
      ref.lpShot->m_nShooterRefIndex = -1;
    }
  }
}

// Copies the base part alone, leaving members of derived classes as they are. The pointers come
// along without back-references being entered with their targets, and m_bTrialCopy is overwritten
// too, so a trial mark has to be set after the copy.
void cCharaBase::CopyChara(const cCharaBase& other) { cCharaBase::operator=(other); }

void cCharaBase::SetCentreX(int x) {
  // Needs a current m_rcScreen: with left 100 and m_rcCell.right 32 the centre is 116, so x 120
  // adds 4 and the fraction of m_dX survives. Clamping may then move it off the requested centre.
  m_dX += x - (m_rcScreen.left + m_rcCell.right / 2);
  FixPosX();
}

void cCharaBase::SetCentreY(int y) {
  m_dY += y - (m_rcScreen.top + m_rcCell.bottom / 2);
  FixPosY();
}

void cCharaBase::SetCentre(int x, int y) {
  SetCentreX(x);
  SetCentreY(y);
}

int cCharaBase::ArriveAt(int x, int y, cCmdRun* run) {
  SetCentre(x, y);
  if (run) run->m_dVelX = run->m_dVelY = 0.0;
  return 1;
}

int cCharaBase::ArriveAtX(int x, cCmdRun* run) {
  SetCentreX(x);
  // Both velocities stop although only x was reached.
  if (run) run->m_dVelX = run->m_dVelY = 0.0;
  return 1;
}

int cCharaBase::ArriveAtY(int y, cCmdRun* run) {
  SetCentreY(y);
  if (run) run->m_dVelX = run->m_dVelY = 0.0;
  return 1;
}
