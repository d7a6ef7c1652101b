// A block drawn as a map icon: its cell of the block sheet and its mark.
#include "stage/draw/BlockIcon.h"

#include "data/records/BlockData.h"
#include "data/records/PaletteRef.h"
#include "gfx/device/Blit.h"
#include "stage/draw/CellRect.h"

ShownBlock ShowBlock(const cBlockData& block, int x, int y) {
  return {x, y, block.m_sGraphic, block.m_cMark, block.m_sMarkIcon};
}

void DrawBlockIcon(const ShownBlock& block, DDSURFACEDATA* surface) {
  CellRef cell;
  GetCellRect(&cell, nullptr, CELLUSE_ICON, GRAPH_BLOCK, block.sGraphic, 0, nullptr, 0);
  DDBlt(surface, block.nX, block.nY, 32, 32, cell.lpChosen, cell.sx, cell.sy, 1);
  if (block.cMark != 1) return;
  DrawMarkCell(surface, block.nX, block.nY, block.sMarkIcon);
}
