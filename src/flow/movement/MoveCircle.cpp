// "円移動": a circle traced by two waves a quarter turn apart.
#include "data/flows/EdMove.h"
#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "flow/movement/MoveCmds.h"
#include "flow/movement/MoveRoutines.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// The turning sense: the codes left and right name it relative to the facing.
int CircleSense(const cCharaBase& chara, int dir) {
  const int right = chara.m_nDir == 1 ? 1 : 0;
  if (dir == DIR_LEFT) return right;
  if (dir == DIR_RIGHT) return 1 - right;
  return dir;
}

}  // namespace

void CmdMoveCircle(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  ReleaseScreenFix(chara);
  const cEdMove* move = MovePart(run);
  if (!move || run.m_nPrepA == 0) return;
  if (!run.m_bStarted) {
    run.m_bStarted = 1;
    run.m_dWorkA = run.m_dWorkB = run.m_nPrepB;
  }
  const int sense = CircleSense(chara, run.m_nMoveDir);
  run.m_dVelX = run.m_dVelY = 0.0;
  const double step = chara.StageData().m_dStepDivisor * run.m_dSpeed;
  if (!move->m_cFlag[1])
    run.m_dVelX = -cMover::CalcWaveSpeed(chara.StageData(), run.m_nPrepA, 1, &run.m_dWorkA, step, 0) * run.m_dSpeed;
  if (!move->m_cFlag[2] && chara.m_bFly)
    run.m_dVelY = -cMover::CalcWaveSpeed(chara.StageData(), run.m_nPrepA, 1, &run.m_dWorkB, step, sense ? 90 : 270) *
                  run.m_dSpeed;
  ApplyMoveVelocity(chara, run.m_dVelX, run.m_dVelY, FACEREQ_NONE, run, *move, 0);
}
