// The world map's drawing: the canvas of chips and nodes, the hero, the lives and the stage's information.
#include <algorithm>
#include <string>

#include "data/records/WorldMapData.h"
#include "data/system/SystemData.h"
#include "data/user/RankTable.h"
#include "data/user/SaveData.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/text/GameFonts.h"
#include "platform/SjisLiteral.h"
#include "scene/RankDraw.h"
#include "scene/SceneManager.h"
#include "scene/SceneSurfaces.h"
#include "scene/WorldMapLayout.h"
#include "scene/WorldMapScene.h"
#include "shell/Checked.h"
#include "shell/Strings.h"

namespace {

constexpr const auto& kMapUnlimitedMark = "∞"_sj;
constexpr int TERM_MAP_SCORE = 2;

// A 32 x 32 picture of a sheet, colour-keyed; a place past the sheet's edge draws nothing.
void BltMapCell(DDSURFACEDATA* lpDst, int x, int y, DDSURFACEDATA* sheet, int sx, int sy) {
  // Compared against what the sheet leaves: a place near the end of the int range plus a cell
  // would overflow.
  if (sx < 0 || sy < 0 || sx > sheet->nWidth - kCell || sy > sheet->nHeight - kCell) return;
  DDBlt(lpDst, x, y, kCell, kCell, sheet, sx, sy, 1);
}

}  // namespace

void cWorldMapScene::RenderCanvas(DDSURFACEDATA* lpSD) {
  ++m_nCanvasDrawn;
  m_nCanvasViewX = m_nViewX;
  m_nCanvasViewY = m_nViewY;
  const cWorldMapData& map = g_WorldMap;
  DDFillSurface(lpSD, map.m_nBgColor);
  if (map.m_bBgPicture)
    DDBlt(lpSD, std::max(0, -m_nViewX) * kCell, std::max(0, -m_nViewY) * kCell, 640, 480,
          &g_SurfaceTable[SURFACE_MAP_BACK], std::max(0, m_nViewX) * kCell, std::max(0, m_nViewY) * kCell, 0);

  DDSURFACEDATA* chips = &g_SurfaceTable[SURFACE_MAP_CHIP];
  DDBeginBatch(0);
  for (int row = 0; row < kViewRows; ++row) {
    const int y = m_nViewY + row;
    if (y < 0 || y >= map.m_nHeight) continue;
    for (int col = 0; col < kViewCols; ++col) {
      const int x = m_nViewX + col;
      if (x < 0 || x >= map.m_nWidth) continue;
      const std::size_t cell = static_cast<std::size_t>(CellIndex(x, y));
      if (cell >= map.m_vecCell.size()) continue;
      const int kind = map.m_vecCell[cell];
      if (kind < 0 || static_cast<std::size_t>(kind) >= map.m_vecChip.size()) continue;
      const int p = map.m_vecChip[static_cast<std::size_t>(kind)].m_nGraphic;
      // A number past the sheet's rows draws nothing; tested before it is scaled to pixels, which
      // a number from about 3.4 x 10^8 would overflow.
      if (p < 0 || p / kChipsPerRow >= chips->nHeight / kCell) continue;
      BltMapCell(lpSD, col * kCell, row * kCell, chips, p % kChipsPerRow * kCell, p / kChipsPerRow * kCell);
    }
  }
  DDEndBatch();

  DDSURFACEDATA* nodes = &g_SurfaceTable[SURFACE_MAP_EVENT];
  DDBeginBatch(0);
  for (const cWorldNode& node : map.m_vecNode) {
    const cStageEntry* entry = FindAvailableEntry(&node, m_Session.m_PlayData);
    if (!entry || entry->m_nIconRow < 0 || entry->m_nIconRow > nodes->nHeight / kCell) continue;
    BltMapCell(lpSD, (node.m_nX - m_nViewX) * kCell, (node.m_nY - m_nViewY) * kCell, nodes,
               IsEntryCleared(*entry) ? kCell : 0, entry->m_nIconRow * kCell);
  }
  DDEndBatch();
}

void cWorldMapScene::DrawHero() const {
  // Down, up, left, right: where each facing's first picture stands on the accessory sheet.
  constexpr int kFacingX[] = {0, 64, 64, 0};
  constexpr int kFacingY[] = {64, 64, 96, 96};
  const int dir = std::clamp(m_nHeroDir, 0, 3);
  const int second = m_nHeroFrame > kHeroCycle / 2 ? kCell : 0;
  BltMapCell(&BackBuffer, kHeroX, kHeroY, &g_SurfaceTable[SURFACE_ACCESSORY], kFacingX[dir] + second, kFacingY[dir]);
}

void cWorldMapScene::Draw(bool bInfo) {
  DDSURFACEDATA* canvas = &g_SurfaceTable[SURFACE_MAP_CANVAS];
  // The canvas is a drawing resource: drawing it again after a display loss changes nothing of the game.
  if (canvas->bLost) {
    canvas->bLost = 0;
    RenderCanvas(canvas);
  }
  DDBlt(&BackBuffer, 0, 0, 640, 480, canvas, 0, 0, 0);
  DrawHero();

  if (g_SystemData.m_bMapShowLives) {
    const int lives = m_Session.m_PlayData.m_nLives;
    const bool unlimited = lives == SAVE_UNLIMITED_LIVES;
    const int digits = unlimited ? 1 : CountDigits(lives);
    const int x = 605 - 16 * digits;
    g_Font[1].DrawBox(&BackBuffer, x, 17, (digits + 1) * 16, 20);
    DDBlt(&BackBuffer, x, 19, 16, 16, &g_SurfaceTable[SURFACE_ACCESSORY], 0, 48, 1);
    if (unlimited)
      g_Font[1].Draw(&BackBuffer, x + 16, 19, kMapUnlimitedMark, 0);
    else
      g_Font[1].DrawF(&BackBuffer, x + 16, 19, "%d", lives);
  }

  if (!bInfo || !m_lpEntry || m_lpEntry->m_nKind != STAGEENTRY_STAGE) return;
  if (CheckedAt(g_SystemData.m_vecRankSetting, PLAYMODE_STORY).m_bRanking && m_Session.m_PlayData.m_nMenuValue &&
      !g_SceneSurfaces.empty()) {
    DDSURFACEDATA* panel = &g_SceneSurfaces.back();
    if (panel->bLost) {
      DrawRankPanel(panel);
      panel->bLost = 0;
    }
    DDBlt(&BackBuffer, kPanelX, kPanelY, kPanelW, kPanelH, panel, 0, 0, 0);
  }
  const bool best = g_SystemData.m_bStoryShowScore && m_nBest > 0;
  const int y = best ? 184 : 204;
  const std::string& caption = m_lpEntry->m_strStageName;
  if (!caption.empty()) {
    const int w = MbsCharCount(caption.c_str()) * 16;
    g_Font[1].DrawTextBoxF(&BackBuffer, kInfoCentreX - w / 2, y, w, 16, "%s", caption.c_str());
  }
  if (best) {
    const std::string& term = CheckedAt(g_SystemData.m_vecTerm, TERM_MAP_SCORE);
    const int w = (MbsCharCount(term.c_str()) + CountDigits(m_nBest)) * 16;
    g_Font[1].DrawTextBoxF(&BackBuffer, kInfoCentreX - w / 2, y + 20, w, 16, "%s%d", term.c_str(), m_nBest);
  }
}
