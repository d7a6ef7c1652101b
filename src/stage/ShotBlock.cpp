// Whether a shot touches a solid block: the corner cells of a small shot, a grid of points over a large one.
#include "stage/MapBlocks.h"
#include "stage/MoverMath.h"
#include "stage/PlayScene.h"
#include "stage/Shot.h"

namespace {

// Offsets every cell size from 0, the last one on the last pixel of the extent.
template <class F>
bool AnyOffset(int extent, F&& hits) {
  for (int offset = 0;; offset += cMover::kCellSize) {
    const int at = offset < extent - 1 ? offset : extent - 1;
    if (hits(at)) return true;
    if (at >= extent - 1) return false;
  }
}

}  // namespace

int cShot::HitBlock() {
  if (m_EdShot.m_bThroughBlocks == 1) return 0;
  if (m_nWidth <= kCellSize) return HitBlockCorners();
  const cScrollAxis& axisX = g_lpPlayScene->m_ScrollX;
  // Cells outside the map are empty.
  const bool hit = AnyOffset(m_nHeight, [&](int dy) {
    const int row = Trunc(m_dY + dy) >> kCellShift;
    return AnyOffset(m_nWidth, [&](int dx) {
      const int column = Trunc(m_dX + dx) >> kCellShift;
      return GetMapCell(axisX, column, row).GetAttr(m_nBlockKind) != 0;
    });
  });
  return hit ? 1 : 0;
}
