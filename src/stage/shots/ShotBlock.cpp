// Whether a shot touches a solid block: the corner cells of a small shot, a grid of points over a large one.
#include <algorithm>
#include <cmath>

#include "stage/Stage.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/MoverMath.h"
#include "stage/shots/Shot.h"

namespace {

// Offsets every cell size from 0, the last one on the last pixel of the extent, tested where the
// point pos + offset lies inside 0..size - 1 of the axis: outside the map every cell is empty, so
// a huge shot costs no more than the map it covers.
template <class F>
bool AnyOffset(double pos, int extent, int size, F&& hits) {
  const long long last = extent - 1LL;
  long long offset = pos < 0 ? static_cast<long long>(std::ceil(-pos / cMover::kCellSize)) * cMover::kCellSize : 0;
  for (;; offset += cMover::kCellSize) {
    const long long at = std::min(offset, last);
    if (pos + static_cast<double>(at) >= size) return false;
    if (hits(static_cast<int>(at))) return true;
    if (at >= last) return false;
  }
}

}  // namespace

int cShot::HitBlock() {
  if (m_EdShot.m_bThroughBlocks == 1) return 0;
  if (m_nWidth <= kCellSize) return HitBlockCorners();
  const cScrollAxis& axisX = m_lpStage->Camera().m_ScrollX;
  const int worldW = axisX.GetWorldSize(), worldH = m_lpStage->Camera().m_ScrollY.GetWorldSize();
  const bool hit = AnyOffset(m_dY, m_nHeight, worldH, [&](int dy) {
    const int row = Trunc(m_dY + dy) >> kCellShift;
    return AnyOffset(m_dX, m_nWidth, worldW, [&](int dx) {
      const int column = Trunc(m_dX + dx) >> kCellShift;
      return m_lpStage->CellAttr(m_lpStage->MapCellIndex(column, row), m_nBlockKind) != 0;
    });
  });
  return hit ? 1 : 0;
}
