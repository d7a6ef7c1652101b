// A shot's own step: carried by the view, steered by its movement kind, accelerated, and ended by its lifetime or flight distance; and the moves that apply the step's speed.
#include <algorithm>

#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/shots/Shot.h"
#include "stage/shots/ShotSteer.h"

namespace {

// A shot whose flight distance is used up stays where it is, with the view when it moves with it.
void StopAtRange(cShot& shot) {
  const cScrollAxis& ax = shot.m_lpStage->Camera().m_ScrollX;
  const cScrollAxis& ay = shot.m_lpStage->Camera().m_ScrollY;
  shot.m_dVelX = shot.m_dVelY = 0.0;
  shot.m_EdShot.m_cMoveKind = SHOTMOVE_STRAIGHT;
  if (!shot.m_bScrollSync) {
    shot.m_dSpeedX = shot.m_dSpeedY = 0.0;
    return;
  }
  if (!ax.m_bAtBound) shot.m_dSpeedX = ax.m_dAutoSpeed;
  if (shot.m_bFly && !ay.m_bAtBound) shot.m_dSpeedY = ay.m_dAutoSpeed;
}

}  // namespace

int cShot::Move() {
  if (!m_bIsShot) return SwordStep();
  // Under the system's scroll addition the view's speed reaches a shot through its aim instead.
  const bool carried = !g_SystemData.AddScrollSpeed() && m_bScrollSync;
  m_dSpeedX = carried ? ScrollCarry(m_lpStage->Camera().m_ScrollX) : 0.0;
  // A falling shot keeps its vertical speed: gravity gathers there.
  if (m_bFly) m_dSpeedY = carried ? ScrollCarry(m_lpStage->Camera().m_ScrollY) : 0.0;

  SteerShot(*this);

  if (m_bAccelOn) {
    m_dVelX += m_dMoveSpeedX;
    if (m_bFly)
      m_dVelY += m_dMoveSpeedY;
    else
      m_dSpeedY += m_dMoveSpeedY;
  }
  m_dSpeedX += m_dVelX;
  if (m_bFly) m_dSpeedY += m_dVelY;

  if (m_EdShot.m_bLifetime) {
    if (m_nLifeSteps <= 0) return 1;
    --m_nLifeSteps;
  }
  if (m_dSpeedX != 0) m_nDir = m_dSpeedX > 0 ? 1 : 0;

  if (!m_EdShot.m_bRange) return 0;
  if (m_nRangeSteps > 0) {
    --m_nRangeSteps;
    return 0;
  }
  if (!m_EdShot.m_bStopAtRange) return 1;
  StopAtRange(*this);
  return 0;
}

int cShot::StepX() {
  if (m_dMoveSpeedX != 0) m_dSpeedX += m_dMoveSpeedX;
  if (m_dSpeedX != 0) {
    const double limit = StageData().m_dMaxSpeed;
    m_dSpeedX = std::max(-limit, std::min(limit, m_dSpeedX));
    m_dX += m_dSpeedX;
    ClampStageX();
  }
  return 0;
}

int cShot::StepY() {
  if (m_dMoveSpeedY != 0) m_dSpeedY += m_dMoveSpeedY;
  if (m_dSpeedY != 0) {
    ApplySpeedY(CLAMP_WORLD);
    ClampStageY(CLAMP_WORLD);
  }
  return 0;
}
