// The map blocks of one block layer that the view shows: the frame's step tests their appear
// conditions, which may latch, and keeps what it found to be drawn.
#include "flow/conditions/Conditions.h"
#include "gfx/device/Batch.h"
#include "scene/play/StageScene.h"
#include "stage/map/MapBlocks.h"

void cStageScene::AdvanceMapLayer(int layer) {
  std::vector<ShownBlock>& shown = m_vecShownBlock[static_cast<std::size_t>(layer)];
  shown.clear();
  const int left = static_cast<int>(m_Stage.Camera().m_ScrollX.m_dPos),
            top = static_cast<int>(m_Stage.Camera().m_ScrollY.m_dPos);
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 21; ++c) {
      const int row = top / 32 + r, column = left / 32 + c;
      cMapBlock& cell = m_Stage.GetMapCell(column, row);
      if (cell.m_sGraphic == 0 || cell.m_bHidden || (cell.m_cLayer != 0 ? 1 : 0) != layer) continue;
      if (!CheckBlockCond(m_Stage, cell)) continue;
      shown.push_back(ShowBlock(cell, c * 32 - (left & 31), r * 32 - (top & 31)));
    }
  }
}

void cStageScene::DrawMapLayer(DDSURFACEDATA* target, int layer) const {
  // Under Direct3D the cells go out together, in drawing order so that each block's mark lands on it.
  DDBeginBatch(0);
  for (const ShownBlock& block : m_vecShownBlock[static_cast<std::size_t>(layer)]) DrawBlockIcon(block, target);
  DDEndBatch();
}
