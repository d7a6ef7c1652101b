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

constexpr int SURFACE_MARK = 43;
constexpr int kCell = 32;
constexpr int kColumnCells = 15;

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
  GetCellRect(cell, CELLUSE_OBJECT, chara.m_CharaData.m_cGraphicKind, chara.m_nGraphic, row, &chara, pattern);
  cell->bTint = tint.bTint;
  cell->dwTintColor = tint.dwTintColor;
  cell->dwTintOp = tint.dwTintOp;
}

void DrawMark(const cCharaBase& chara, DDSURFACEDATA* surface) {
  const int mark = chara.m_CharaData.m_sMarkNumber;
  if (mark < 0) return;
  const int sx = mark / kColumnCells * kCell, sy = mark % kColumnCells * kCell;
  const int x = chara.m_rcScreen.left, y = chara.m_rcScreen.top;
  if (chara.m_CharaData.m_cEnlarge <= 1) {
    DDBlt(surface, x, y, kCell, kCell, &g_SurfaceTable[SURFACE_MARK], sx, sy, 1);
    return;
  }
  DDBltEx(surface, x, y, chara.m_rcCell.right, chara.m_rcCell.bottom, g_lpIconSheet, sx, sy, chara.m_rcCellBase.right,
          chara.m_rcCellBase.bottom, 1);
}

}  // namespace

int cCharaBase::SheetCellWidth(const CellRef& cell) const { return m_rcCellBase.right * cell.cCellScale; }
int cCharaBase::SheetCellHeight(const CellRef& cell) const { return m_rcCellBase.bottom * cell.cCellScale; }

bool cCharaBase::IsPlainCell(const CellRef& cell) const {
  return cell.bCellScale ? cell.cCellScale == m_CharaData.m_cEnlarge : m_CharaData.m_cEnlarge < 2;
}

void cCharaBase::Draw(DDSURFACEDATA* surface, int noAdvance) {
  const int pattern = UpdateAnime(noAdvance);
  if (m_bHidden || m_CharaData.m_bTransparent) {
    StepCharaEffect(noAdvance);
    return;
  }
  CellRef cell;
  LookUpCell(*this, &cell, pattern);
  RunCharaEffect(*this, surface, cell, noAdvance, 1);
  if (m_CharaData.m_cMark == 1) DrawMark(*this, surface);
}

int cCharaBase::DrawVanish(DDSURFACEDATA* surface, int noAdvance) {
  CellRef cell;
  LookUpCell(*this, &cell, 0);
  const bool running = m_CharaEffect.m_sIndex != 0;
  if (m_nOperation != 0) return running ? RunCharaEffect(*this, surface, cell, noAdvance, 1) : 1;
  if (running) {
    RunCharaEffect(*this, surface, cell, noAdvance, 1);
    return 0;
  }
  if (noAdvance) return 0;
  return ++m_nVanishCount > g_StageData.m_nFps ? 1 : 0;
}

void cCharaBase::StepCharaEffect(int noAdvance) { RunCharaEffect(*this, nullptr, CellRef{}, noAdvance, 0); }

void cCharaBase::RenderToWork(DDSURFACEDATA* work, const CellRef& cell, int x, int y) {
  const int w = m_rcCell.right, h = m_rcCell.bottom;
  const int blend[2] = {static_cast<int>(cell.dwTintColor), static_cast<int>(cell.dwTintOp)};
  // Drawing into a work surface must not join the sprite batch, which draws
  // later.
  if (lpDTCon) DDPauseBatch();
  if (IsPlainCell(cell)) {
    if (cell.bTint)
      DDBltBlend(work, x, y, w, h, cell.lpAltSource, cell.sx, cell.sy, 0, blend);
    else
      DDBlt(work, x, y, w, h, cell.lpAltSource, cell.sx, cell.sy, 0);
  } else if (cell.bTint) {
    DDBltExBlend(work, x, y, w, h, cell.lpChosen, cell.sx, cell.sy, SheetCellWidth(cell), SheetCellHeight(cell), 0,
                 blend);
  } else {
    DDBltEx(work, x, y, w, h, cell.lpChosen, cell.sx, cell.sy, SheetCellWidth(cell), SheetCellHeight(cell), 0);
  }
  if (lpDTCon) DDResumeBatch();
}

void cPlayer::Draw(DDSURFACEDATA* surface, int noAdvance) {
  cCharaBase::Draw(surface, noAdvance);
  DrawHitFrames(surface);
}
