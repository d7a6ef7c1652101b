// "地上折り返し移動": a walker that turns back at floor edges and at block characters in its way.
#include <algorithm>

#include "data/flows/EdMove.h"
#include "data/system/SystemData.h"
#include "flow/movement/MoveCmds.h"
#include "flow/movement/MoveRoutines.h"
#include "stage/Stage.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"

namespace {

const cChara* FindCharaById(const cStage& stage, int id) {
  for (const cChara& chara : stage.Charas())
    if (chara.m_nId == id) return &chara;
  return nullptr;
}

// Turned back by a block character: the walk also takes on that block character's own move
// since the contact, twice over when it moved against the character's facing.
void TurnAtWall(cCharaBase& chara, cCmdRun& run) {
  const bool right = chara.m_nDir != 0;
  run.m_nFaceReq = right ? FACEREQ_LEFT : FACEREQ_RIGHT;
  run.m_dVelX = -run.m_dVelX;
  if (const cChara* wall = FindCharaById(*chara.m_lpStage, chara.m_nWallCharaId)) {
    const double d = wall->m_dX - chara.m_dWallCharaX;
    run.m_dVelX += (right && d < 0) || (!right && d > 0) ? 2 * d : d;
  }
}

bool GroundAt(const cCharaBase& chara, int column, int row) {
  return chara.m_lpStage->CellAttr(chara.m_lpStage->MapCellIndex(column, row), chara.m_nBlockKind) != 0;
}

// At a floor edge the character faces the side that still has ground, or with a negative
// speed (it walks backwards) the other side.
void TurnAtEdge(const cCharaBase& chara, cCmdRun& run) {
  const int lastRow = chara.m_lpStage->Camera().m_ScrollY.m_nCells - 1;
  const int row = std::min(Trunc(chara.m_dBottom + 1.1) / cMover::kCellSize, lastRow);
  const bool left = GroundAt(chara, chara.m_nCellLeft, row);
  const bool right = GroundAt(chara, chara.m_nCellRight, row);
  if (left == right) return;
  const bool backwards = !g_SystemData.EdgeTurnIgnoresSpeedSign() && run.m_dSpeed < 0;
  run.m_nFaceReq = left != backwards ? FACEREQ_LEFT : FACEREQ_RIGHT;
}

void CalcGroundTurn(cCharaBase& chara, cCmdRun& run) {
  run.m_dVelY = 0.0;
  run.m_nFaceReq = FACEREQ_NONE;
  run.m_dVelX = chara.GetDirSign() * run.m_dSpeed;
  if (chara.m_bWallTurn) {
    TurnAtWall(chara, run);
    chara.m_bWallTurn = 0;
  } else {
    TurnAtEdge(chara, run);
  }
}

}  // namespace

void CmdMoveGroundTurn(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  ReleaseScreenFix(chara);
  const cEdMove* move = MovePart(run);
  if (!move || chara.m_bFly) return;
  if (chara.m_dImpactX != 0 || chara.m_dImpactY != 0) {
    // Knocked back: it keeps walking its way and does not turn.
    run.m_dVelX = chara.GetDirSign() * run.m_dSpeed;
    run.m_dVelY = 0.0;
    run.m_nFaceReq = FACEREQ_NONE;
  } else {
    CalcGroundTurn(chara, run);
  }
  ApplyMoveVelocity(chara, run.m_dVelX, run.m_dVelY, run.m_nFaceReq, run, *move, 1);
}
