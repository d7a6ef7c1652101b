// A character's picture each frame: the step that readies its pattern's cell and moves its
// animations and effect on, a dead character's vanishing, and the draw of what was readied.
#include "data/stage/StageData.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "stage/draw/CharaEffectDraw.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/Player.h"

namespace {

// The pattern and cell of the character as it stands, its screen rectangle
// refreshed.
void LookUpCell(cCharaBase& chara, CellRef* cell, int pattern) {
  RefreshScreenRect(chara);
  RECT& r = chara.m_rcScreen;
  if (chara.m_bFixScreenX) {
    r.left = chara.m_nFixScreenX;
    r.right = r.left + chara.m_rcCell.right - 1;
  }
  if (chara.m_bFixScreenY) {
    r.top = chara.m_nFixScreenY;
    r.bottom = r.top + chara.m_rcCell.bottom - 1;
  }
  // The row lookup sets the tint, which the cell lookup starts by clearing.
  CellRef tint;
  const int row = chara.GetDrawRow(&tint);
  GetCellRect(cell, chara.Pictures(), CELLUSE_OBJECT, chara.m_CharaData.m_cGraphicKind, chara.m_nGraphic, row, &chara,
              pattern);
  cell->bTint = tint.bTint;
  cell->dwTintColor = tint.dwTintColor;
  cell->dwTintOp = tint.dwTintOp;
}

}  // namespace

int cCharaBase::SheetCellWidth(const CellRef& cell) const { return m_rcCellBase.right * cell.cCellScale; }
int cCharaBase::SheetCellHeight(const CellRef& cell) const { return m_rcCellBase.bottom * cell.cCellScale; }

void cCharaBase::Advance(int noAdvance) {
  const int pattern = UpdateAnime(noAdvance);
  m_Shown.bCell = m_Shown.bMark = 0;
  if (m_bHidden || m_CharaData.m_bTransparent) {
    StepCharaEffect(noAdvance);
    return;
  }
  LookUpCell(*this, &m_Shown.cell, pattern);
  m_Shown.bCell = 1;
  m_Shown.bMark = m_CharaData.m_cMark == 1;
  m_Shown.effect = m_CharaEffect;
  StepCharaEffect(noAdvance);
}

int cCharaBase::AdvanceVanish(int noAdvance) {
  LookUpCell(*this, &m_Shown.cell, 0);
  const bool running = m_CharaEffect.m_sIndex != 0;
  m_Shown.bCell = running;
  m_Shown.bMark = 0;
  m_Shown.effect = m_CharaEffect;
  if (m_nOperation != 0) return running ? StepCharaEffect(noAdvance) : 1;
  if (running) {
    StepCharaEffect(noAdvance);
    return 0;
  }
  if (noAdvance) return 0;
  return ++m_nVanishCount > StageData().m_nFps ? 1 : 0;
}

int cCharaBase::StepCharaEffect(int noAdvance) { return noAdvance ? 0 : AdvanceCharaEffect(m_CharaEffect); }

void cCharaBase::Draw(DDSURFACEDATA* surface) const {
  if (!m_Shown.bCell) return;
  DrawCharaEffect(*this, m_Shown.effect, surface, m_Shown.cell);
  if (m_Shown.bMark) DrawMarkIcon(surface, *this, m_CharaData.m_sMarkNumber, m_CharaData.m_cEnlarge);
}

void cCharaBase::BlitCell(DDSURFACEDATA* to, int x, int y, const CellRef& cell, DDSURFACEDATA* plainSource,
                          int flags) const {
  const int w = m_rcCell.right, h = m_rcCell.bottom;
  const int blend[2] = {static_cast<int>(cell.dwTintColor), static_cast<int>(cell.dwTintOp)};
  if (IsPlainCell(cell, m_CharaData.m_cEnlarge)) {
    if (cell.bTint)
      DDBltBlend(to, x, y, w, h, plainSource, cell.sx, cell.sy, flags, blend);
    else
      DDBlt(to, x, y, w, h, plainSource, cell.sx, cell.sy, flags);
    return;
  }
  const int sw = SheetCellWidth(cell), sh = SheetCellHeight(cell);
  if (cell.bTint)
    DDBltExBlend(to, x, y, w, h, cell.lpChosen, cell.sx, cell.sy, sw, sh, flags, blend);
  else
    DDBltEx(to, x, y, w, h, cell.lpChosen, cell.sx, cell.sy, sw, sh, flags);
}

void cCharaBase::RenderToWork(DDSURFACEDATA* work, const CellRef& cell, int x, int y) const {
  // Drawing into a work surface must not join the sprite batch, which draws later.
  if (lpDTCon) DDPauseBatch();
  BlitCell(work, x, y, cell, cell.lpAltSource, 0);
  if (lpDTCon) DDResumeBatch();
}
