// "画面外回避移動": a character at the far screen edge is driven back into view.
#include <cmath>

#include "data/flows/EdMove.h"
#include "flow/movement/Direction.h"
#include "flow/movement/MoveCmds.h"
#include "flow/movement/MoveRoutines.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

constexpr int kEdge = 32;  // how near the far screen edge counts as off screen

struct AvoidDirs {
  bool left = false;
  bool right = false;
  bool up = false;
  bool down = false;
};

AvoidDirs SelectDirs(int dir) {
  AvoidDirs d;
  d.left = dir == DIR_LEFT || dir == DIR_UP_LEFT || dir == DIR_DOWN_LEFT;
  d.right = dir == DIR_RIGHT || dir == DIR_UP_RIGHT || dir == DIR_DOWN_RIGHT;
  d.up = dir == DIR_UP || dir == DIR_UP_LEFT || dir == DIR_UP_RIGHT;
  d.down = dir == DIR_DOWN || dir == DIR_DOWN_LEFT || dir == DIR_DOWN_RIGHT;
  return d;
}

// One axis under auto-scroll: the drive back rides on the scroll and only while the camera can
// still follow. low and high are the character's screen edges, view the screen's size.
double AvoidScrolling(bool toLow, bool toHigh, double v, int low, int high, int view, const cScrollAxis& axis) {
  const double a = axis.m_dAutoSpeed;
  const double c = axis.m_dPos;
  const int w = axis.GetWorldSize();
  const double reach = std::fabs(a + 1);
  if (toLow && view - kEdge - reach < low && 0 < c && c + a <= w - view) return a - v;
  if (toHigh && reach + kEdge > high && c + a > 0 && c < w - view) return a + v;
  return 0.0;
}

double AvoidStill(bool toLow, bool toHigh, double v, int low, int high, int view) {
  if (toLow && low > view - kEdge) return -v;
  if (toHigh && high < kEdge) return v;
  return 0.0;
}

void CalcAvoidOffscreen(const cCharaBase& chara, cCmdRun& run) {
  const AvoidDirs d = SelectDirs(FacingDirection(run.m_nMoveDir, chara.m_nDir));
  const cStage& scene = *chara.m_lpStage;
  const RECT& rc = chara.m_rcScreen;
  const double v = run.m_dSpeed;
  if (!AutoScrollRuns(scene.Camera().m_ScrollX)) {
    run.m_dVelX = AvoidStill(d.left, d.right, v, rc.left, rc.right, cMover::kScreenW);
    run.m_dVelY = AvoidStill(d.up, d.down, v, rc.top, rc.bottom, cMover::kScreenH);
  } else {
    run.m_dVelX = AvoidScrolling(d.left, d.right, v, rc.left, rc.right, cMover::kScreenW, scene.Camera().m_ScrollX);
    run.m_dVelY = AvoidScrolling(d.up, d.down, v, rc.top, rc.bottom, cMover::kScreenH, scene.Camera().m_ScrollY);
  }
}

}  // namespace

void CmdMoveAvoidOffscreen(const cFlowContext& ctx) {
  cCharaBase& chara = ctx.chara;
  cCmdRun& run = ctx.cmd;
  ReleaseScreenFix(chara);
  const cEdMove* move = MovePart(run);
  if (!move) return;
  CalcAvoidOffscreen(chara, run);
  if (!chara.m_bFly) run.m_dVelY = 0.0;
  ApplyMoveVelocity(chara, run.m_dVelX, run.m_dVelY, run.m_nFaceReq, run, *move, 0);
  ++run.m_nTick;
}
