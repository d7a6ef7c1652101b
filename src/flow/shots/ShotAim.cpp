// Aiming shots: the angle toward the formation target and the start point of an object turned around its shooter.
#include <cmath>

#include "data/flows/EdShot.h"
#include "data/stage/StageData.h"
#include "flow/shots/ShotForm.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/shots/Shot.h"

// For a square shooter and object the 225 degrees and the factor K cancel out, leaving the centre
// minus R x cos(angle) and minus R x sin(angle): 0 puts the object to the left, 90 above. With a
// 32 x 32 shooter and a 16 x 16 object R is 8 + 31 - 16 + 1 = 24, half of each, so the two just
// touch.
void ShotPlaceRotated(ShotSpawn& spawn, const cCharaBase& shooter, int angle) {
  const ShotFrame f = ShotFrameOf(shooter);
  const int hw = spawn.m_nW >> 1;
  const int hh = spawn.m_nH >> 1;
  const double theta = (angle + 225) * kShotDegToRad;
  const double r = (f.nB + hh - f.nT - (f.nCH >> 1) + 1) * kShotK;
  const double t = (hw + f.nR - f.nL - (f.nCW >> 1) + 1) * kShotK;
  spawn.m_nStartX = Trunc(f.nCX + r * std::sin(theta) + t * std::cos(theta) - hw);
  spawn.m_nStartY = Trunc(f.nCY + t * std::sin(theta) - r * std::cos(theta) - hh);
}

int GetAimAngle(int x, int y, const cCharaBase& shooter, const cEdShot& record, ShotSpawn& spawn) {
  const cCharaBase* target = CheckedAt(shooter.m_vecTarget, record.m_cFormTargetSlot);
  if (!target) return shooter.m_nDir != 0 ? 180 : 0;

  const cScrollAxis& ax = shooter.m_lpStage->Camera().m_ScrollX;
  const cScrollAxis& ay = shooter.m_lpStage->Camera().m_ScrollY;
  const int sx = Trunc(ax.m_dPos);
  const int sy = Trunc(ay.m_dPos);
  const int tx = target->CellCentreX();  // screen
  const int ty = target->CellCentreY();
  const bool still = !AutoScrollRuns(ax) && !AutoScrollRuns(ay);
  // Screen position plus scroll gives the target's stage position. Adding 180 turns atan2's 0, a
  // target to the right, into the 180 the direction tables use, and 0.5 rounds to the nearest
  // degree.
  if (still || record.m_bScrollSync || !target->m_bScrollSync)
    return Trunc(std::atan2(ty + sy - y, tx + sx - x) * kShotRadToDeg + 180 + 0.5);

  // The target scrolls with the view and the shot does not: aim where they meet.
  const double divisor = shooter.StageData().m_dStepDivisor;
  const auto clone = static_cast<std::int16_t>(spawn.m_nClone);
  const double speed = (record.m_sSpeed + clone * record.m_sSpeedStep) * 0.1 / divisor;
  double vx = 0.0;
  double vy = 0.0;
  int dir = 0;
  cMover::CalcApproachSpeed(*shooter.m_lpStage, &vx, &vy, &dir, target, x - sx, y - sy, tx, ty, speed, 0, 0, 0);
  // The approach was worked out with a speed divided by the step divisor; multiplying it back
  // restores the unit FireShot stores in the spawn.
  spawn.m_dSpeed = std::sqrt(vx * vx + vy * vy) * divisor;
  return Trunc(std::atan2(vy, vx) * kShotRadToDeg + 180);
}
