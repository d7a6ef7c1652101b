// The movement commands' angle, offset and velocities by direction, angle and target point.
#include <array>
#include <cmath>

#include "data/flows/EdMove.h"
#include "flow/movement/Direction.h"
#include "flow/movement/MoveRoutines.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

const double kDiagonal = 1.0 / std::sqrt(2.0);

// An absolute direction: its unit steps along X and Y (diagonals shortened), the facing it asks
// for and the angle it starts from (0 left, 90 up).
struct DirMove {
  double dX;
  double dY;
  int nFaceReq;
  int nBaseAngle;
};

// Indexed by direction code - DIR_LEFT; the facing-relative codes between never reach it.
const std::array<DirMove, 10> kDirMoves = {{
    {-1, 0, FACEREQ_LEFT, 0},                     // DIR_LEFT
    {1, 0, FACEREQ_RIGHT, 180},                   // DIR_RIGHT
    {0, 0, FACEREQ_NONE, 0},                      // DIR_FRONT_Y
    {0, 0, FACEREQ_NONE, 0},                      // DIR_BACK_Y
    {0, -1, FACEREQ_NONE, 90},                    // DIR_UP
    {0, 1, FACEREQ_NONE, 270},                    // DIR_DOWN
    {-kDiagonal, -kDiagonal, FACEREQ_LEFT, 45},   // DIR_UP_LEFT
    {-kDiagonal, kDiagonal, FACEREQ_LEFT, 315},   // DIR_DOWN_LEFT
    {kDiagonal, -kDiagonal, FACEREQ_RIGHT, 135},  // DIR_UP_RIGHT
    {kDiagonal, kDiagonal, FACEREQ_RIGHT, 225},   // DIR_DOWN_RIGHT
}};

const DirMove* FindDirMove(int dir) {
  if (dir < DIR_LEFT || dir > DIR_DOWN_RIGHT) return nullptr;
  return &kDirMoves[static_cast<std::size_t>(dir - DIR_LEFT)];
}

bool PlacedRight(const cCharaBase& chara) { return chara.m_CharaData.m_cFacing != 0; }

void Request(const cCharaBase& chara, int& faceReq, int value) {
  if (!chara.m_CharaData.m_bFixedFacing) faceReq = value;
}

// The distance along one axis from the character's cell centre to the part's target, by the
// target kind; false for a kind no rule covers.
bool TargetDelta(double& delta, int on, int kind, int unit, int off, double placed, int centre,
                 const cScrollAxis& axis) {
  delta = 0.0;
  const int c = unit == 0 ? cMover::kCellSize / 2 : 0;
  const double own = centre + axis.m_dPos;
  switch (kind) {
    case 0:
      if (on) delta = off + placed - own;
      return true;
    case 1:
      if (on) delta = off;
      return true;
    case 2:
      if (on) delta = (axis.m_nBorder * cMover::kCellSize + off + c) - own;
      return true;
    case 3:
      if (on) delta = (axis.m_dPos + off + c) - own;
      return true;
    default: return false;
  }
}

}  // namespace

void CalcCmdAngle(const cCharaBase& chara, cCmdRun& run, const cEdMove& move) {
  int angle = move.m_sAngle + move.m_sAngleStep * chara.m_sClone;
  if (move.m_cMoveOption2 && PlacedRight(chara)) angle = 360 - angle;
  while (angle >= 360) angle -= 360;
  run.m_nAngle = angle;
}

void CalcCmdOffset(const cCharaBase& chara, cCmdRun& run, const cEdMove& move) {
  if (move.m_cMoveOption6 == 0) {
    run.m_nOffX = move.m_sTargetX * cMover::kCellSize + move.m_sTargetDotX;
    run.m_nOffY = move.m_sTargetY * cMover::kCellSize + move.m_sTargetDotY;
  } else if (move.m_cMoveOption6 == 1) {
    run.m_nOffX = move.m_sTargetX + move.m_sTargetDotX;
    run.m_nOffY = move.m_sTargetY + move.m_sTargetDotY;
  }
  if (PlacedRight(chara)) {
    if (move.m_cFlag[3]) run.m_nOffX = -run.m_nOffX;
    if (move.m_cFlag[4]) run.m_nOffY = -run.m_nOffY;
  }
}

void CalcDirVelocity(const cCharaBase& chara, const cFlowRun* flow, double& velX, double& velY, int& faceReq,
                     double speed, int dir) {
  velX = velY = 0.0;
  const DirMove* d = FindDirMove(ResolveDirection(chara, flow, dir, 0, 1, chara.m_bFly));
  if (!d) return;
  // A walker keeps the shortened X of a diagonal: it walks slower, not along the horizontal.
  velX = d->dX * speed;
  if (chara.m_bFly) velY = d->dY * speed;
  Request(chara, faceReq, d->nFaceReq);
}

void CalcAngleVelocity(const cCharaBase& chara, const cFlowRun* flow, double& velX, double& velY, int& faceReq,
                       double speed, int dir, int angle) {
  velX = velY = 0.0;
  const DirMove* d = FindDirMove(ResolveDirection(chara, flow, dir, 0, 1, chara.m_bFly));
  const double a = ((d ? d->nBaseAngle : 0) + angle) / kDegPerRad;
  velX = -std::cos(a) * speed;
  if (chara.m_bFly) velY = -std::sin(a) * speed;
  if (d) Request(chara, faceReq, d->nFaceReq);
}

void CalcTargetVelocity(const cCharaBase& chara, double& velX, double& velY, int& faceReq, double speed, int offX,
                        int offY, const cEdMove& move, int& remain) {
  velX = velY = 0.0;
  const cStage& scene = *chara.m_lpStage;
  double dx = 0.0;
  double dy = 0.0;
  if (!TargetDelta(dx, move.m_cMoveOption3, move.m_cMoveOption5, move.m_cMoveOption6, offX, chara.m_dPlacedX,
                   chara.CellCentreX(), scene.Camera().m_ScrollX) ||
      !TargetDelta(dy, move.m_cMoveOption4, move.m_cMoveOption5, move.m_cMoveOption6, offY, chara.m_dPlacedY,
                   chara.CellCentreY(), scene.Camera().m_ScrollY)) {
    Request(chara, faceReq, FACEREQ_NONE);
    return;
  }
  const double dist = std::sqrt(dx * dx + dy * dy);
  if (dist != 0) {
    if (!move.m_cFlag[1]) velX = dx / dist * speed;
    if (!move.m_cFlag[2]) velY = dy / dist * speed;
  }
  Request(chara, faceReq, velX < -0.00000001 ? FACEREQ_LEFT : velX > 0.00000001 ? FACEREQ_RIGHT : FACEREQ_NONE);

  if (!move.m_cFlag[0] || speed == 0) return;
  remain = Trunc(std::fabs(dist) / std::fabs(speed));
  // Stopping at the target: less than a step away, the last step does not overshoot.
  if (move.m_cFlag[6] && remain <= 0) {
    if (move.m_cMoveOption3 && !move.m_cFlag[1]) {
      velX = 0.0;
      Request(chara, faceReq, FACEREQ_NONE);
    }
    if (move.m_cMoveOption4 && !move.m_cFlag[2]) velY = 0.0;
  }
}
