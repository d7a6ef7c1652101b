// The stage's live map: its set-up from the stage, the guarded cell lookups and what a block shows a probe.
#include "stage/map/MapBlocks.h"

#include <cstddef>

#include "data/stage/StageData.h"
#include "stage/Stage.h"
#include "stage/StageFlows.h"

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

bool cStage::SetupMapBlocks(const cStageData& stage) {
  m_MapBlocks.clear();
  const long long cells = static_cast<long long>(m_Camera.m_ScrollX.m_nStride) * m_Camera.m_ScrollY.m_nStride;
  if (m_Camera.m_ScrollX.m_nStride <= 0 || m_Camera.m_ScrollY.m_nStride <= 0 || cells > kMaxMapCells) return false;
  m_MapBlocks.assign(static_cast<std::size_t>(cells), MakeEmptyBlock());
  for (const cBlockData& placed : stage.m_vecBlock) {
    // A placed cell outside the stage would land in the border or wrap into another row.
    if (placed.m_sCellX < 0 || placed.m_sCellX >= stage.m_nWidth || placed.m_sCellY < 0 ||
        placed.m_sCellY >= stage.m_nHeight)
      continue;
    cMapBlock* cell = FindMapCell(
        MapCellIndex(placed.m_sCellX + m_Camera.m_ScrollX.m_nBorder, placed.m_sCellY + m_Camera.m_ScrollY.m_nBorder));
    if (!cell) continue;
    static_cast<cBlockData&>(*cell) = placed;
    cell->m_bCondMet = 0;
  }
  return true;
}

int cStage::MapCellIndex(int column, int row) const {
  const int shift = m_Camera.m_ScrollX.m_nShift;
  if (shift < 0 || shift > 30 || column < 0 || column >= (1 << shift) || row < 0) return -1;
  const long long index = (static_cast<long long>(row) << shift) + column;
  return index < static_cast<long long>(m_MapBlocks.size()) ? static_cast<int>(index) : -1;
}

cMapBlock* cStage::FindMapCell(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_MapBlocks.size()) return nullptr;
  return &m_MapBlocks[static_cast<std::size_t>(index)];
}

cMapBlock& cStage::GetMapCell(int index) {
  if (cMapBlock* cell = FindMapCell(index)) return *cell;
  thread_local cMapBlock empty;
  empty = MakeEmptyBlock();
  return empty;
}

bool cStage::BlockAppears(cBlockData& block) { return block.m_vecCond.empty() || Flows().BlockAppears(*this, block); }

int cStage::BlockAttr(cBlockData& block, int probeKind) { return BlockAppears(block) ? block.GetAttr(probeKind) : 0; }
