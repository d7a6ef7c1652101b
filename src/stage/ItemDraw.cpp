// An item's picture with its animation pattern, plain or scaled to its "巨大化", and the emblem over it.
#include "gfx/Blit.h"
#include "gfx/FixedSurfaces.h"
#include "stage/CellRect.h"
#include "stage/Item.h"

namespace {

constexpr int SURFACE_EMBLEM = 43;
constexpr int kEmblemCell = 32;
constexpr int kColumnCells = 15;  // emblems to a column of the sheet

}  // namespace

void cItem::Draw(DDSURFACEDATA* surface, int noAdvance) {
  if (m_ItemData.m_bHidden) return;
  const int pattern = noAdvance ? m_Anime.Get() : m_Anime.Next();
  CellRef cell;
  GetCellRect(&cell, CELLUSE_ITEM, m_ItemData.m_cGraphicKind, m_nGraphic, m_ItemData.m_sGraphicRow, this, pattern);
  const int enlarge = m_ItemData.m_cEnlarge;
  const int x = m_rcScreen.left, y = m_rcScreen.top, w = m_rcCell.right, h = m_rcCell.bottom;
  // A picture drawn at the size it was made for needs no stretching.
  const bool plain = cell.bCellScale ? enlarge == cell.cCellScale : enlarge <= 1;
  if (plain)
    DDBlt(surface, x, y, w, h, cell.lpSource, cell.sx, cell.sy, DDBLT_COLORKEY);
  else
    DDBltEx(surface, x, y, w, h, cell.lpChosen, cell.sx, cell.sy, m_rcCellBase.right * cell.cCellScale,
            m_rcCellBase.bottom * cell.cCellScale, DDBLT_COLORKEY);

  if (m_ItemData.m_cMark != 1) return;
  const int emblem = m_ItemData.m_sMarkIcon;
  const int ex = emblem / kColumnCells * kEmblemCell, ey = emblem % kColumnCells * kEmblemCell;
  if (enlarge <= 1)
    DDBlt(surface, x, y, kEmblemCell, kEmblemCell, &g_SurfaceTable[SURFACE_EMBLEM], ex, ey, DDBLT_COLORKEY);
  else
    DDBltEx(surface, x, y, w, h, g_lpIconSheet, ex, ey, m_rcCellBase.right, m_rcCellBase.bottom, DDBLT_COLORKEY);
}
