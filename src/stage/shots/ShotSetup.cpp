// Setting up a shot or sword from a command's shot part: size, group, hit box, velocity, acceleration, lifetime and flight distance.
#include <algorithm>

#include "data/flows/CmdType.h"
#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "shell/Checked.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/StepSpeed.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/shots/Shot.h"

namespace {

// List 0 (swords) plays once; list 1 (shots) loops.
const FrameTable kShotFrames[] = {
    {{0, 7, 0}, {1, 7, 0}, {2, 7, 0}, {SEQ_END, 0, 0}},
    {{0, 8, 0}, {1, 8, 0}, {SEQ_LOOP, 0, 0}},
};

constexpr int kShotCell = 16;

// Facing by the horizontal velocity; a vertical shot keeps its shooter's.
int FacingOf(double vx, int shooterDir) {
  if (vx > 0) return 1;
  if (vx == 0) return shooterDir;
  return 0;
}

}  // namespace

// Members copied as they are; the firing enters the copy's references itself.
cShot::cShot(const cShot& other) = default;

void cShot::SetFromEdShot(int serial, cCharaBase& shooter, int commandType, cEdShot& record, const ShotSpawn& spawn) {
  m_lpStage = shooter.m_lpStage;  // a shot plays in its shooter's stage
  if (record.m_cScale == 0) record.m_cScale = 1;
  m_EdShot = record;
  const int dir = FacingOf(spawn.m_dVX, shooter.m_nDir);

  int width = kShotCell;
  int height = kShotCell;
  if (commandType == CMD_SWORD) {
    cSwordTypeData& type = CheckedAt(g_Database.m_vecSwordType, m_EdShot.m_cMoveKind);
    const cSwordTypeEntry& first = CheckedAt(type.m_vecEntry, 0);
    width = first.m_nWidth;
    height = first.m_nHeight;
    m_bIsShot = 0;
  } else {
    m_bIsShot = 1;
  }

  m_nShooterId = shooter.m_nId;
  Setup(serial, shooter.m_nOperation, shooter.m_nPad, m_EdShot.m_cGroup, m_EdShot.m_sGraphic, kShotFrames, m_bIsShot, 0,
        0, width, height, kShotCell, kShotCell, dir, MOVEMODE_FLY_THROUGH, static_cast<std::int16_t>(spawn.m_nClone));
  if (m_EdShot.m_bGroupOfShooter) {
    m_EdShot.m_cGroup = static_cast<std::int8_t>(shooter.m_nBlockKind);
    m_nBlockKind = shooter.m_nBlockKind;
  }

  if (m_bIsShot) {
    const bool byPlayer = shooter.m_nOperation == 0;
    const int w = byPlayer ? StageData().m_nHeroBox2W : StageData().m_nCharaBox2W;
    const int h = byPlayer ? StageData().m_nHeroBox2H : StageData().m_nCharaBox2H;
    m_rcHitBase = {kShotCell / 2 - (w >> 1), kShotCell / 2 - (h >> 1), w, h};
  } else {
    m_rcHitBase = {0, 0, width, height};
  }
  m_rcHitOffset = m_rcHitBase;
  SetScale(m_EdShot.m_cScale, 1, 1);

  m_dX = spawn.m_nX;
  ClampStageX();
  m_dY = spawn.m_nY;
  ClampStageY(CLAMP_WORLD);

  const double divisor = StageData().m_dStepDivisor;
  m_dVelX = spawn.m_dVX / divisor;
  m_dVelY = spawn.m_dVY / divisor;
  if (m_EdShot.m_bAccel) {
    m_dAccel = (m_EdShot.m_sAccel + m_sClone * m_EdShot.m_sAccelStep) * 0.1 / divisor;
    m_bAccelOn = 1;
    SetAccel(&m_dMoveSpeedX, &m_dMoveSpeedY, spawn.m_dVX, spawn.m_dVY);
  } else {
    m_dAccel = 0.0;
    m_bAccelOn = 0;
    m_dMoveSpeedX = m_dMoveSpeedY = 0.0;
  }
  m_dSpeedX = m_dSpeedY = 0.0;
  m_bScrollSync = m_EdShot.m_bScrollSync;

  if (m_EdShot.m_bLifetime) m_nLifeSteps = TenthsToSteps(StageData(), spawn.m_nLifetime);
  if (m_EdShot.m_bRange) {
    const int d = std::max(0, spawn.m_nRange * 16 - m_nWidth);
    const double s = std::fabs(spawn.m_dSpeed / divisor);
    if (d > 0 && s > 0)
      m_nRangeSteps = Trunc(d / s);
    else if (Trunc(divisor * s) > m_nWidth)
      m_nRangeSteps = Trunc(m_nWidth / s);
    else
      m_nRangeSteps = Trunc(divisor);
    if (m_nRangeSteps < divisor) {
      // Spread the distance over one frame's steps. A shot without velocity has no direction to
      // spread it along and stays still instead of turning its velocity into NaN.
      const double sum = std::fabs(spawn.m_dVX) + std::fabs(spawn.m_dVY);
      m_dVelX = sum == 0 ? 0.0 : (d / divisor) * spawn.m_dVX / sum;
      m_dVelY = sum == 0 ? 0.0 : (d / divisor) * spawn.m_dVY / sum;
      m_nRangeSteps = Trunc(divisor);
    }
  }

  m_nStepCount = m_nSwordEntry = m_nTurnStep = m_nHomingEndStep = m_bTurnDone = 0;
  m_lpTarget = CheckedAt(shooter.m_vecTarget, m_EdShot.m_cMoveTargetSlot);
  m_lpShooter = &shooter;
  m_bRemove = 0;
  m_bAttackForOwner = m_EdShot.m_bAttackForOwner;
  m_cOwnerFlowId = m_EdShot.m_cOwnerFlowId;
}
