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

void DrawBlockIcon(const cBlockData& block, DDSURFACEDATA* surface, int x, int y) {
  CellRef cell;
  GetCellRect(&cell, CELLUSE_ICON, GRAPH_BLOCK, block.m_sGraphic, 0, nullptr, 0);
  DDBlt(surface, x, y, 32, 32, cell.lpChosen, cell.sx, cell.sy, 1);
  if (block.m_cMark != 1) return;
  const int n = block.m_sMarkIcon;
  DDBlt(surface, x, y, 32, 32, &g_SurfaceTable[SURFACE_MARK], n / kColumnCells * 32, n % kColumnCells * 32, 1);
}
