// A shot's own box handling: its hit box follows its position and scale, and its horizontal clamp leaves shots as wide as the margin where they are.
#include "stage/Stage.h"
#include "stage/objects/MoverMath.h"
#include "stage/shots/Shot.h"

void cShot::UpdateHitRectX() {
  m_rcHit.dLeft = Trunc(m_dX) + m_rcHitOffset.nX;
  m_rcHit.dRight = m_rcHit.dLeft + m_rcHitOffset.nWidth - 1;
}

void cShot::UpdateHitRectY() {
  m_rcHit.dTop = Trunc(m_dY) + m_rcHitOffset.nY;
  m_rcHit.dBottom = m_rcHit.dTop + m_rcHitOffset.nHeight - 1;
}

void cShot::ScaleHitRect(int scale) {
  m_rcHitOffset = {scale * m_rcHitBase.nX, scale * m_rcHitBase.nY, scale * m_rcHitBase.nWidth,
                   scale * m_rcHitBase.nHeight};
  ClampStageX();
  ClampStageY(CLAMP_WORLD);
}

void cShot::ScaleAdjustY(int newScale, int oldScale, int) {
  if (newScale == oldScale) return;
  m_dY -= (newScale - oldScale) * (m_nBaseHeight / 2);
  ClampStageY(CLAMP_WORLD);
}

int cShot::ClampStageX() {
  const cScrollAxis& axis = m_lpStage->Camera().m_ScrollX;
  const int limit = axis.m_nObjectLimit;
  // A shot as wide as the margin or wider is not moved.
  const bool small = m_nWidth < axis.m_nBorder * kCellSize;
  int code = 0;
  if (small && m_dX < 0) {
    m_dX = 0;
    code = 3;
  } else if (small && m_dX + m_nWidth - 1 >= limit) {
    m_dX = limit - m_nWidth;
    code = 3;
  }
  m_dRight = m_dX + m_nWidth - 1;
  UpdateHitRectX();
  m_nCellLeft = Trunc(m_dX) >> kCellShift;
  m_nCellRight = Trunc(m_dRight) >> kCellShift;
  return code;
}
