// "ワープ": by direction and distance, from a target, or to relative, stage or screen coordinates, undone when it ends in a block or out of the active area.
#include "flow/commands/CmdWarp.h"

#include <algorithm>
#include <cstddef>

#include "data/flows/EdMove.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "flow/movement/Direction.h"
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/Player.h"

namespace {

enum WarpKind : int { WARP_BY_DIRECTION = 0, WARP_FROM_TARGET1 = 1, WARP_FROM_TARGET4 = 4, WARP_TO_COORDS = 5 };
enum WarpUnit : int { WARPUNIT_BLOCKS = 0, WARPUNIT_DOTS = 1 };

constexpr int kWarpHalfBlock = 16;
constexpr double kWarpDiagonalShare = 0.70710678118654752;  // 1 / square root of 2

int WarpSaturate(long long v) { return static_cast<int>(std::clamp<long long>(v, -kWarpLimit, kWarpLimit)); }

// Where the warp starts from, put back when it fails.
struct WarpSavedPlace {
  explicit WarpSavedPlace(const cCharaBase& c)
      : dX(c.m_dX),
        dY(c.m_dY),
        dRight(c.m_dRight),
        dBottom(c.m_dBottom),
        nLeft(c.m_nCellLeft),
        nTop(c.m_nCellTop),
        nRight(c.m_nCellRight),
        nBottom(c.m_nCellBottom) {}
  void Restore(cCharaBase& c) const {
    c.m_dX = dX;
    c.m_dY = dY;
    c.m_dRight = dRight;
    c.m_dBottom = dBottom;
    c.m_nCellLeft = nLeft;
    c.m_nCellTop = nTop;
    c.m_nCellRight = nRight;
    c.m_nCellBottom = nBottom;
  }
  double dX, dY, dRight, dBottom;
  int nLeft, nTop, nRight, nBottom;
};

// The unit step of a direction code; none for the codes that name no direction.
struct WarpStep {
  double dx = 0.0, dy = 0.0;
  bool bMoves = false;
};
WarpStep WarpStepOf(MoveDir dir) {
  const double k = kWarpDiagonalShare;
  switch (dir) {
    case DIR_LEFT: return {-1.0, 0.0, true};
    case DIR_RIGHT: return {1.0, 0.0, true};
    case DIR_UP: return {0.0, -1.0, true};
    case DIR_DOWN: return {0.0, 1.0, true};
    case DIR_UP_LEFT: return {-k, -k, true};
    case DIR_DOWN_LEFT: return {-k, k, true};
    case DIR_UP_RIGHT: return {k, -k, true};
    case DIR_DOWN_RIGHT: return {k, k, true};
    default: return {};
  }
}

// The direction of the command for `facer` (the character itself, or the target it warps from):
// its facing, and its flying flag when only flyers may warp diagonally.
WarpStep WarpDirection(const cCharaBase& facer, const cFlowRun* flow, const cEdMove& move) {
  const int allowDiagonal = g_SystemData.WarpDiagByFlying() ? facer.m_bFly : 1;
  return WarpStepOf(ResolveDirection(facer, flow, move.m_cMoveOption1, 1, 0, allowDiagonal));
}

int WarpDistance(const cEdMove& move, int clone) {
  return WarpSaturate(
      (static_cast<long long>(move.m_sDistance) + static_cast<long long>(move.m_sDistanceStep) * clone) *
      kWarpHalfBlock);
}

// Shifts by the distance along the step; each axis the step moves on is fixed after it.
void WarpShift(cCharaBase& chara, const WarpStep& step, int distance) {
  if (step.dx != 0.0) {
    chara.m_dX += distance * step.dx;
    chara.FixPosX();
  }
  if (step.dy != 0.0) {
    chara.m_dY += distance * step.dy;
    chara.FixPosY();
  }
}

// The character's cell centre on the target's, then the shift; 0 without that target.
int WarpFromTarget(cCharaBase& chara, const cEdMove& move, const cFlowRun* flow) {
  const std::size_t slot = static_cast<std::size_t>(move.m_cMoveMode - WARP_FROM_TARGET1);
  const cCharaBase* target = slot < chara.m_vecTarget.size() ? chara.m_vecTarget[slot] : nullptr;
  if (!target) return 0;
  const WarpStep step = WarpDirection(*target, flow, move);
  if (!step.bMoves) return 1;
  chara.m_dX = target->m_dX - target->m_rcCell.left + target->m_rcCell.right / 2 + chara.m_rcCell.left -
               chara.m_rcCell.right / 2;
  chara.FixPosX();
  chara.m_dY = target->m_dY - target->m_rcCell.top + target->m_rcCell.bottom / 2 + chara.m_rcCell.top -
               chara.m_rcCell.bottom / 2;
  chara.FixPosY();
  WarpShift(chara, step, WarpDistance(move, chara.m_sClone));
  return 1;
}

// One axis of a coordinate target: the value in dots and the half cell a block value centres on.
struct WarpCoordPart {
  bool bOn = false;
  int nValue = 0;
  int nHalf = kWarpHalfBlock;
};
WarpCoordPart WarpPart(int on, int unit, int blocks, int dots) {
  WarpCoordPart p;
  p.bOn = on != 0;
  if (!p.bOn) return p;
  if (unit == WARPUNIT_BLOCKS) {
    p.nValue = WarpSaturate(dots + static_cast<long long>(blocks) * cMover::kCellSize);
  } else if (unit == WARPUNIT_DOTS) {
    p.nValue = WarpSaturate(static_cast<long long>(dots) + blocks);
    p.nHalf = 0;
  }
  return p;
}

void WarpRelative(cCharaBase& chara, const cEdMove& move, WarpCoordPart x, WarpCoordPart y) {
  // Facing right, the flagged parts count the other way.
  if (chara.m_nDir == 1) {
    if (move.m_cFlag[3]) x.nValue = -x.nValue;
    if (move.m_cFlag[4]) y.nValue = -y.nValue;
  }
  if (x.bOn) {
    chara.m_dX += x.nValue;
    chara.FixPosX();
  }
  if (y.bOn) {
    chara.m_dY += y.nValue;
    chara.FixPosY();
  }
}

void WarpToStage(cCharaBase& chara, const cEdMove& move, const WarpCoordPart& x, const WarpCoordPart& y, bool oldRule) {
  const cStage& stage = *chara.m_lpStage;
  if (x.bOn) {
    if (oldRule) {
      chara.SetBlockX(move.m_sTargetX);
      chara.m_dX += move.m_sTargetDotX;
    } else {
      chara.m_dX = x.nHalf + (stage.Camera().m_ScrollX.m_nOrigin + x.nValue - chara.m_nWidth / 2) + 0.5;
    }
    chara.FixPosX();
  }
  if (y.bOn) {
    if (oldRule) {
      chara.SetBlockY(move.m_sTargetY, 1);
      chara.m_dY += move.m_sTargetDotY;
    } else {
      const int origin = stage.Camera().m_ScrollY.m_nOrigin;
      chara.m_dY = IsBottomAnchor(move.m_cMoveOption7, chara.m_bFly)
                       ? y.nHalf + (origin + y.nValue - chara.m_nHeight + kWarpHalfBlock) + 0.5
                       : y.nHalf + (origin + y.nValue - chara.m_nHeight / 2) + 0.5;
    }
    chara.FixPosY();
  }
}

void WarpToScreen(cCharaBase& chara, const cEdMove& move, const WarpCoordPart& x, const WarpCoordPart& y) {
  const cStage& stage = *chara.m_lpStage;
  // The screen shows the camera at whole pixels.
  const int cameraX = Trunc(stage.Camera().m_ScrollX.m_dPos), cameraY = Trunc(stage.Camera().m_ScrollY.m_dPos);
  const bool oldRule = g_SystemData.WarpOldCoords();
  if (x.bOn) {
    chara.m_dX =
        oldRule ? x.nValue + chara.m_rcCell.left + cameraX : x.nValue + cameraX - chara.m_nWidth / 2 + x.nHalf + 0.5;
    chara.FixPosX();
  }
  if (y.bOn) {
    const int footRise = g_SystemData.WarpFootLow() ? 2 * kWarpHalfBlock : kWarpHalfBlock;
    if (oldRule)
      chara.m_dY = y.nValue + chara.m_rcCell.top + cameraY;
    else if (IsBottomAnchor(move.m_cMoveOption7, chara.m_bFly))
      chara.m_dY = y.nHalf + (y.nValue + cameraY - chara.m_nHeight + footRise) + 0.5;
    else
      chara.m_dY = y.nValue + cameraY - chara.m_nHeight / 2 + y.nHalf + 0.5;
    chara.FixPosY();
  }
}

void WarpToCoords(cCharaBase& chara, const cEdMove& move, int forced) {
  const WarpCoordPart x = WarpPart(move.m_cMoveOption3, move.m_cMoveOption6, move.m_sTargetX, move.m_sTargetDotX);
  const WarpCoordPart y = WarpPart(move.m_cMoveOption4, move.m_cMoveOption6, move.m_sTargetY, move.m_sTargetDotY);
  switch (move.m_cMoveOption5) {
    case COORD_REL: WarpRelative(chara, move, x, y); break;
    case COORD_ABS:
      WarpToStage(chara, move, x, y, g_SystemData.WarpOldCoords() || (forced && g_SystemData.WarpOldCoordsForced()));
      break;
    case COORD_SCREEN: WarpToScreen(chara, move, x, y); break;
    default: break;
  }
}

}  // namespace

int CmdWarp(cCharaBase& chara, const cFlowCmd& cmd, int forced, const cFlowRun* flow) {
  if (!cmd.m_pEdMove) return 0;
  const cEdMove& move = *cmd.m_pEdMove;
  chara.m_bFixScreenX = chara.m_bFixScreenY = 0;
  const WarpSavedPlace saved(chara);
  const int kind = move.m_cMoveMode;
  if (kind == WARP_BY_DIRECTION) {
    WarpShift(chara, WarpDirection(chara, flow, move), WarpDistance(move, chara.m_sClone));
  } else if (kind >= WARP_FROM_TARGET1 && kind <= WARP_FROM_TARGET4) {
    if (!WarpFromTarget(chara, move, flow)) return 0;
  } else if (kind == WARP_TO_COORDS) {
    WarpToCoords(chara, move, forced);
  }
  RefreshScreenRect(chara);
  if (!chara.IsInsideStage(0) || chara.m_lpStage->IsBlocked(chara)) {
    saved.Restore(chara);
    chara.FixPosY();
    chara.FixPosX();
    RefreshScreenRect(chara);
  } else if (!chara.m_bFly) {
    // A walker lands where it was put, without the fall or rise it had.
    chara.m_dSpeedY = 0.0;
  }
  if (kind == WARP_TO_COORDS && move.m_cMoveOption5 == COORD_SCREEN) {
    // Drawn where the screen coordinates put it until the next frame, however the camera moves.
    chara.m_bFixScreenX = chara.m_bFixScreenY = 1;
    chara.m_nFixScreenX = chara.m_rcScreen.left;
    chara.m_nFixScreenY = chara.m_rcScreen.top;
  }
  return 1;
}

void CmdWarp(const cFlowContext& ctx) { CmdWarp(ctx.chara, *ctx.cmd.m_pCmd, 0, ctx.flow); }
