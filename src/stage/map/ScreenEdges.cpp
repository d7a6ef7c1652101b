// The screen's edges hold characters while the camera auto-scrolls or they fly, and the ground contact a timed block effect resumes.
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "stage/Stage.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/Player.h"

namespace {

// Held at a screen edge: that side is blocked by something that does not move.
void HoldAtEdge(int& blocked, double& blockSpeed, double& pos, double edge) {
  blocked = 1;
  blockSpeed = 0.0;
  pos = edge;
}

}  // namespace

void cStage::KeepInScreenX(cCharaBase& c) {
  if (!m_Camera.m_ScrollX.m_bAuto && !c.m_bFly) return;
  RefreshScreenRect(c);
  const int offX = c.m_rcCell.left;
  if (c.m_rcScreen.left + offX < 0) {
    HoldAtEdge(c.m_bBlockedLeft, c.m_dBlockSpeedLeft, c.m_dX, m_Camera.m_ScrollX.m_dPos);
    c.FixPosX();
  } else if (c.m_rcScreen.right - offX + 1 >= cMover::kScreenW) {
    HoldAtEdge(c.m_bBlockedRight, c.m_dBlockSpeedRight, c.m_dX,
               m_Camera.m_ScrollX.m_dPos + cMover::kScreenW - c.m_nWidth - 1);
    c.FixPosX();
  }
}

int cStage::KeepInScreenY(cCharaBase& c) {
  if (!m_Camera.m_ScrollY.m_bAuto && !c.m_bFly) return COLLIDE_OK;
  RefreshScreenRect(c);
  const int offY = c.m_rcCell.top;
  if (c.m_rcScreen.top + offY < 0) {
    HoldAtEdge(c.m_bBlockedAbove, c.m_dBlockSpeedAbove, c.m_dY, m_Camera.m_ScrollY.m_dPos);
    c.FixPosY();
    return COLLIDE_OK;
  }
  if (c.m_rcScreen.bottom - offY + 1 >= cMover::kScreenH) {
    HoldAtEdge(c.m_bBlockedBelow, c.m_dBlockSpeedBelow, c.m_dY,
               m_Camera.m_ScrollY.m_dPos + cMover::kScreenH - c.m_nHeight - 1);
    c.FixPosY();
    // A walker pushed out at the bottom has fallen out of the screen.
    return c.m_bFly ? COLLIDE_OK : COLLIDE_DIE;
  }
  return COLLIDE_OK;
}

void cStage::ResumeGroundContact(cCharaBase& c) {
  if (g_SystemData.OldGroundResume()) {
    if (c.m_dSpeedY >= 0.0) c.m_dSpeedY += 1.0;
    return;
  }
  const double b = Data().m_dStepDivisor;
  if (c.m_dSpeedY < 0.0 || c.m_dSpeedY > 1.0 / b || c.m_bRiding || c.m_bAirborne) return;
  const int y = Trunc(c.m_dBottom) + 4;
  const int cell = ProbeLine(c, Trunc(c.m_dX + c.m_dSpeedX), y, Trunc(c.m_dRight + c.m_dSpeedX), y);
  if (CellAttr(cell, c.m_nBlockKind) != 0) c.m_dSpeedY = 7.0 / b;
}
