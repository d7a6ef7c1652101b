// Run-time items: set-up from a definition, placement on a cell and growth from the bottom.
#include "stage/objects/Item.h"

#include "data/stage/StageData.h"
#include "stage/Stage.h"
#include "stage/StageFlows.h"

namespace {
// Pattern 0 and pattern 1 for 15 ticks each, then from the start.
const FrameTable kItemFrames[] = {{{0, 15, 1}, {1, 15, 1}, {SEQ_LOOP, 0, 1}}};
}  // namespace

void cItem::ScaleAdjustY(int scale, int oldScale, int) {
  if (scale == oldScale) return;
  // The shift keeps the bottom of the drawn cell in place, not the bottom of the box. A box 24
  // high has top offset 4, so growing from 1 to 2 lifts Y by 28.
  m_dY -= (scale - oldScale) * (m_nBaseHeight + m_rcCellBase.top);
  ClampStageY(CLAMP_WORLD);
}

void cItem::CopyItem(const cItem& other) { *this = other; }

void cItem::Setup(int id, cItemData& def, int carried) {
  // Written to the caller's definition before the copy, so both hold at least 1 in place of 0.
  if (def.m_cEnlarge == 0) def.m_cEnlarge = 1;
  m_ItemData = def;
  const int w = StageData().m_nItemBoxW;
  const int h = StageData().m_nItemBoxH;
  cMover::Setup(id, 0, 0, 0, m_ItemData.m_sGraphic, kItemFrames, 0, 16 - w / 2, 16 - h / 2, w, h, kCellSize, kCellSize,
                0, MOVEMODE_FLY_THROUGH, 0);
  m_bScrollSync = 0;
  m_bCarried = carried;
  // The base set-up has just cleared m_bExist, so an item that is not carried stays absent here.
  if (carried)
    m_bExist = 1;
  else
    SetScale(m_ItemData.m_cEnlarge, 1, 1);
  m_lpStage->Flows().ExpandLoops(m_ItemData.m_vecCmd);
}

void cItem::PlaceAtBlock(int blockX, int blockY) {
  m_dX = (blockX + m_lpStage->Camera().m_ScrollX.m_nBorder) * kCellSize + m_rcCellBase.left + 0.5;
  m_dY = (blockY + m_lpStage->Camera().m_ScrollY.m_nBorder) * kCellSize + m_rcCellBase.top;
  // The position above is for scale 1, hence old scale 1 here. At scale 1 this returns early, so
  // the clamps below must still derive edges and cells.
  ScaleRecentre(m_ItemData.m_cEnlarge, 1, 1);
  ClampStageX(CLAMP_WORLD);
  ClampStageY(CLAMP_WORLD);
}
