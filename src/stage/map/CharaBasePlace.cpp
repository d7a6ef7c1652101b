// Placing a character on stage cells, gravity, landing and ceiling hits with their flow triggers, and the position a logic step may undo.
#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"

void cCharaBase::SetBlockX(int bx) {
  m_dX = (bx + m_lpStage->Camera().m_ScrollX.m_nBorder) * static_cast<double>(kCellSize) + m_rcCellBase.left + 0.5;
  ReCentreX(m_CharaData.m_cEnlarge, 1);
  FixPosX();
}

void cCharaBase::SetBlockY(int by, int flag) {
  m_dY = (by + m_lpStage->Camera().m_ScrollY.m_nBorder) * static_cast<double>(kCellSize) + m_rcCellBase.top;
  ScaleAdjustY(m_CharaData.m_cEnlarge, 1, flag);
  FixPosY();
}

void cCharaBase::SetBlockPos(int bx, int by, int flag) {
  SetBlockX(bx);
  SetBlockY(by, flag);
}

int IsBottomAnchor(int anchor, int flying) { return anchor == 1 || (anchor == 2 && !flying); }

void cCharaBase::ApplyGravity() {
  if (m_bFly || m_bRiding || m_bMoveCancelled || m_dImpactY < 0.0) return;
  m_dSpeedY += StageData().m_dGravity;
}

void cCharaBase::LandOnBlock() {
  m_dBlockSpeedBelow = 0.0;
  m_dSpeedY = m_dMoveSpeedY = 0.0;
  m_bBlockedBelow = 1;
  m_nAirSteps = 0;
  m_bAirborne = m_bJumped = m_bRiseEnded = m_bImpacted = 0;
  if (m_nOperation != 0) m_bJumpLock = 0;
  // The bottom edge comes to rest on the last row of pixels above the grid line.
  m_dY -= (Trunc(m_dBottom) & (kCellSize - 1)) + 1;
  FixPosY();
  for (const int trigger : {TRIGGER_HIT_BLOCK, TRIGGER_BLOCK_VERT, TRIGGER_BLOCK_BELOW})
    RunFlowByTriggerDefault(trigger);
}

void cCharaBase::HitCeiling() {
  m_bRiseEnded = m_bJumped = m_bBlockedAbove = m_bJumpLock = 1;
  m_dSpeedY = m_dMoveSpeedY = 0.0;
  if (!g_SystemData.KeepImpactOnCeiling()) ClearImpactY();
  // Down to the next grid line; the fraction stays.
  m_dY += kCellSize - (Trunc(m_dY) & (kCellSize - 1));
  FixPosY();
  for (const int trigger : {TRIGGER_HIT_BLOCK, TRIGGER_BLOCK_VERT, TRIGGER_BLOCK_ABOVE})
    RunFlowByTriggerDefault(trigger);
}

void cCharaBase::SavePos() { m_PosSave = {m_dX, m_dY, m_dRight, m_dBottom}; }

void cCharaBase::RestorePos() {
  m_dX = m_PosSave.dX;
  m_dY = m_PosSave.dY;
  m_dRight = m_PosSave.dRight;
  m_dBottom = m_PosSave.dBottom;
}
