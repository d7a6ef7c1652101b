// The shots' movement kinds: a one-time turn toward a character, homing between two distances, the wave across the flight and the fall.
#include "stage/shots/ShotSteer.h"

#include <cmath>
#include <numbers>

#include "data/stage/StageData.h"
#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/Shot.h"

namespace {

constexpr double kWaveToDeg = 57.29577951308239;
constexpr double kWaveToRad = 0.017453292519943278;

cCharaBase* LivingTarget(const cShot& shot) {
  return shot.m_lpTarget && !shot.m_lpTarget->m_bDead ? shot.m_lpTarget : nullptr;
}

cCharaBase* NearestOfGroup(const cShot& shot, int group) {
  return shot.FindNearest(CheckedAt(shot.m_lpStage->CharasByGroup(), group));
}

// Per-step speed of the aiming, homing and fall kinds, from the command's speed for this clone.
double KindSpeed(const cShot& shot) {
  const cEdShot& e = shot.m_EdShot;
  return (e.m_sSpeed + shot.m_sClone * e.m_sSpeedStep) * 0.1 / shot.StageData().m_dStepDivisor;
}

// Steps until a distance of halfBlocks is flown; a negative speed gives a step never reached.
int StepsToFly(int halfBlocks, double speed) { return speed == 0 ? 0 : Trunc(halfBlocks * 16 / speed); }

void TurnToward(cShot& shot, const cCharaBase& chara) {
  int dir = 0;
  cMover::CalcApproachSpeed(*shot.m_lpStage, &shot.m_dVelX, &shot.m_dVelY, &dir, &chara, shot.CellCentreX(),
                            shot.CellCentreY(), chara.CellCentreX(), chara.CellCentreY(), shot.m_dMoveSpeed,
                            shot.m_bScrollSync, 0, 0);
  if (shot.m_bAccelOn) shot.SetAccel(&shot.m_dMoveSpeedX, &shot.m_dMoveSpeedY, shot.m_dVelX, shot.m_dVelY);
}

void FirstTurnStep(cShot& shot) {
  if (shot.m_nStepCount != 0) return;
  shot.m_dMoveSpeed = KindSpeed(shot);
  const int distance = shot.m_EdShot.m_sMoveParam[0];
  if (distance != 0) shot.m_nTurnStep = StepsToFly(distance, shot.m_dMoveSpeed);
}

void Aim(cShot& shot, int kind) {
  if (shot.m_bTurnDone) return;
  FirstTurnStep(shot);
  if (shot.m_nStepCount == shot.m_nTurnStep) {
    shot.UpdateScreenRect();
    cCharaBase* chara = kind == SHOTMOVE_AIM_HERO      ? shot.m_lpStage->Hero()
                        : kind == SHOTMOVE_AIM_NEAREST ? NearestOfGroup(shot, shot.m_EdShot.m_sMoveParam[1])
                                                       : LivingTarget(shot);
    if (chara) TurnToward(shot, *chara);
    shot.m_bTurnDone = 1;
  }
  ++shot.m_nStepCount;
}

void HomeIn(cShot& shot, int kind) {
  if (shot.m_bTurnDone) return;
  const cEdShot& e = shot.m_EdShot;
  if (shot.m_nStepCount == 0) {
    shot.m_dMoveSpeed = KindSpeed(shot);
    if (e.m_sMoveParam[0] != 0) shot.m_nTurnStep = StepsToFly(e.m_sMoveParam[0], shot.m_dMoveSpeed);
    if (e.m_sMoveParam[1] != 0) shot.m_nHomingEndStep = StepsToFly(e.m_sMoveParam[1], shot.m_dMoveSpeed);
  }
  if (shot.m_nStepCount >= shot.m_nHomingEndStep) {
    shot.m_bTurnDone = 1;
    ++shot.m_nStepCount;
    return;
  }
  if (shot.m_nStepCount >= shot.m_nTurnStep) {
    shot.UpdateScreenRect();
    cCharaBase* chara = kind == SHOTMOVE_HOME_HERO     ? shot.m_lpStage->Hero()
                        : kind == SHOTMOVE_HOME_TARGET ? LivingTarget(shot)
                                                       : NearestOfGroup(shot, e.m_sMoveParam[2]);
    if (chara) shot.Home(*chara);
  }
  ++shot.m_nStepCount;
}

bool SignFlipped(double before, double after) { return (before < 0 && after > 0) || (before > 0 && after < 0); }

void Wave(cShot& shot) {
  cEdShot& e = shot.m_EdShot;
  if (shot.m_nStepCount == 0) {
    // The wave's height in pixels is kept in the shot's own record from now on.
    e.m_sMoveParam[0] = static_cast<std::int16_t>(e.m_sMoveParam[0] * 16);
    shot.m_nStepCount = 1;
    const int start = e.m_sMoveParam[2] + (shot.m_nDir == 0 ? 180 : 0);
    // A wave speed of 0 has no phase to start at: it starts at 0 instead of dividing by zero.
    shot.m_dWavePhase =
        e.m_sMoveParam[1] != 0 ? static_cast<double>(start) / e.m_sMoveParam[1] * shot.StageData().m_dStepDivisor : 0.0;
    const double g =
        cMover::CalcWaveSpeed(shot.StageData(), e.m_sMoveParam[0], e.m_sMoveParam[1], &shot.m_dWavePhase, 1.0, 0);
    double heading = std::atan2(shot.m_dVelY, shot.m_dVelX);
    if (heading < 0) heading += 2 * std::numbers::pi;
    const double across = (heading * kWaveToDeg - 90) * kWaveToRad;
    shot.m_dWaveCos = std::cos(across);
    shot.m_dWaveSin = std::sin(across);
    shot.m_dVelX += g * shot.m_dWaveCos;
    shot.m_dVelY += g * shot.m_dWaveSin;
  } else {
    const double g =
        cMover::CalcWaveAccel(shot.StageData(), e.m_sMoveParam[0], e.m_sMoveParam[1], &shot.m_dWavePhase, 1.0, 0);
    const double oldX = shot.m_dVelX, oldY = shot.m_dVelY;
    shot.m_dVelX += g * shot.m_dWaveCos;
    shot.m_dVelY += g * shot.m_dWaveSin;
    if (SignFlipped(oldX, shot.m_dVelX)) shot.m_dVelX = 0;
    if (SignFlipped(oldY, shot.m_dVelY)) shot.m_dVelY = 0;
  }
  if (shot.m_bAccelOn) shot.SetAccel(&shot.m_dMoveSpeedX, &shot.m_dMoveSpeedY, shot.m_dVelX, shot.m_dVelY);
}

void Fall(cShot& shot) {
  if (shot.m_bTurnDone) return;
  FirstTurnStep(shot);
  if (shot.m_nStepCount == shot.m_nTurnStep) {
    // From here gravity pulls it: its vertical speed is its own.
    shot.m_dSpeedY = shot.m_dVelY;
    shot.m_bFly = 0;
    shot.m_bTurnDone = 1;
    return;
  }
  ++shot.m_nStepCount;
}

}  // namespace

void SteerShot(cShot& shot) {
  switch (const int kind = shot.m_EdShot.m_cMoveKind) {
    case SHOTMOVE_AIM_HERO:
    case SHOTMOVE_AIM_NEAREST:
    case SHOTMOVE_AIM_TARGET: Aim(shot, kind); break;
    case SHOTMOVE_HOME_HERO:
    case SHOTMOVE_HOME_NEAREST:
    case SHOTMOVE_HOME_TARGET:
    case SHOTMOVE_HOME_NEAREST_RETARGET: HomeIn(shot, kind); break;
    case SHOTMOVE_WAVE: Wave(shot); break;
    case SHOTMOVE_FALL: Fall(shot); break;
    default: break;
  }
}

void cShot::Home(cCharaBase& chara) {
  double vx = 0, vy = 0;
  int dir = 0;
  CalcApproachSpeed(*m_lpStage, &vx, &vy, &dir, &chara, CellCentreX(), CellCentreY(), chara.CellCentreX(),
                    chara.CellCentreY(), m_dMoveSpeed, m_bScrollSync, 0, 0);
  // With acceleration the shot takes the new heading once and is then steered by its acceleration.
  if (!m_bAccelOn || m_nStepCount == m_nTurnStep) {
    m_dVelX = vx;
    m_dVelY = vy;
  }
  if (m_bAccelOn) SetAccel(&m_dMoveSpeedX, &m_dMoveSpeedY, vx, vy);
}
