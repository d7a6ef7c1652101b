// "突撃移動" and "誘導移動": moves that aim at one of the character's target characters.
#include <cmath>
#include <cstdint>

#include "data/flows/EdMove.h"
#include "data/system/SystemData.h"
#include "flow/movement/MoveCmds.h"
#include "flow/movement/MoveRoutines.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// A slot number outside the slots counts as an empty slot.
cCharaBase* TargetOf(const cCharaBase& chara, int slot) {
  if (slot < 0 || slot >= static_cast<int>(chara.m_vecTarget.size())) return nullptr;
  return chara.m_vecTarget[static_cast<std::size_t>(slot)];
}

// The rush turned by the command's angle from the line to the target.
void TurnCharge(const cCharaBase& chara, cCmdRun& run) {
  double a = 0.0;
  if (g_SystemData.ChargeAngleAlt()) {
    a = run.m_nAngle + static_cast<std::int16_t>(Trunc(std::atan2(run.m_dVelX, run.m_dVelY) * kDegPerRad + 90));
    run.m_dVelX = run.m_dSpeed * std::cos(a / kDegPerRad);
  } else {
    a = static_cast<std::int16_t>(Trunc(std::atan2(run.m_dVelY, run.m_dVelX) * kDegPerRad + 180)) + run.m_nAngle;
    run.m_dVelX = -(run.m_dSpeed * std::cos(a / kDegPerRad));
  }
  if (chara.m_bFly) run.m_dVelY = -(run.m_dSpeed * std::sin(a / kDegPerRad));
}

void StartCharge(cCharaBase& chara, cCmdRun& run, const cEdMove& move, cCharaBase& target) {
  if (chara.m_bFly) {
    int x = 0;
    int y = 0;
    target.GetMoveTarget(&x, &y, run);
    MoveTowardByAxes(chara, run, move, &target, x, y);
  } else if (move.m_cFlag[1]) {
    run.m_dVelX = 0.0;
  } else {
    cMover::CalcApproachSpeedX(*chara.m_lpStage, &run.m_dVelX, &run.m_dVelY, &run.m_nFaceReq, &target,
                               chara.CellCentreX(), target.CellCentreX() + run.m_nOffX, run.m_dSpeed,
                               chara.m_bScrollSync, 0);
  }
  if (run.m_nAngle != 0) TurnCharge(chara, run);
}

// Heads for the target where it was b steps earlier: the trace holds the point taken b steps
// ago, every b-th step the character turns toward it and a fresh point replaces it; between
// those steps the velocity stays. b 0 heads for the fresh point every step.
template <class Fresh, class Head>
void Follow(cCmdRun& run, int b, Fresh fresh, Head head) {
  if (b == 0) {
    head(fresh());
  } else if (run.m_nTick == 0) {
    run.m_lstTrace.clear();
    run.m_lstTrace.push_back(fresh());
    head(run.m_lstTrace.back());
  } else if (run.m_nTick % b == 0) {
    head(run.m_lstTrace.front());
    run.m_lstTrace.push_back(fresh());
    run.m_lstTrace.pop_front();
  }
}

}  // namespace

void CmdMoveCharge(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  ReleaseScreenFix(chara);
  const cEdMove* move = MovePart(run);
  if (!move) return;
  if (!run.m_bStarted) {
    run.m_bStarted = 1;
    CalcCmdAngle(chara, run, *move);
    CalcCmdOffset(chara, run, *move);
    cCharaBase* target = TargetOf(chara, move->m_cMoveOption11);
    if (!target) {
      run.m_dVelX = run.m_dVelY = 0.0;
      return;
    }
    if (target->m_bDead) return;
    StartCharge(chara, run, *move, *target);
  } else if (!chara.m_bFly) {
    run.m_dVelY = 0.0;
  }
  ApplyMoveVelocity(chara, run.m_dVelX, run.m_dVelY, run.m_nFaceReq, run, *move, 0);
}

void CmdMoveHoming(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  ReleaseScreenFix(chara);
  const cEdMove* move = MovePart(run);
  cCharaBase* target = move ? TargetOf(chara, move->m_cMoveOption11) : nullptr;
  if (!target || target->m_bDead) return;
  if (!run.m_bStarted) {
    run.m_bStarted = 1;
    CalcCmdOffset(chara, run, *move);
  }
  if (chara.m_bFly) {
    Follow(
        run, run.m_nPrepA,
        [&] {
          POINT p;
          int x = 0;
          int y = 0;
          target->GetMoveTarget(&x, &y, run);
          p.x = x;
          p.y = y;
          return p;
        },
        [&](POINT p) { MoveTowardByAxes(chara, run, *move, target, p.x, p.y); });
  } else {
    if (move->m_cFlag[1]) return;
    run.m_dVelY = 0.0;
    Follow(
        run, run.m_nPrepA,
        [&] {
          POINT p;
          p.x = target->CellCentreX() + run.m_nOffX;
          return p;
        },
        [&](POINT p) { chara.MoveTowardX(run, target, p.x, chara.m_bScrollSync, move->m_cFlag[6]); });
  }
  ApplyMoveVelocity(chara, run.m_dVelX, run.m_dVelY, run.m_nFaceReq, run, *move, 0);
  ++run.m_nTick;
}
