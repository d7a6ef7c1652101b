// The movement commands' hand-over of a velocity to the character, and the approach by axes.
#include <algorithm>
#include <cmath>

#include "data/flows/EdMove.h"
#include "data/flows/FlowCmd.h"
#include "flow/movement/MoveRoutines.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// Base animations a movement asks for, with their priorities.
constexpr int kAnimeStand = 0;
constexpr int kAnimeWalk = 1;
constexpr int kAnimeFly = 2;
constexpr int kAnimeFlyMove = 3;
constexpr int kPrioStand = 1;
constexpr int kPrioMove = 2;

// One axis of an accelerating move: working against the current move speed it accelerates by
// the part's scale; with it, any braking stops. A negative limit bounds like its size.
void Accelerate(const cStageData& stage, double& moveSpeed, int& brake, double vel, double scale, double limit) {
  limit = std::fabs(limit);
  double increment = cMover::ToStepSpeed(stage, vel);
  if ((moveSpeed < 0 && vel > 0) || (moveSpeed > 0 && vel < 0))
    increment *= scale;
  else
    brake = 0;
  moveSpeed = std::clamp(moveSpeed + increment, -limit, limit);
}

void RequestAnime(cCharaBase& chara, int anime, int prio) {
  chara.m_bAnimeReq = 1;
  if (chara.m_nAnimeReqPrio > prio) return;
  chara.m_nAnimeReqPrio = prio;
  chara.m_nAnimeReq = anime;
}

}  // namespace

const cEdMove* MovePart(const cCmdRun& run) { return run.m_pCmd ? run.m_pCmd->m_pEdMove.get() : nullptr; }

void ReleaseScreenFix(cCharaBase& chara) { chara.m_bFixScreenX = chara.m_bFixScreenY = 0; }

void MoveTowardByAxes(cCharaBase& chara, cCmdRun& run, const cEdMove& move, cCharaBase* target, int x, int y) {
  const bool noX = move.m_cFlag[1] != 0;
  const bool noY = move.m_cFlag[2] != 0;
  const int stop = move.m_cFlag[6];
  if (!noX && !noY)
    chara.MoveToward(run, target, x, y, chara.m_bScrollSync, stop);
  else if (!noX)
    chara.MoveTowardX(run, target, x, chara.m_bScrollSync, stop);
  else if (!noY)
    chara.MoveTowardY(run, target, y, chara.m_bScrollSync, stop);
  else
    run.m_dVelX = run.m_dVelY = 0.0;
}

void ApplyMoveVelocity(cCharaBase& chara, double velX, double velY, int faceReq, cCmdRun& run, const cEdMove& move,
                       int force) {
  if ((!chara.m_CharaData.m_bFixedFacing || force) && !move.m_cFlag8) {
    if (faceReq == FACEREQ_LEFT) chara.m_nDir = 0;
    if (faceReq == FACEREQ_RIGHT) chara.m_nDir = 1;
  }
  if (move.m_cMoveOption9) {
    Accelerate(chara.StageData(), chara.m_dMoveSpeedX, chara.m_bBrakeX, velX, move.m_dMoveScale, run.m_dMaxSpeed);
    Accelerate(chara.StageData(), chara.m_dMoveSpeedY, chara.m_bBrakeY, velY, move.m_dMoveScale, run.m_dMaxSpeed);
  } else {
    chara.m_dSpeedX += velX;
    chara.m_dSpeedY += velY;
  }
  if (move.m_cMoveOption10 == 0) RequestAnime(chara, chara.m_bFly ? kAnimeFlyMove : kAnimeWalk, kPrioMove);
  if (move.m_cMoveOption10 == 1) RequestAnime(chara, chara.m_bFly ? kAnimeFly : kAnimeStand, kPrioStand);
}
