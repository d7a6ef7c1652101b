// The conditions a character tests on itself: a status flag against a constant, its facing, footing, screen and existence, and another character's distance.
#include "flow/conditions/CharaConds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "data/flows/Cond.h"
#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "flow/code/StatusOps.h"
#include "flow/movement/Direction.h"
#include "stage/Stage.h"
#include "stage/draw/DistanceBand.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/Player.h"

namespace {

// Replays of data up to this version played their distance conditions without the refresh.
constexpr int kLastReplayVerWithoutRefresh = 781;

// The character in target slot 1..4 of `self`; null for an empty slot or another subject.
cCharaBase* TargetOf(const cCharaBase& self, int subject) {
  if (subject < SUBJ_TARGET1 || subject > SUBJ_TARGET4) return nullptr;
  const auto slot = static_cast<std::size_t>(subject - SUBJ_TARGET1);
  return slot < self.m_vecTarget.size() ? self.m_vecTarget[slot] : nullptr;
}

// Self or a target; null for an empty slot or another subject.
const cCharaBase* CharaOf(const cCharaBase& self, int subject) {
  return subject == SUBJ_SELF ? &self : TargetOf(self, subject);
}

int Invert(int result, const cCond& cond) { return cond.m_cCompare == 1 ? !result : result; }

// Unknown flags give nothing to compare (false).
bool GetSysFlag(const cStageData& stage, int flag, int* value) {
  switch (flag) {
    case SYSFLAG_AUTOSCROLL_X: *value = stage.m_bAutoScrollX; return true;
    case SYSFLAG_AUTOSCROLL_Y: *value = stage.m_bAutoScrollY; return true;
    default: return false;
  }
}

bool GetCharaFlag(const cCharaData& data, int flag, int* value) {
  switch (flag) {
    // The transparency byte reads unsigned, every other flag signed.
    case CHARAFLAG_TRANSPARENT: *value = static_cast<std::uint8_t>(data.m_bTransparent); return true;
    case CHARAFLAG_FIXED_FACING: *value = data.m_bFixedFacing; return true;
    case CHARAFLAG_FLYING: *value = data.m_cFlying; return true;
    case CHARAFLAG_INVINCIBLE: *value = data.m_cInvincible; return true;
    case CHARAFLAG_ENLARGE: *value = data.m_cEnlarge; return true;
    case CHARAFLAG_SCROLL_SYNC: *value = data.m_bAutoScrollSync; return true;
    default: return false;
  }
}

// Riding counts as standing even in the air; a flying character never stands.
int IsStanding(const cCharaBase& chara) {
  return chara.m_CharaData.m_cFlying == 0 && (chara.m_bRiding || (!chara.m_bAirborne && !chara.m_bJumped));
}

// A player's character is on screen by its position now, the computer's by the frame's update.
int IsOnScreenNow(const cCharaBase& chara) { return chara.m_nOperation == 0 ? chara.IsOnScreen() : chara.m_bOnScreen; }

// The body's centre in world pixels.
double BodyCentreX(const cMover& mover) { return mover.m_dX + mover.m_nWidth / 2; }
double BodyCentreY(const cMover& mover) { return mover.m_dY + mover.m_nHeight / 2; }

}  // namespace

int CheckStatusCond2(const cCharaBase& self, const cCond& cond) {
  int value = 0;
  if (cond.m_cLeftSubject == SUBJ_SYSTEM) {
    if (!GetSysFlag(self.StageData(), cond.m_cLeftStatus, &value)) return 0;
  } else {
    const cCharaBase* chara = CharaOf(self, cond.m_cLeftSubject);
    if (!chara || !GetCharaFlag(chara->m_CharaData, cond.m_cLeftStatus, &value)) return 0;
  }
  return CompareByKind(value, cond.m_sVarIndex, cond.m_cCompare);
}

int CheckStatusCond3(const cCharaBase& self, const cCond& cond) {
  const cCharaBase* chara = CharaOf(self, cond.m_cLeftSubject);
  // An empty slot does not exist; the other kinds need a character even when inverted.
  if (cond.m_cLeftStatus == STATE_EXISTS) return Invert(chara == &self || (chara && !chara->m_bDead), cond);
  if (!chara) return 0;
  int result = 0;
  switch (cond.m_cLeftStatus) {
    case STATE_FACING_LEFT: result = chara->m_nDir == 0; break;
    case STATE_FACING_RIGHT: result = chara->m_nDir == 1; break;
    case STATE_STANDING: result = IsStanding(*chara); break;
    case STATE_ON_SCREEN: result = IsOnScreenNow(*chara); break;
    default: return 0;
  }
  return Invert(result, cond);
}

int CheckDistanceCond(cCharaBase& self, const cCond& cond) {
  cCharaBase* other = nullptr;
  if (cond.m_cLeftSubject == SUBJ_SELF)
    other = self.m_lpStage->Hero();
  else
    other = TargetOf(self, cond.m_cLeftSubject);
  if (!other) return 0;
  const int range = GetDistanceRange(cond);
  self.UpdateScreenRect();
  // Older data keep the other's rectangle as the last frame left it; so does the play-back of a
  // replay recorded with data version 781 or older, as its recording did.
  const int replayVer = ReplayVersion(self);
  const bool oldReplay = replayVer != 0 && replayVer <= kLastReplayVerWithoutRefresh;
  if (!g_SystemData.SimpleDistance() && !oldReplay) other->UpdateScreenRect();
  int result = 0;
  if (cond.m_cCondOption2 == DISTANCE_CIRCLE) {
    const double dx = BodyCentreX(*other) - BodyCentreX(self);
    const double dy = BodyCentreY(*other) - BodyCentreY(self);
    result = std::sqrt(dx * dx + dy * dy) <= range;
  } else {
    DistanceBand band;
    if (!GetDistanceBand(self, cond.m_cCondOption2, range, &band)) return 0;
    // The other's rectangle shrinks by its cell offset to its body; vertically a body standing
    // at the foot of its cell keeps the cell's bottom.
    const RECT& r = other->m_rcScreen;
    const int start = band.bVertical ? r.top : r.left;
    const int end = band.bVertical ? r.bottom : r.right;
    const int margin = band.bVertical ? other->m_rcCell.top : other->m_rcCell.left;
    result = cMover::InDistanceBand(band.nPos, band.nSize, start, end, margin, band.nBefore, band.nAfter,
                                    band.bBothSides, band.bVertical, *other);
  }
  return Invert(result, cond);
}
