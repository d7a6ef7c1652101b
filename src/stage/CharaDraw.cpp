// A character drawn each frame: its pattern, its cell through the character
// effect, its mark, and a dead character's vanishing.
#include "data/StageData.h"
#include "gfx/Batch.h"
#include "gfx/Blit.h"
#include "gfx/Device.h"
#include "gfx/FixedSurfaces.h"
#include "stage/CharaBase.h"
#include "stage/CharaEffectDraw.h"
#include "stage/Player.h"

namespace {

// The pattern and cell of the character as it stands, its screen rectangle
// refreshed.
void LookUpCell(cCharaBase& chara, CellRef* cell, int pattern) {
  // The refresh comes first because a fixed axis then overwrites its result; the other axis keeps
  // the refreshed edges.
  RefreshScreenRect(chara);
  RECT& r = chara.m_rcScreen;
  if (chara.m_bFixScreenX) {
    r.left = chara.m_nFixScreenX;
    // The right edge is inclusive: left 100 with a cell 32 wide gives 131.
    r.right = r.left + chara.m_rcCell.right - 1;
  }
  if (chara.m_bFixScreenY) {
    r.top = chara.m_nFixScreenY;
    r.bottom = r.top + chara.m_rcCell.bottom - 1;
  }
  // The row lookup sets the tint, which the cell lookup starts by clearing.
  CellRef tint;
  const int row = chara.GetDrawRow(&tint);
  GetCellRect(cell, CELLUSE_OBJECT, chara.m_CharaData.m_cGraphicKind, chara.m_nGraphic, row, &chara, pattern);
  cell->bTint = tint.bTint;
  cell->dwTintColor = tint.dwTintColor;
  cell->dwTintOp = tint.dwTintOp;
}

}  // namespace

// The size of the cell on its sheet, which the stretched blits read from: a base width of 32 at
// scale 2 gives 64.
int cCharaBase::SheetCellWidth(const CellRef& cell) const { return m_rcCellBase.right * cell.cCellScale; }
int cCharaBase::SheetCellHeight(const CellRef& cell) const { return m_rcCellBase.bottom * cell.cCellScale; }

void cCharaBase::Draw(DDSURFACEDATA* surface, int noAdvance) {
  // Runs before the hidden test, so the animation is updated even while nothing is drawn.
  const int pattern = UpdateAnime(noAdvance);
  if (m_bHidden || m_CharaData.m_bTransparent) {
    // The effect still steps without drawing, so one that runs out while the character is hidden
    // ends all the same.
    StepCharaEffect(noAdvance);
    return;
  }
  CellRef cell;
  LookUpCell(*this, &cell, pattern);
  RunCharaEffect(*this, surface, cell, noAdvance, 1);
  if (m_CharaData.m_cMark == 1) DrawMarkIcon(surface, *this, m_CharaData.m_sMarkNumber, m_CharaData.m_cEnlarge);
}

// Returns 1 once the vanishing is over. With m_nOperation set, that is when the running effect
// ends, or at once without one. Otherwise a running effect plays out first, returning 0 even on
// its last frame, and a count of undrawn frames follows.
int cCharaBase::DrawVanish(DDSURFACEDATA* surface, int noAdvance) {
  CellRef cell;
  LookUpCell(*this, &cell, 0);
  // Read before the effect runs, since an effect that ends leaves the character during that call.
  const bool running = m_CharaEffect.m_sIndex != 0;
  if (m_nOperation != 0) return running ? RunCharaEffect(*this, surface, cell, noAdvance, 1) : 1;
  if (running) {
    RunCharaEffect(*this, surface, cell, noAdvance, 1);
    return 0;
  }
  if (noAdvance) return 0;
  // At 60 frames per second the 61st advancing call is the first to return 1.
  return ++m_nVanishCount > g_StageData.m_nFps ? 1 : 0;
}

void cCharaBase::StepCharaEffect(int noAdvance) { RunCharaEffect(*this, nullptr, CellRef{}, noAdvance, 0); }

void cCharaBase::BlitCell(DDSURFACEDATA* to, int x, int y, const CellRef& cell, DDSURFACEDATA* plainSource, int flags) {
  const int w = m_rcCell.right, h = m_rcCell.bottom;
  const int blend[2] = {static_cast<int>(cell.dwTintColor), static_cast<int>(cell.dwTintOp)};
  // Only this branch uses plainSource; the stretched blits below read from the cell's lpChosen.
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

void cCharaBase::RenderToWork(DDSURFACEDATA* work, const CellRef& cell, int x, int y) {
  // Drawing into a work surface must not join the sprite batch, which draws later.
  if (lpDTCon) DDPauseBatch();
  BlitCell(work, x, y, cell, cell.lpAltSource, 0);
  if (lpDTCon) DDResumeBatch();
}

void cPlayer::Draw(DDSURFACEDATA* surface, int noAdvance) {
  // The hit frames go on top, and are drawn even when the base returns early for a hidden
  // character.
  cCharaBase::Draw(surface, noAdvance);
  DrawHitFrames(surface);
}
