// Map collision of a character: it stops at solid cells on each side, lands on floors, hits ceilings, and dies on deadly cells.
#include <climits>
#include <initializer_list>

#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "stage/Stage.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

constexpr int kCellMask = cMover::kCellSize - 1;
constexpr int kWallNudges = 15;
constexpr double kWallNudge = 0.1;

bool PassesBlocks(const cCharaBase& c) { return c.m_bFly && c.m_cFlyKind == 0; }

bool DiesAtBlocks(const cCharaBase& c) { return c.m_bFly && c.m_cFlyKind == 2; }

bool StopsAtBlocks(const cCharaBase& c) { return c.m_bFly && c.m_cFlyKind == 1; }

// Whether meeting a cell of attribute a kills the character: a solid cell kills only what dies at
// blocks; a deadly cell also everyone not computer-operated.
bool KilledBy(const cCharaBase& c, int a) { return DiesAtBlocks(c) || (a == BLOCKATTR_DEADLY && c.m_nOperation != 1); }

// A walker moving up passes through floors unless the stage's option lets it land on them.
bool PassesFloorRising(const cCharaBase& c) {
  return !c.m_bFly && c.m_dSpeedY < 0.0 && !g_SystemData.LandWhileRising();
}

// The attribute of the cell a side's probe along the vertical line at x chose.
int SideAttr(cStage& scene, const cCharaBase& c, int x) {
  return scene.CellAttr(scene.ProbeLine(c, x, Trunc(c.m_dY), x, Trunc(c.m_dBottom)), c.m_nBlockKind);
}

bool IsWall(int a) { return a == BLOCKATTR_SOLID || a == BLOCKATTR_DEADLY; }

void RaiseSideTriggers(cCharaBase& c, int sideTrigger) {
  for (const int trigger : std::initializer_list<int>{TRIGGER_HIT_BLOCK, TRIGGER_BLOCK_SIDE, sideTrigger})
    c.RunFlowByTriggerDefault(trigger);
}

// One of the two orders of a pair of checks; a death from the first skips the second.
template <typename First, typename Second>
int Both(First first, Second second) {
  if (first() == COLLIDE_DIE) return COLLIDE_DIE;
  return second();
}

}  // namespace

int cStage::CollideMapX(cCharaBase& c) {
  if (PassesBlocks(c)) return COLLIDE_OK;
  auto left = [&] { return CollideMapLeft(c); };
  auto right = [&] { return CollideMapRight(c); };
  if (StopsAtBlocks(c) || c.m_dSpeedX > 0.0) return Both(right, left);
  return Both(left, right);
}

int cStage::CollideMapSides(cCharaBase& c) {
  if (PassesBlocks(c)) return COLLIDE_OK;
  const int right = CollideMapRight(c);
  const int left = CollideMapLeft(c);
  return right == COLLIDE_DIE || left == COLLIDE_DIE ? COLLIDE_DIE : COLLIDE_OK;
}

int cStage::CollideMapLeft(cCharaBase& c) {
  if (PassesBlocks(c)) return COLLIDE_OK;
  const int x = Trunc(c.m_dX);
  const int a = SideAttr(*this, c, x);
  if (!IsWall(a)) return COLLIDE_OK;
  if (KilledBy(c, a)) return COLLIDE_DIE;
  c.m_bBlockedLeft = 1;
  c.m_dBlockSpeedLeft = 0.0;
  // Out to the wall's grid line; the fraction stays.
  c.m_dX += cMover::kCellSize - (x & kCellMask);
  c.FixPosX();
  if (a == BLOCKATTR_SOLID && !g_SystemData.SimpleContact()) {
    for (int i = 0; i < kWallNudges && c.HitBlockCorners(); ++i) {
      c.m_dX += kWallNudge;
      c.FixPosX();
    }
  }
  c.m_dMoveSpeedX = 0.0;
  c.FixPosX();
  c.m_nLastBlockSide = 0;
  RaiseSideTriggers(c, TRIGGER_BLOCK_LEFT);
  return COLLIDE_OK;
}

int cStage::CollideMapRight(cCharaBase& c) {
  if (PassesBlocks(c)) return COLLIDE_OK;
  const int right = Trunc(c.m_dRight);
  const int a = SideAttr(*this, c, right);
  if (!IsWall(a)) return COLLIDE_OK;
  if (KilledBy(c, a)) return COLLIDE_DIE;
  c.m_bBlockedRight = 1;
  c.m_dBlockSpeedRight = 0.0;
  if (a == BLOCKATTR_SOLID && !g_SystemData.SimpleContact()) {
    // Back to the wall's grid line, then off the wall a tenth at a time: the right edge stays a
    // tenth of a pixel short of the wall.
    c.m_dX -= right & kCellMask;
    c.FixPosX();
    for (int i = 0; i < kWallNudges && c.HitBlockCorners(); ++i) {
      c.m_dX -= kWallNudge;
      c.FixPosX();
    }
  } else {
    c.m_dX -= (right & kCellMask) + 1;
  }
  c.m_dMoveSpeedX = 0.0;
  c.FixPosX();
  c.m_nLastBlockSide = 1;
  RaiseSideTriggers(c, TRIGGER_BLOCK_RIGHT);
  return COLLIDE_OK;
}

int cStage::CollideMapY(cCharaBase& c) {
  if (PassesBlocks(c)) return COLLIDE_OK;
  c.m_lpFloorBlock = nullptr;
  auto floor = [&] { return CollideMapFloor(c); };
  auto ceiling = [&] { return CollideMapCeiling(c); };
  if (StopsAtBlocks(c) || c.m_dSpeedY > 0.0) return Both(floor, ceiling);
  return Both(ceiling, floor);
}

int cStage::CollideMapFloor(cCharaBase& c) {
  if (PassesBlocks(c)) return COLLIDE_OK;
  const int bottom = Trunc(c.m_dBottom);
  cBlockData& cell = GetMapCell(ProbeLine(c, Trunc(c.m_dX), bottom, Trunc(c.m_dRight), bottom));
  c.m_lpFloorBlock = &cell;
  const int a = BlockAttr(cell, c.m_nBlockKind);
  if (a == BLOCKATTR_NONE) {
    c.m_lpFloorBlock = nullptr;
    if (c.m_nAirSteps < INT_MAX) ++c.m_nAirSteps;
    if (c.m_nAirSteps >= Data().m_nAirStepLimit && (c.m_nOperation != 0 || !c.m_bRiding)) c.m_bAirborne = 1;
    return COLLIDE_OK;
  }
  if (!IsWall(a)) return COLLIDE_OK;
  if (a == BLOCKATTR_DEADLY) c.m_lpLandBlock = &cell;
  if (KilledBy(c, a)) return COLLIDE_DIE;
  if (PassesFloorRising(c)) return COLLIDE_OK;
  if (a == BLOCKATTR_SOLID) {
    if (c.m_nOperation == 0) c.m_lpFloorBlock = &GetMapCell(FindFootBlock(c));
    c.m_lpLandBlock = c.m_lpFloorBlock;
  }
  c.LandOnBlock();
  return COLLIDE_OK;
}

int cStage::CollideMapCeiling(cCharaBase& c) {
  if (PassesBlocks(c)) return COLLIDE_OK;
  const int top = Trunc(c.m_dY);
  const int a = CellAttr(ProbeLine(c, Trunc(c.m_dX), top, Trunc(c.m_dRight), top), c.m_nBlockKind);
  if (!IsWall(a)) return COLLIDE_OK;
  if (KilledBy(c, a)) return COLLIDE_DIE;
  c.HitCeiling();
  return COLLIDE_OK;
}

int cStage::CollideMapFloorCeiling(cCharaBase& c) {
  if (PassesBlocks(c)) return COLLIDE_OK;
  const int bottom = Trunc(c.m_dBottom);
  cBlockData& cell = GetMapCell(ProbeLine(c, Trunc(c.m_dX), bottom, Trunc(c.m_dRight), bottom));
  const int a = BlockAttr(cell, c.m_nBlockKind);
  if (IsWall(a)) {
    if (KilledBy(c, a)) return COLLIDE_DIE;
    if (PassesFloorRising(c)) return COLLIDE_OK;
    c.m_lpFloorBlock = c.m_nOperation == 0 ? &GetMapCell(FindFootBlock(c)) : &cell;
    c.m_lpLandBlock = c.m_lpFloorBlock;
    c.LandOnBlock();
  }
  return CollideMapCeiling(c);
}
