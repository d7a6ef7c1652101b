// A sword's step: kept at its owner through the steps of its sword type, each sized, placed and timed by its entry.
#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/shots/Shot.h"

namespace {

// The entry's size, unscaled and scaled, on the entry's first step; offsets stay.
void SizeTo(cShot& sword, const cSwordTypeEntry& entry) {
  const int w = entry.m_nWidth, h = entry.m_nHeight, scale = sword.m_EdShot.m_cScale;
  sword.m_rcCellBase.right = w;
  sword.m_rcCellBase.bottom = h;
  sword.m_nBaseWidth = sword.m_rcHitBase.nWidth = w;
  sword.m_nBaseHeight = sword.m_rcHitBase.nHeight = h;
  sword.m_rcCell.right = scale * w;
  sword.m_rcCell.bottom = scale * h;
  sword.m_nWidth = sword.m_rcHitOffset.nWidth = scale * w;
  sword.m_nHeight = sword.m_rcHitOffset.nHeight = scale * h;
}

// Beside the owner's picture as the entry's anchor says, then shifted by its offsets. Another
// anchor leaves the sword where it was before the shift.
void PlaceAt(cShot& sword, const cCharaBase& owner, const cSwordTypeEntry& entry) {
  const int scrollX = Trunc(owner.m_lpStage->Camera().m_ScrollX.m_dPos),
            scrollY = Trunc(owner.m_lpStage->Camera().m_ScrollY.m_dPos);
  const int left = owner.m_rcScreen.left + scrollX, right = owner.m_rcScreen.right + scrollX;
  const int top = owner.m_rcScreen.top + scrollY, bottom = owner.m_rcScreen.bottom + scrollY;
  const int centreX = owner.CellCentreX() + scrollX, centreY = owner.CellCentreY() + scrollY;
  const int w = sword.m_rcCell.right, h = sword.m_rcCell.bottom;
  const bool ownerRight = owner.m_nDir != 0;
  double x = sword.m_dX, y = sword.m_dY;
  switch (entry.m_nAnchor) {
    case SWORD_FRONT:
      x = ownerRight ? right + 1 : left - w;
      y = centreY - h / 2;
      break;
    case SWORD_BEHIND:
      sword.m_nDir = ownerRight ? 0 : 1;
      x = ownerRight ? left - w : right + 1;
      y = centreY - h / 2;
      break;
    case SWORD_ABOVE:
      x = centreX - w / 2;
      y = top - h;
      break;
    case SWORD_BELOW:
      x = centreX - w / 2;
      y = bottom + 1;
      break;
    default: break;
  }
  const int scale = sword.m_EdShot.m_cScale;
  const double offX = static_cast<double>(scale) * entry.m_nOffsetX;
  const double offY = static_cast<double>(scale) * entry.m_nOffsetY;
  // The offsets are given for an owner facing left; the mirror flags turn them for one facing right.
  x += ownerRight && entry.m_bMirrorX ? -offX : offX;
  y += ownerRight && entry.m_bMirrorY ? -offY : offY;
  sword.m_dX = x;
  sword.m_dY = y;
}

}  // namespace

int cShot::SwordStep() {
  // Looked up by ID every step: an owner taken out of play ends its sword.
  cCharaBase* owner = m_lpStage->FindObjectById(m_nShooterId);
  if (!owner) return 1;
  const cSwordTypeData& type = CheckedAt(g_Database.m_vecSwordType, m_EdShot.m_cMoveKind);
  // A sword type without steps has nothing to size, place or show.
  if (type.m_vecEntry.empty()) return 1;
  owner->UpdateScreenRect();
  m_nDir = owner->m_nDir;
  const cSwordTypeEntry& entry = CheckedAt(type.m_vecEntry, m_nSwordEntry);
  if (m_nStepCount == 0) SizeTo(*this, entry);
  PlaceAt(*this, *owner, entry);
  ClampStageX();
  ClampStageY(CLAMP_WORLD);

  ++m_nStepCount;
  const long long steps = static_cast<long long>(entry.m_nTime) * StageData().m_nStepsPerFrame * 6;
  if (steps >= m_nStepCount) return 0;
  m_nStepCount = 0;
  ++m_nSwordEntry;
  return m_nSwordEntry >= static_cast<int>(type.m_vecEntry.size()) ? 1 : 0;
}
