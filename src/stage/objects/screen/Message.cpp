// A message's settings, its text with the escapes expanded and measured, and the surface of Off_Msg it is rendered into.
#include "stage/objects/screen/Message.h"

#include "data/user/SaveData.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/device/DisplayReport.h"
#include "gfx/text/GameFonts.h"
#include "platform/window/Message.h"
#include "shell/Globals.h"
#include "shell/Report.h"
#include "stage/Stage.h"
#include "stage/objects/screen/MessageText.h"

namespace {

// Below this share of free video memory a text surface goes to system memory.
constexpr int kMinFreeVideoPercent = 20;

// 1 asks for system memory, 0 does not. The share is a whole percentage: 12 of 64 MB free gives 18
// and so 1, 13 of 64 gives 20 and so 0. A reported total of 0 skips the division.
int TextSurfaceMemType() {
  if (!lpDDCon) return 0;
  int total = 0, free = 0;
  GetVidMemMB(&total, &free);
  return total != 0 && free * 100 / total < kMinFreeVideoPercent ? 1 : 0;
}

}  // namespace

cMessage::cMessage(cStage& stage, int kind, const char* text, const MessageSettings& settings) : m_lpStage(&stage) {
  Set(kind, text, settings, 0);
}

void cMessage::Set(int kind, const char* text, const MessageSettings& s, int keepSurface) {
  m_nKind = kind;
  // m_strSource keeps the text as it was given, while m_strText may be expanded below. A null text
  // leaves both as they were.
  if (text) m_strText = m_strSource = text;
  m_nSpriteKind = s.nSpriteKind;
  m_nSpriteNumber = s.nSpriteNumber;
  m_nSpriteRow = s.nSpriteRow;
  m_nPosMode = s.nPosMode;
  m_nUnit = s.nUnit;
  m_nX = s.nX;
  m_nY = s.nY;
  m_nOffX = s.nOffX;
  m_nOffY = s.nOffY;
  m_bKeepOnScreen = s.bKeepOnScreen;
  m_bFixed = s.bFixed;
  m_nDispMode = s.nDispMode;
  m_nTime = s.nTime;
  m_bHalt = s.bHalt;
  m_nObjectId = s.nObjectId;
  m_bExpand = s.bExpand;
  m_bRefresh = s.bRefresh;
  m_nRefreshInterval = s.nRefreshInterval;
  m_bWindow = s.bWindow;
  m_bHasId = s.bHasId;
  m_nMessageId = s.nMessageId;
  m_bPosStored = 0;
  m_bShown = 0;
  // Expansion comes before measuring, because the size, and with it a new surface, must fit the
  // expanded text.
  if (m_bExpand) ExpandMessageVars(m_strText);
  if (m_nKind == MSGKIND_TEXT) {
    GetMessageTextSize(m_nWidth, m_nHeight, m_strText.c_str(), g_Font[1]);
  } else if (m_nKind == MSGKIND_SPRITE || m_nKind == MSGKIND_ICON) {
    m_nWidth = m_nHeight = kMessagePopupSize;
  }
  m_dOpenCount = 0.0;
  // Only a message in key mode that is not already waiting plays its opening, counted from 0.
  m_bOpening = m_nDispMode == MSGDISP_KEY && !s.bWaiting ? 1 : 0;
  // Only text has a surface of its own; a message changed from text to another kind gives its
  // surface up here.
  if (m_nKind != MSGKIND_TEXT) {
    ReleaseSurface();
    return;
  }
  // A message kept without a surface (one that could not be made) tries again.
  if (!keepSurface || !m_lpSurface) CreateTextSurface();
  RenderText(m_lpSurface);
}

// The leading :: is needed: inside the class the bare name finds this one-argument member, not the
// free function.
void cMessage::ExpandMessageVars(std::string& text) const {
  ::ExpandMessageVars(text, m_lpStage->PlayData().m_CommonVar, m_lpStage->StageVars());
}

// The index one past the last entry of Off_Msg asks for a new place and leaves the existing
// surfaces alone.
void cMessage::CreateTextSurface() { CreateTextSurfaceAt(static_cast<int>(Off_Msg.size())); }

void cMessage::CreateTextSurfaceAt(int index) {
  if (MakeSurfaceAt(index, m_nWidth, m_nHeight, TextSurfaceMemType())) return;
  ReportPrintf("A message surface of %d x %d cannot be made", m_nWidth, m_nHeight);
  // The close request is only posted, so Set carries on to RenderText after a failure.
  plat::PostMessage(g_hWnd.load(), WM_CLOSE, 0, 0);
}

void cMessage::RenderText(DDSURFACEDATA* surface) {
  // Set comes here even when no surface could be made.
  if (!surface) return;
  // A kept surface still holds its last picture, so it is filled with 0 before the new text,
  // except under DirectDraw at 8 bits per pixel.
  if (!(lpDDCon && nBpp == 8)) DDFillSurface(surface, 0);
  if (m_bWindow)
    g_Font[1].DrawTextBox(surface, 1, 1, 0, 0, m_strText.c_str(), 0);
  else
    g_Font[1].Draw(surface, 1, 1, m_strText.c_str(), 0);
}
