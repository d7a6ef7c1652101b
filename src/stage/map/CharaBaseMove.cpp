// Character movement: jump arithmetic, standing on the floor and the footing after a scale change.
#include <climits>
#include <cmath>

#include "data/records/BlockData.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "stage/Stage.h"
#include "stage/objects/chara/CharaBase.h"

double cCharaBase::CalcJumpSpeed(double height) const {
  const double g = StageData().m_dGravity;
  // The square root of a negative value would hand NaN to the position and the camera.
  if (height < 0.0 || g <= 0.0) return 0.0;
  double speed = (-g - std::sqrt((8.0 * height + g) * g)) * 0.5;
  if (g_SystemData.HeroJumpScale() && m_nOperation == 0) speed *= 0.99 - 0.025 * StageData().m_dGravitySetting;
  return speed;
}

double cCharaBase::CalcJumpSpeedHbl(std::int8_t h) const { return CalcJumpSpeed(h * 16.0); }

int cCharaBase::CalcJumpSteps(double speed) const {
  const double g = StageData().m_dGravity;
  // Without gravity there is no apex: the division would give an infinite or NaN step count.
  if (g <= 0.0) return 0;
  const double steps = std::trunc(StageData().m_dStepDivisor - speed / g);
  return steps >= INT_MAX ? INT_MAX : steps <= INT_MIN ? INT_MIN : static_cast<int>(steps);
}

int cCharaBase::CalcJumpTime(std::int8_t h) const {
  // A stage record without its derived values holds 0 steps per frame: never divide by it.
  const int stepsPerFrame = StageData().m_nStepsPerFrame > 0 ? StageData().m_nStepsPerFrame : 1;
  return CalcJumpSteps(CalcJumpSpeedHbl(h)) / stepsPerFrame / 6 + 1;
}

int cCharaBase::IsOnFloor() const {
  return (m_lpFloorBlock && m_lpStage->BlockAttr(*m_lpFloorBlock, m_nBlockKind) != 0) || m_bRiding;
}

void cCharaBase::ScaleAdjustY(int newScale, int oldScale, int flag) {
  if (newScale == oldScale) return;
  const int d = newScale - oldScale;
  const bool footRule = g_SystemData.ScaleKeepsCounter() ? !g_SystemData.ScaleByGraphicHeight() : flag != 0;
  if (footRule)
    m_dY += d * (m_rcCellBase.top - m_rcCellBase.bottom);
  else
    m_dY -= d * m_nBaseHeight;
  FixPosY();
}
