// One frame of a message: the step (display time, refresh, place, opening) and the drawing of what the step readied.
#include <algorithm>
#include <climits>

#include "gfx/device/Blit.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/text/GameFonts.h"
#include "stage/Stage.h"
#include "stage/draw/CellRect.h"
#include "stage/objects/screen/Message.h"
#include "stage/objects/screen/MessageText.h"
#include "stage/objects/screen/ScreenPlace.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kTopLimit = 20;  // the status line above
constexpr int kOpeningFrames = 10;
constexpr int kPopupTime = 30;  // a popup has risen fully when its time is this much spent
constexpr int kAccessoryIconY = 48;

bool IsScreenMode(int mode) {
  return mode < MSGPOS_SELF_ABOVE || mode > MSGPOS_STAGE_AT_CENTRE || mode == MSGPOS_SCREEN_TOPLEFT ||
         mode == MSGPOS_SCREEN_AT_CENTRE;
}

void KeepOnScreen(int& x, int& y, int w, int h) {
  if (x < 0)
    x = 0;
  else if (x + w >= kScreenW - 1)
    x = kScreenW - w;
  if (y < kTopLimit)
    y = kTopLimit;
  else if (y + h >= kScreenH - 1)
    y = kScreenH - h;
}

}  // namespace

int cMessage::Advance(int frozen) {
  if (m_nDispMode == MSGDISP_TIME) {
    if ((m_bHalt || !frozen) && m_nTime > INT_MIN) --m_nTime;
    if (m_nTime < 0) {
      ReleaseSurface();
      return 1;
    }
  }
  Refresh();
  int x = 0, y = 0;
  if (!Place(x, y)) {
    ReleaseSurface();
    return 1;
  }
  if (m_bKeepOnScreen) KeepOnScreen(x, y, m_nWidth, m_nHeight);
  m_nShownX = x;
  m_nShownY = y;
  m_bShown = 1;
  if (m_nKind != MSGKIND_TEXT) return 0;
  // A surface whose pixels went with the display is drawn again before it is shown.
  if (m_lpSurface && m_lpSurface->bLost) {
    RenderText(m_lpSurface);
    m_lpSurface->bLost = 0;
  }
  if (!m_strText.empty() && m_bOpening) m_dOpenCount += 1;
  return 0;
}

void cMessage::Refresh() {
  if (!m_bRefresh || m_nRefreshInterval == 0 || m_nKind != MSGKIND_TEXT || !m_bExpand) return;
  if (m_lpStage->Clock().m_nFrameCount % m_nRefreshInterval != 0) return;
  std::string text = m_strSource;
  ExpandMessageVars(text);
  if (text == m_strText) return;
  m_strText = std::move(text);
  int w = 0, h = 0;
  GetMessageTextSize(w, h, m_strText.c_str(), g_Font[1]);
  if (w != m_nWidth || h != m_nHeight || !m_lpSurface) {
    m_nWidth = w;
    m_nHeight = h;
    // The new surface takes the old one's place in Off_Msg.
    CreateTextSurfaceAt(m_lpSurface ? SurfaceIndex() : static_cast<int>(Off_Msg.size()));
  }
  RenderText(m_lpSurface);
}

bool cMessage::Place(int& x, int& y) {
  const cScrollAxis& sx = m_lpStage->Camera().m_ScrollX;
  const cScrollAxis& sy = m_lpStage->Camera().m_ScrollY;
  const PlaceAxis ax{m_nX, m_nOffX, m_nWidth, m_nUnit, sx.m_nBorder, sx.m_dPos};
  const PlaceAxis ay{m_nY, m_nOffY, m_nHeight, m_nUnit, sy.m_nBorder, sy.m_dPos};
  const int w = m_nWidth, h = m_nHeight;
  switch (m_nPosMode) {
    case MSGPOS_SELF_ABOVE:
    case MSGPOS_SELF_BELOW:
    case MSGPOS_SELF_CENTRE:
    case MSGPOS_HERO_ABOVE:
    case MSGPOS_HERO_BELOW:
    case MSGPOS_HERO_CENTRE: {
      const cCharaBase* chara = m_lpStage->FindObjectById(m_nObjectId);
      if (!chara) return false;
      const int cx = static_cast<int>(chara->m_dX - static_cast<int>(sx.m_dPos));
      const int cy = static_cast<int>(chara->m_dY - static_cast<int>(sy.m_dPos));
      const RECT& cell = chara->m_rcCell;  // offset, then cell size
      x = cx - cell.left + cell.right / 2 - w / 2 + m_nOffX;
      if (m_nPosMode == MSGPOS_SELF_ABOVE || m_nPosMode == MSGPOS_HERO_ABOVE)
        y = cy - cell.top - h + m_nOffY;
      else if (m_nPosMode == MSGPOS_SELF_BELOW || m_nPosMode == MSGPOS_HERO_BELOW)
        y = cy - cell.top + cell.bottom + 1 + m_nOffY;
      else
        y = cy - cell.top + cell.bottom / 2 - h / 2 + m_nOffY;
      break;
    }
    case MSGPOS_SCREEN_TOPLEFT: x = ScreenTopLeft(ax), y = ScreenTopLeft(ay); break;
    case MSGPOS_SCREEN_AT_CENTRE: x = ScreenAtCentre(ax), y = ScreenAtCentre(ay); break;
    case MSGPOS_STAGE_TOPLEFT: x = StageTopLeft(ax), y = StageTopLeft(ay); break;
    case MSGPOS_STAGE_AT_CENTRE: x = StageAtCentre(ax), y = StageAtCentre(ay); break;
    default:
      x = m_nOffX - w / 2 + kScreenW / 2;
      y = m_nOffY - h / 2 + kScreenH / 2;
      break;
  }
  // Screen modes without the fix stay at the stage place of their first frame; the other modes
  // with it stay where they first appeared on the screen.
  const bool screen = IsScreenMode(m_nPosMode);
  const PlaceFix fix =
      screen ? (m_bFixed ? PLACEFIX_NONE : PLACEFIX_STAGE) : (m_bFixed ? PLACEFIX_SCREEN : PLACEFIX_NONE);
  FixPlace(fix, {m_bPosStored, m_nStoredX, m_nStoredY}, sx.m_dPos, sy.m_dPos, x, y);
  return true;
}

void cMessage::Draw(DDSURFACEDATA* surface) const {
  if (!m_bShown) return;
  const int x = m_nShownX, y = m_nShownY;
  // Popups rise a pixel every 4 frames of their time; the shift rounds toward minus infinity.
  const long long rise = (static_cast<long long>(kPopupTime) - m_nTime) >> 2;
  const int popupY = static_cast<int>(std::clamp<long long>(y - rise, INT_MIN, INT_MAX));
  switch (m_nKind) {
    case MSGKIND_TEXT: {
      if (!m_lpSurface || m_strText.empty()) return;
      if (m_bOpening && m_dOpenCount < kOpeningFrames) {
        if (!m_bWindow) return;
        const double s = m_dOpenCount * 0.1;
        const int w = m_nWidth, h = m_nHeight;
        g_Font[1].DrawBox(surface, static_cast<int>((x + w / 2) - (w / 2) * s),
                          static_cast<int>((y + h / 2) - (h / 2) * s), static_cast<int>(w * s),
                          static_cast<int>(h * s));
        return;
      }
      DDBlt(surface, x, y, m_nWidth, m_nHeight, m_lpSurface, 0, 0, 1);
      return;
    }
    case MSGKIND_SPRITE:
      DrawSpriteIcon(surface, &m_lpStage->Pictures(), x, popupY, m_nSpriteKind, m_nSpriteNumber, m_nSpriteRow);
      return;
    case MSGKIND_ICON:
      DDBlt(surface, x, popupY, kMessagePopupSize, kMessagePopupSize, &g_SurfaceTable[SURFACE_ACCESSORY], 0,
            kAccessoryIconY, 1);
      return;
    default: return;
  }
}
