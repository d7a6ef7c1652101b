// The blinking icon of the item a stage character carries, drawn above the character.
#include "stage/draw/CellRect.h"
#include "stage/objects/chara/Chara.h"

namespace {

constexpr int kIconShownFrom = 64;  // of each cycle of the timer
constexpr int kIconCycle = 96;

}  // namespace

void cChara::AdvanceCarriedItem() {
  m_bIconShown = 0;
  if (!m_Item.m_bCarried || !m_bOnScreen || m_CharaData.m_bTransparent || m_Item.m_ItemData.m_bHidden) return;
  ++m_nIconTimer;
  m_bIconShown = m_nIconTimer >= kIconShownFrom;
  if (m_nIconTimer >= kIconCycle) m_nIconTimer = 0;
}

void cChara::DrawCarriedItem(DDSURFACEDATA* surface) const {
  if (!m_bIconShown) return;
  const int x = m_rcScreen.left + m_rcCell.right / 2 - m_Item.m_rcCell.right / 4;
  const int y = m_rcScreen.top - m_Item.m_rcCell.bottom / 2;
  DrawSpriteIcon(surface, Pictures(), x, y, m_Item.m_ItemData.m_cGraphicKind, m_Item.m_nGraphic,
                 m_Item.m_ItemData.m_sGraphicRow);
}
