// The hero: set-up, movement modes and boxes, the camera follow, movement, the per-step update, the crush grace and the item popup.
#include "stage/objects/chara/Player.h"

#include <algorithm>
#include <utility>

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "stage/Stage.h"
#include "stage/map/ScrollAxis.h"
#include "stage/objects/MoverMath.h"

namespace {

// Keeps the hero's position, boxes and camera in step with each other and with the walking or
// flying mode. Setup copies the definition and lets ChangeMoveMode size the boxes; Update then
// prepares the carry speed, steps the flows and settles the animation and jump state. MoveX and
// MoveY end in FixPosX and FixPosY, where the camera follows before the position is clamped. A
// change of mode also starts a short grace, which Update counts down and CheckCrushGrace reads.
constexpr int kItemPopupFrames = 30;

// The camera follows a position on an axis without auto-scroll, held inside the scroll range.
void Follow(cScrollAxis& axis, double pos, int size) {
  if (axis.m_bAuto) return;
  // Centres the object in the view: position 1000, view 640 and size 32 give 1000 - (320 - 16) =
  // 696.
  axis.m_dPos = pos - (axis.m_nView / 2 - size / 2);
  if (axis.m_nMin > axis.m_dPos)
    axis.m_dPos = axis.m_nMin;
  else if (axis.m_dPos + axis.m_nView >= axis.m_nMax)
    axis.m_dPos = axis.m_nMax - axis.m_nView;
}

int ScreenEdge(const cScrollAxis& axis, double pos, int cellOff) {
  // With auto-scroll the position and the scroll are cut to whole dots separately, otherwise their
  // difference is cut once. Position 100.5 and scroll 20.7 give 100 - 20 = 80 here, but 79 below.
  if (axis.m_bAuto) return Trunc(pos) - Trunc(axis.m_dPos) - cellOff;
  return Trunc(pos - axis.m_dPos - cellOff);
}

}  // namespace

void RefreshScreenRect(cCharaBase& chara) {
  if (auto* hero = dynamic_cast<cPlayer*>(&chara))
    hero->UpdateScreenRect();
  else
    chara.UpdateScreenRect();
}

void cPlayer::Setup(int id, cCharaData& definition, double placedX, double placedY) {
  // A scale of 0 would shrink the boxes to nothing. This also changes the caller's definition.
  if (definition.m_cEnlarge == 0) definition.m_cEnlarge = 1;
  ResetFromData(&definition, placedX, placedY, 0);
  const cCharaData& data = m_CharaData;
  int offX = 0, offY = 0, w = 0, h = 0;
  GetHitBoxSize(&offX, &offY, &w, &h);
  cMover::Setup(id, data.m_cOperatedBy, data.m_cPlayerNo, data.m_cProbeKind, data.m_sGraphic, {}, 0, offX, offY, w, h,
                32, 32, 1, MOVEMODE_WALK, 0);
  m_lpInput = m_lpStage->Session().InputRecord(data.m_cPlayerNo);
  // The mode passed is the one already in the data, so this sizes the boxes without starting the
  // grace.
  ChangeMoveMode(data.m_cFlying, 0, 0, 0);
  SetScale(data.m_cEnlarge, 1, 1);
  m_nDir = m_nPrevDir = data.m_cFacing;
  m_bSavedPosValid = m_bGraceRestore = m_bJumpLock = 0;
  m_dBlockSlowStep = 4.0 / StageData().m_dStepDivisor;
  m_dBlockEffectValue = 0.0;
  m_bOnActingBlock = m_nJumpHold = 0;
  m_bJumpReady = 1;
  m_nBlockEffect = m_nBlockEffectSteps = m_nBlockItemTimer = 0;
  BuildHitFrames();
  m_lstTouchItem.clear();
  SetFlowList(definition.m_vecFlow, 0, -1);
}

// Fits the box into the 32-dot cell, centred across and either centred or on the bottom edge. A 20
// by 24 box gets offX 6, and offY 4 centred or 8 at the bottom. It depends on m_bFly, so the mode
// must be set first.
void cPlayer::GetHitBoxSize(int* offX, int* offY, int* width, int* height) const {
  const cStageData& stage = StageData();
  *width = m_bFly ? stage.m_nHeroFlyW : stage.m_nHeroWalkW;
  *height = m_bFly ? stage.m_nHeroFlyH : stage.m_nHeroWalkH;
  *offX = (32 - *width) / 2;
  *offY = (m_bFly ? stage.m_bHeroFlyBottom : stage.m_bHeroWalkBottom) ? 32 - *height : (32 - *height) / 2;
}

void cPlayer::ChangeMoveMode(int mode, int scaleBoxes, int savePos, int armRestore) {
  const int flew = m_bFly;
  const int old = m_CharaData.m_cFlying;
  m_CharaData.m_cFlying = static_cast<std::int8_t>(mode);
  SetMoveMode(mode);
  // Saved before the new sizes are set below, so CheckCrushGrace can put back the position
  // together with its old edges.
  if (savePos) {
    m_bSavedPosValid = 1;
    m_SavedPos = {m_dX, m_dY, m_dRight, m_dBottom};
  }
  // Only a real change of mode starts the grace. BeginUpdate counts it from 2 to 1 to 0, and it
  // holds while above 0.
  if (mode != old) {
    m_nStepCounter = 2;
    if (armRestore) m_bGraceRestore = 1;
  }
  // Landing drops all speed, so none gained in flight carries into the walk.
  if (flew && !m_bFly) m_dSpeedX = m_dSpeedY = m_dMoveSpeedX = m_dMoveSpeedY = 0.0;
  if (m_bFly && !g_SystemData.NoFlyAirborne()) {
    m_bAirborne = 1;
    m_nAirSteps = StageData().m_nAirStepLimit;
  }

  const cStageData& stage = StageData();
  int offX = 0, offY = 0, w = 0, h = 0;
  GetHitBoxSize(&offX, &offY, &w, &h);
  m_nWidth = m_nBaseWidth = w;
  m_nHeight = m_nBaseHeight = h;
  m_rcCell = m_rcCellBase = RECT{offX, offY, 32, 32};
  SetBodyHitBoxOfRange(m_CharaData.m_cHitRange,
                       {stage.m_bHeroBodyFlyBottom, stage.m_nHeroBodyFlyW, stage.m_nHeroBodyFlyH,
                        stage.m_bHeroBodyWalkBottom, stage.m_nHeroBodyWalkW, stage.m_nHeroBodyWalkH,
                        stage.m_nHeroShotBoxW, stage.m_nHeroShotBoxH, stage.m_nHeroBox2W, stage.m_nHeroBox2H},
                       32, 32);
  m_ShotHitBox.SetCentred(stage.m_nHeroShotBoxW, stage.m_nHeroShotBoxH, offX, offY);
  m_ItemHitBox.SetCentred(stage.m_nItemBoxW, stage.m_nItemBoxH, offX, offY);

  // Scaling starts from the plain sizes just set, so repeated calls do not multiply up. With scale
  // 2 an offset of 6 becomes 12 and the cell 64 dots; the base sizes stay unscaled.
  if (scaleBoxes) {
    const int scale = m_CharaData.m_cEnlarge;
    m_nWidth *= scale;
    m_nHeight *= scale;
    m_rcCell = RECT{offX * scale, offY * scale, 32 * scale, 32 * scale};
    for (HitBox* box : {&m_BodyHitBox, &m_ShotHitBox, &m_ItemHitBox}) {
      box->nOffX *= scale;
      box->nOffY *= scale;
      box->nWidth *= scale;
      box->nHeight *= scale;
    }
  }
  // The frames copy the box sizes, so they are built after the last change to them.
  BuildHitFrames();
}

void cPlayer::ScaleHitRect(int scale) {
  for (HitBox* box : {&m_BodyHitBox, &m_ShotHitBox, &m_ItemHitBox}) box->Scale(scale);
  FixPosX();
  FixPosY();
}

void cPlayer::UpdateHitRectX() {
  for (HitBox* box : {&m_BodyHitBox, &m_ShotHitBox, &m_ItemHitBox}) box->PlaceX(m_dX);
}

void cPlayer::UpdateHitRectY() {
  for (HitBox* box : {&m_BodyHitBox, &m_ShotHitBox, &m_ItemHitBox}) box->PlaceY(m_dY);
}

int cPlayer::FixPosX() {
  Follow(m_lpStage->Camera().m_ScrollX, m_dX, m_nWidth);
  // The clamp also sets the right edge.
  return ClampStageX(m_bFly ? CLAMP_SCROLL : CLAMP_ACTIVE);
}

int cPlayer::FixPosY() {
  Follow(m_lpStage->Camera().m_ScrollY, m_dY, m_nHeight);
  return ClampStageY(m_bFly ? CLAMP_SCROLL : CLAMP_ACTIVE);
}

void cPlayer::UpdateScreenRect() {
  m_rcScreen.left = ScreenEdge(m_lpStage->Camera().m_ScrollX, m_dX, m_rcCell.left);
  // The cell's right and bottom hold its size, and the screen edges are inclusive: a 32-dot cell
  // at 100 ends at 131.
  m_rcScreen.right = m_rcScreen.left + m_rcCell.right - 1;
  m_rcScreen.top = ScreenEdge(m_lpStage->Camera().m_ScrollY, m_dY, m_rcCell.top);
  m_rcScreen.bottom = m_rcScreen.top + m_rcCell.bottom - 1;
}

// An impact replaces the whole speed, scroll carry included. Without one, the movement speed is
// added to the carry after friction.
int cPlayer::MoveX() {
  if (m_dImpactX != 0.0) {
    m_dSpeedX = m_dImpactX;
  } else if (m_dMoveSpeedX != 0.0) {
    Friction(&m_dMoveSpeedX, m_bBrakeX);
    if (m_nBlockEffectSteps != 0 && m_nBlockEffect == 3) {
      // A value of 1 changes nothing, a smaller one slows and a larger one speeds up. With a step
      // speed of 2 and a value of 0.5, d is -1: 3 becomes 2, -3 becomes -2, and 0.5 stops at 0
      // rather than turning round.
      const double d = ToStepSpeed(StageData(), m_dBlockSlowStep) * (m_dBlockEffectValue - 1.0);
      if (m_dMoveSpeedX > 0.0)
        m_dMoveSpeedX = std::max(m_dMoveSpeedX + d, 0.0);
      else
        m_dMoveSpeedX = std::min(m_dMoveSpeedX - d, 0.0);
    }
    m_dSpeedX += m_dMoveSpeedX;
  }
  // Limited after the sum, so carry and movement together stay within the maximum.
  m_dSpeedX = std::clamp(m_dSpeedX, -StageData().m_dMaxSpeed, StageData().m_dMaxSpeed);
  m_dX += m_dSpeedX;
  FixPosX();
  return 0;
}

int cPlayer::MoveY() {
  ApplyImpactY();
  // The vertical movement speed counts only in flight and only without an impact.
  if (m_dImpactY == 0.0 && m_bFly && m_dMoveSpeedY != 0.0) {
    Friction(&m_dMoveSpeedY, m_bBrakeY);
    m_dSpeedY += m_dMoveSpeedY;
  }
  const int code = ApplySpeedY(m_bFly ? CLAMP_SCROLL : CLAMP_WORLD);
  FixPosY();
  // On foot both codes are reported as 7, after the position has been fixed.
  if (!m_bFly && (code == 5 || code == 6)) return 7;
  return code;
}

int cPlayer::Update(int dying) {
  cStage& scene = *m_lpStage;
  const bool carry = g_SystemData.AddScrollSpeed() ? m_bFly : m_bScrollSync;
  m_dSpeedX = carry ? ScrollCarry(scene.Camera().m_ScrollX) : 0.0;
  // On foot the vertical speed is kept from the step before, so a jump or fall goes on; the
  // horizontal speed starts afresh each step.
  if (m_bFly) m_dSpeedY = carry ? ScrollCarry(scene.Camera().m_ScrollY) : 0.0;

  // Read before BeginUpdate lowers the counter, so the step in which the grace runs out can be
  // told from one without any grace, and an unused restore is dropped then.
  const bool graceRunning = m_nStepCounter > 0;
  BeginUpdate();
  m_bJumpDone = 0;
  if (graceRunning && m_nStepCounter == 0) m_bGraceRestore = 0;
  StartFlowAnimes();
  // Ending here skips the queued flow changes, the base animation and the jump reset.
  if (StepFlows(dying, false)) return 1;

  // Taken out first: a flow change may queue again.
  FinishFlows(std::exchange(m_vecPendingCmd, {}));
  SetBaseAnime();
  // Cleared before the flows ran; still 0 means no jump in this step, so the hold ends and a new
  // jump is allowed.
  if (!m_bJumpDone) {
    m_nJumpHold = 0;
    m_bJumpReady = 1;
    m_bJumpLock = 0;
  }
  return m_nHp <= 0 ? 1 : 0;
}

// Returns 1 throughout the grace, but puts the saved position back only once, as the flag is
// cleared on use.
int cPlayer::CheckCrushGrace() {
  if (m_nStepCounter <= 0) return 0;
  if (m_bGraceRestore && m_bSavedPosValid) {
    m_bGraceRestore = 0;
    m_dX = m_SavedPos.dX;
    m_dY = m_SavedPos.dY;
    m_dRight = m_SavedPos.dRight;
    m_dBottom = m_SavedPos.dBottom;
  }
  return 1;
}

int cPlayer::IsNewItemTouch(int itemId) const {
  return std::find(m_lstTouchItem.begin(), m_lstTouchItem.end(), itemId) == m_lstTouchItem.end();
}

void cPlayer::ShowItemPopup(int spriteKind, int number, int row) {
  MessageSettings popup;
  popup.nSpriteKind = spriteKind;
  popup.nSpriteNumber = number;
  popup.nSpriteRow = row;
  popup.nPosMode = MSGPOS_HERO_ABOVE;
  popup.nObjectId = m_nId;
  popup.bFixed = 1;
  popup.nDispMode = MSGDISP_TIME;
  popup.nTime = kItemPopupFrames;
  m_lpStage->Messages().emplace_back(*m_lpStage, MSGKIND_SPRITE, nullptr, popup);
}

// Once removed, the same item counts as a new touch again in IsNewItemTouch.
void cPlayer::EndItemTouch(int itemId) { m_lstTouchItem.remove(itemId); }

void cPlayer::BuildHitFrames() {
  const cStageData& stage = StageData();
  auto frame = [&](int kind, int width, int height) {
    const std::size_t k = static_cast<std::size_t>(kind);
    // A colour setting of 3 gives 208 + 12 = 220.
    return HitFrame{kind, stage.m_anHeroFrameShow[k], 208 + 4 * stage.m_anHeroFrameColor[k], 0, 0, width, height, 0};
  };
  m_vecHitFrame = {frame(0, m_nWidth, m_nHeight), frame(2, m_ItemHitBox.nWidth, m_ItemHitBox.nHeight),
                   frame(1, m_BodyHitBox.nWidth, m_BodyHitBox.nHeight),
                   frame(3, m_ShotHitBox.nWidth, m_ShotHitBox.nHeight)};
  // The area of a large enlarged box would overflow an int: compared in 64 bits.
  auto area = [](const HitFrame& f) { return static_cast<long long>(f.nWidth) * f.nHeight; };
  // Largest area first; frames of equal area keep the order of the list above, since the sort is
  // stable.
  std::stable_sort(m_vecHitFrame.begin(), m_vecHitFrame.end(),
                   [&](const HitFrame& a, const HitFrame& b) { return area(a) > area(b); });
}
