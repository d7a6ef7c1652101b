// The block sheet's cells and the block icon.
#include "stage/BlockIcon.h"

#include "data/BlockData.h"
#include "data/SystemIni.h"
#include "gfx/Blit.h"
#include "gfx/Device.h"
#include "gfx/FixedSurfaces.h"

namespace {

constexpr int SURFACE_BLOCK = 2, SURFACE_BLOCK_COPY = 3, SURFACE_MARK = 43;
constexpr int kColumnCells = 15;

}  // namespace

BlockCell GetBlockCellRect(int n) {
  const bool stretch = !lpDTCon && g_SystemIni.DD_VideoStretch;
  return {stretch ? SURFACE_BLOCK : SURFACE_BLOCK_COPY, n / kColumnCells * 32, n % kColumnCells * 32};
}

void DrawBlockIcon(const cBlockData& block, DDSURFACEDATA* surface, int x, int y) {
  const BlockCell cell = GetBlockCellRect(block.m_sGraphic);
  DDBlt(surface, x, y, 32, 32, &g_SurfaceTable[cell.nSlot], cell.nX, cell.nY, 1);
  if (block.m_cMark != 1) return;
  const int n = block.m_sMarkIcon;
  DDBlt(surface, x, y, 32, 32, &g_SurfaceTable[SURFACE_MARK], n / kColumnCells * 32, n % kColumnCells * 32, 1);
}
