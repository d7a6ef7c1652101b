// A block drawn as a map icon: its cell of the block sheet and its mark.
#include "stage/BlockIcon.h"

#include "data/BlockData.h"
#include "data/PaletteRef.h"
#include "gfx/Blit.h"
#include "gfx/FixedSurfaces.h"
#include "stage/CellRect.h"

namespace {

constexpr int SURFACE_MARK = 43;
constexpr int kColumnCells = 15;

}  // namespace

ShownBlock ShowBlock(const cBlockData& block, int x, int y) {
  return {x, y, block.m_sGraphic, block.m_cMark, block.m_sMarkIcon};
}

void DrawBlockIcon(const ShownBlock& block, DDSURFACEDATA* surface) {
  CellRef cell;
  GetCellRect(&cell, CELLUSE_ICON, GRAPH_BLOCK, block.sGraphic, 0, nullptr, 0);
  DDBlt(surface, block.nX, block.nY, 32, 32, cell.lpChosen, cell.sx, cell.sy, 1);
  if (block.cMark != 1) return;
  const int n = block.sMarkIcon;
  DDBlt(surface, block.nX, block.nY, 32, 32, &g_SurfaceTable[SURFACE_MARK], n / kColumnCells * 32,
        n % kColumnCells * 32, 1);
}
