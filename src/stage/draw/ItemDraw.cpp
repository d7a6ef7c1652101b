// An item's picture with its animation pattern, plain or scaled to its "巨大化", and the emblem over it.
#include "gfx/device/Blit.h"
#include "stage/draw/CellRect.h"
#include "stage/objects/Item.h"

void cItem::Advance(int noAdvance) {
  if (m_ItemData.m_bHidden) return;
  // Nothing else follows an item's place on the screen as the camera moves.
  UpdateScreenRect();
  if (!noAdvance) m_Anime.Next();
}

void cItem::Draw(DDSURFACEDATA* surface) const {
  if (m_ItemData.m_bHidden) return;
  CellRef cell;
  GetCellRect(&cell, Pictures(), CELLUSE_ITEM, m_ItemData.m_cGraphicKind, m_nGraphic, m_ItemData.m_sGraphicRow, this,
              m_Anime.Get());
  const int enlarge = m_ItemData.m_cEnlarge;
  const int x = m_rcScreen.left, y = m_rcScreen.top, w = m_rcCell.right, h = m_rcCell.bottom;
  if (IsPlainCell(cell, enlarge))
    DDBlt(surface, x, y, w, h, cell.lpSource, cell.sx, cell.sy, DDBLT_COLORKEY);
  else
    DDBltEx(surface, x, y, w, h, cell.lpChosen, cell.sx, cell.sy, m_rcCellBase.right * cell.cCellScale,
            m_rcCellBase.bottom * cell.cCellScale, DDBLT_COLORKEY);

  if (m_ItemData.m_cMark == 1) DrawMarkIcon(surface, *this, m_ItemData.m_sMarkIcon, enlarge);
}
