// The live stage map: its set-up from the stage and the guarded cell lookups.
#include "stage/MapBlocks.h"

#include <cstddef>

#include "data/StageData.h"

std::vector<cMapBlock> g_MapBlocks;

namespace {

// No graphic, not solid, not locked; the same as a block without a graphic after Validate.
cMapBlock MakeEmptyBlock() {
  cMapBlock block;
  block.m_sGraphic = 0;
  block.m_cHit = BLOCKHIT_NONE;
  block.m_bProtected = 0;
  return block;
}

}  // namespace

bool SetupMapBlocks(const cStageData& stage, const cScrollAxis& axisX, const cScrollAxis& axisY) {
  g_MapBlocks.clear();
  const long long cells = static_cast<long long>(axisX.m_nStride) * axisY.m_nStride;
  if (axisX.m_nStride <= 0 || axisY.m_nStride <= 0 || cells > kMaxMapCells) return false;
  g_MapBlocks.assign(static_cast<std::size_t>(cells), MakeEmptyBlock());
  for (const cBlockData& placed : stage.m_vecBlock) {
    // A placed cell outside the stage would land in the border or wrap into another row.
    if (placed.m_sCellX < 0 || placed.m_sCellX >= stage.m_nWidth || placed.m_sCellY < 0 ||
        placed.m_sCellY >= stage.m_nHeight)
      continue;
    cMapBlock* cell = FindMapCell(
        MapCellIndex(axisX, placed.m_sCellX + axisX.m_nBorder, placed.m_sCellY + axisY.m_nBorder));
    if (!cell) continue;
    static_cast<cBlockData&>(*cell) = placed;
    cell->m_bCondMet = 0;
  }
  return true;
}

int MapCellIndex(const cScrollAxis& axisX, int column, int row) {
  const int shift = axisX.m_nShift;
  if (shift < 0 || shift > 30 || column < 0 || column >= (1 << shift) || row < 0) return -1;
  const long long index = (static_cast<long long>(row) << shift) + column;
  return index < static_cast<long long>(g_MapBlocks.size()) ? static_cast<int>(index) : -1;
}

cMapBlock* FindMapCell(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= g_MapBlocks.size()) return nullptr;
  return &g_MapBlocks[static_cast<std::size_t>(index)];
}

cMapBlock& GetMapCell(int index) {
  if (cMapBlock* cell = FindMapCell(index)) return *cell;
  thread_local cMapBlock empty;
  empty = MakeEmptyBlock();
  return empty;
}

cMapBlock& GetMapCell(const cScrollAxis& axisX, int column, int row) {
  return GetMapCell(MapCellIndex(axisX, column, row));
}
