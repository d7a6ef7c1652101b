// Probes of the live map along a character's edges: the cell with the highest attribute, ties going to the cell nearest the edge's middle.
#include <algorithm>
#include <cstdlib>

#include "stage/Stage.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/MoverMath.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// The scripted scale, at least 1: a scale below 1 probes like a normal-sized body.
int ProbeScale(const cCharaBase& chara) { return std::max<int>(chara.m_CharaData.m_cEnlarge, 1); }

// The best cell so far: a strictly higher attribute replaces it; with a middle, an equal
// attribute strictly nearer the middle does too.
struct BestCell {
  int nCell = 0;
  int nAttr = -1;
  long long nDistance = 0;

  void Offer(int cell, int attr, long long distance) {
    if (attr > nAttr || (attr == nAttr && distance < nDistance)) {
      nCell = cell;
      nAttr = attr;
      nDistance = distance;
    }
  }
};

// The next probe along an edge, held inside the map whatever the body size.
int NextProbe(int pos, int by, int max) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(pos) + by, 0, max));
}

}  // namespace

int cStage::ProbeLine(const cCharaBase& chara, int x1, int y1, int x2, int y2) {
  const int n = ProbeScale(chara) + 1;
  const int maxX = m_Camera.m_ScrollX.GetWorldSize() - 1;
  const int maxY = m_Camera.m_ScrollY.GetWorldSize() - 1;
  x1 = std::clamp(x1, 0, maxX);
  x2 = std::clamp(x2, 0, maxX);
  y1 = std::clamp(y1, 0, maxY);
  y2 = std::clamp(y2, 0, maxY);
  const int kind = chara.m_nBlockKind;
  BestCell best;
  auto offer = [&](int x, int y, long long distance) {
    const int cell = MapCellIndex(x >> cMover::kCellShift, y >> cMover::kCellShift);
    best.Offer(cell, CellAttr(cell, kind), distance);
  };
  if (x1 == x2) {
    // Ties keep the first probe: every distance counts as 0.
    for (int i = 0, y = y1; i < n; ++i, y = NextProbe(y, chara.m_nBaseHeight - 1, maxY)) offer(x1, y, 0);
  } else if (y1 == y2) {
    const int middle = (x1 + x2) >> 1;
    for (int i = 0, x = x1; i < n; ++i, x = NextProbe(x, chara.m_nBaseWidth - 1, maxX))
      offer(x, y1, std::llabs(static_cast<long long>(x) - middle));
  }
  return best.nCell;
}

int cStage::FindFootBlock(const cCharaBase& chara) {
  const int k = ProbeScale(chara);
  const int count = k % 2 != 0 ? k + 2 : k + 1;
  const int step = chara.m_nWidth / (count - 1);
  const int maxX = m_Camera.m_ScrollX.GetWorldSize() - 1;
  // The row of the bottom edge, held inside the map like the probes of ProbeLine.
  const int row = std::clamp(Trunc(chara.m_dBottom), 0, m_Camera.m_ScrollY.GetWorldSize() - 1) >> cMover::kCellShift;
  const int left = Trunc(chara.m_dX);
  const int right = Trunc(chara.m_dRight);
  const long long middle = (static_cast<long long>(left) + right) >> 1;
  BestCell best;
  int x = std::clamp(left, 0, maxX);
  for (int i = 0; i < count; ++i) {
    const int cell = MapCellIndex(x >> cMover::kCellShift, row);
    best.Offer(cell, CellAttr(cell, chara.m_nBlockKind), std::llabs(static_cast<long long>(x) - middle));
    x = i + 2 == count ? std::clamp(right, 0, maxX) : NextProbe(x, step, maxX);
  }
  return best.nCell;
}
