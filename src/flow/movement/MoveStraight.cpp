// "直線移動": the velocity of the first step, kept for the whole command.
#include "data/flows/EdMove.h"
#include "data/system/SystemData.h"
#include "flow/movement/MoveCmds.h"
#include "flow/movement/MoveRoutines.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// Works out a velocity on the command's first step and hands it to the character on every step
// through ApplyMoveVelocity. The run holds what must outlast one step: the started flag, the
// velocity and the facing after the previous step. Later steps may only mirror it or clear an
// axis.
constexpr int kMoveByDirection = 0;
constexpr int kMoveToTarget = 1;

void StartStraight(cCharaBase& chara, const cFlowRun* flow, cCmdRun& run, const cEdMove& move) {
  run.m_bStarted = 1;
  CalcCmdAngle(chara, run, move);
  if (move.m_cMoveMode == kMoveToTarget) {
    CalcCmdOffset(chara, run, move);
    CalcTargetVelocity(chara, run.m_dVelX, run.m_dVelY, run.m_nFaceReq, run.m_dSpeed, run.m_nOffX, run.m_nOffY, move,
                       run.m_nRemain);
  } else if (move.m_cMoveMode == kMoveByDirection) {
    // CalcCmdAngle must have run first: a sum of 360 arrives here as 0 and takes the plain
    // direction.
    if (run.m_nAngle == 0)
      CalcDirVelocity(chara, flow, run.m_dVelX, run.m_dVelY, run.m_nFaceReq, run.m_dSpeed, run.m_nMoveDir);
    else
      CalcAngleVelocity(chara, flow, run.m_dVelX, run.m_dVelY, run.m_nFaceReq, run.m_dSpeed, run.m_nMoveDir,
                        run.m_nAngle);
  }
  if (!chara.m_bFly) run.m_dVelY = 0.0;
}

}  // namespace

void CmdMoveStraight(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  ReleaseScreenFix(chara);
  const cEdMove* move = MovePart(run);
  if (!move) return;
  if (!run.m_bStarted) {
    StartStraight(chara, ctx.flow, run, *move);
  } else {
    if (!chara.m_bFly) run.m_dVelY = 0.0;
    // A fixed-facing character that was turned by something else mirrors its move with it.
    const bool mirrors = move->m_cMoveMode == kMoveByDirection || g_SystemData.MirrorTargetMoves();
    // Both axes flip, so a second turn restores the first course.
    if (move->m_cFlag[5] && chara.m_CharaData.m_bFixedFacing && chara.m_nDir != run.m_nPrevFacing && mirrors) {
      run.m_dVelX = -run.m_dVelX;
      run.m_dVelY = -run.m_dVelY;
    }
  }
  // Target moves already left out locked axes in CalcTargetVelocity; this extends the locks to
  // direction moves.
  if (!g_SystemData.AxisLockTargetOnly()) {
    if (move->m_cFlag[1]) run.m_dVelX = 0.0;
    if (move->m_cFlag[2]) run.m_dVelY = 0.0;
  }
  ApplyMoveVelocity(chara, run.m_dVelX, run.m_dVelY, run.m_nFaceReq, run, *move, 0);
  // Stored after ApplyMoveVelocity, so a turn made there does not mirror the next step.
  run.m_nPrevFacing = chara.m_nDir;
}
