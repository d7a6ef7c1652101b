// Window geometry, first placement, message dispatch and the mouse state of the window library.
#include "shell/ui/Window.h"

#include <cstdint>

#include "platform/SjisLiteral.h"
#include "platform/dialogs/Dialog.h"
#include "platform/input/Keyboard.h"
#include "shell/Report.h"
#include "shell/ui/SystemMetrics.h"
#include "shell/ui/WindowStyle.h"

// A window's outer size is worked out from its client size, style bits and fixed metrics, and its
// position is kept beside it, so placement can be computed before a handle exists. InitGeometry
// sets the sizes and style, UpdateFrameMetrics derives the frame and inner area from them, and the
// moving and placing methods rely on those results. OnMessage keeps these values in step with the
// real window, refreshes the mouse state and hands input to the virtual handlers. The press
// latches are shared by all windows, while held buttons are kept per window.
cWindowGroup g_WindowGroup;

namespace {
constexpr const auto& kCursorPosFailed = "GetCursorPos失敗！"_sj;

// Held buttons of the previous update and the press latches, program-wide as the buttons are.
int g_bPrevLHold = 0, g_bPrevRHold = 0;
int g_bLLatch = 0, g_bRLatch = 0;

// Reports a press once per hold: for hold values 0, 1, 1, 0, 1 it returns 0, 1, 0, 0, 1. As the
// latch is shared, the first window to ask takes the press.
int Pushed(int hold, int& latch) {
  if (!hold) {
    latch = 0;
    return 0;
  }
  if (latch) return 0;
  latch = 1;
  return 1;
}
}  // namespace

void cMouseState::Update(int flags) {
  // Saved before the buttons are read again, since a release is the difference between the two.
  // Without flag 1 both are equal and no release is reported.
  g_bPrevLHold = bLHold;
  g_bPrevRHold = bRHold;
  if (flags & 1) {
    bLHold = plat::GetAsyncKeyState(plat::VK_LBUTTON) < 0;
    bRHold = plat::GetAsyncKeyState(plat::VK_RBUTTON) < 0;
  }
  if (flags & 2) {
    bLPush = Pushed(bLHold, g_bLLatch);
    bRPush = Pushed(bRHold, g_bRLatch);
  }
  if (flags & 4) {
    bLRelease = g_bPrevLHold && !bLHold;
    bRRelease = g_bPrevRHold && !bRHold;
  }
}

void ClampToWorkArea(int& x, int& y, int width, int height, const RECT& workArea) {
  if (x < 0) x = 0;
  // With a right edge of 1920, a window 300 wide at 1700 would end at 2000 and goes to 1620.
  if (x + width >= workArea.right) x = workArea.right - width;
  if (y < 0) y = 0;
  if (y + height >= workArea.bottom) y = workArea.bottom - height;
}

void cWindow::InitInstance(int templateId, HWND parent, cWindowGroup* group) {
  m_nTemplateId = templateId;
  m_hParent = parent;
  m_lpGroup = group;
}

// Insets are the parts of the client area that scroll bars take: option 2 takes 16 pixels at the
// right, option 1 takes 16 at the bottom.
void cWindow::ComputeInsets() {
  m_nInsetLeft = 0;
  m_nInsetRight = (m_nOptions & 2) ? SM_CXVSCROLL : 0;
  m_nInsetTop = GetToolBarHeight();
  m_nInsetBottom = ((m_nOptions & 1) ? SM_CYHSCROLL : 0) + GetStatusBarHeight();
  m_nInsetWidth = m_nInsetLeft + m_nInsetRight;
  m_nInsetHeight = m_nInsetTop + m_nInsetBottom;
}

void cWindow::InitGeometry(int clientW, int clientH, int minW, int minH, int maxW, int maxH, DWORD style, int hasMenu,
                           int, int, HWND, int scrollOptions) {
  m_nMinClientW = minW;
  m_nMinClientH = minH;
  m_nMaxClientW = maxW;
  m_nMaxClientH = maxH;
  m_dwStyle = style;
  m_bHasMenu = hasMenu;
  m_nOptions = scrollOptions;
  ComputeInsets();
  // The size given here is the whole client area, insets included, unlike the one
  // SetPosAndClientSize takes.
  m_rcClient = RECT{0, 0, clientW, clientH};
  m_nReqClientW = clientW;
  m_nReqClientH = clientH;
  if (!m_bDialog) UpdateFrameMetrics();
}

// Adds the frame to the client size. A client of 640 x 480 with a border, thick frame and menu
// gets 4 + 4 pixels of width and 19 + 4 + 4 + 19 of height, so the window is 648 x 526. m_rcWindow
// serves for its size; the screen position is in m_nX and m_nY.
void cWindow::UpdateFrameMetrics() {
  m_rcWindow = m_rcClient;
  m_nFrameLeft = m_nFrameRight = m_nFrameTop = m_nFrameBottom = 0;
  if (m_dwStyle & (WS_BORDER | WS_DLGFRAME)) m_nFrameTop += SM_CYCAPTION;
  if (m_dwStyle & WS_THICKFRAME) {
    m_nFrameLeft += SM_CXFRAME;
    m_nFrameRight += SM_CXFRAME;
    m_nFrameTop += SM_CYFRAME;
    m_nFrameBottom += SM_CYFRAME;
  } else if (m_dwStyle & WS_DLGFRAME) {
    m_nFrameLeft += SM_CXDLGFRAME;
    m_nFrameRight += SM_CXDLGFRAME;
    m_nFrameTop += SM_CYDLGFRAME;
    m_nFrameBottom += SM_CYDLGFRAME;
  }
  if (m_dwStyle & WS_HSCROLL) m_nFrameBottom += SM_CYHSCROLL;
  if (m_dwStyle & WS_VSCROLL) m_nFrameRight += SM_CXVSCROLL;
  ComputeInsets();
  const int clientW = m_rcClient.right - m_rcClient.left;
  const int clientH = m_rcClient.bottom - m_rcClient.top;
  // For a dialog with a real height of 345 and a client height of 300, 345 - 300 - 19 - 6 leaves
  // 20 for the menu.
  if (m_bHasMenu) {
    RECT window;
    // A dialog measures its menu from its real frame; other windows take the system's height.
    if (m_bDialog && m_hWnd && plat::GetWindowRect(m_hWnd, window))
      m_nFrameTop += (window.bottom - window.top) - clientH - SM_CYCAPTION - 2 * SM_CYDLGFRAME;
    else
      m_nFrameTop += SM_CYMENU;
  }
  m_nFrameWidth = m_nFrameLeft + m_nFrameRight;
  m_nFrameHeight = m_nFrameTop + m_nFrameBottom;
  m_rcWindow.right = m_rcWindow.left + clientW + m_nFrameWidth;
  m_rcWindow.bottom = m_rcWindow.top + clientH + m_nFrameHeight;
  m_nInnerLeft = 0;
  m_nInnerTop = GetToolBarHeight();
  m_nInnerWidth = clientW - m_nInsetWidth;
  m_nInnerHeight = clientH - m_nInsetHeight;
}

void cWindow::RefreshGeometry() {
  RECT client;
  // Without a handle, or if the call fails, the last known client size stays in use.
  if (m_hWnd && plat::GetClientRect(m_hWnd, client)) m_rcClient = client;
  UpdateFrameMetrics();
}

void cWindow::MoveTo(int x, int y) {
  if (m_hWnd) plat::SetWindowPos(m_hWnd, x, y, WindowWidth(), WindowHeight());
  m_nX = x;
  m_nY = y;
  UpdateFrameMetrics();
}

void cWindow::SetClientSize(int w, int h) { SetPosAndClientSize(m_nX, m_nY, w, h); }

// Here w and h are the inner area. With a vertical scroll bar inset and a thick frame, a width of
// 400 becomes a client of 416 and a window of 424. The frame and insets must have been computed
// before.
void cWindow::SetPosAndClientSize(int x, int y, int w, int h) {
  m_rcClient = RECT{0, 0, w + m_nInsetWidth, h + m_nInsetHeight};
  const int width = m_rcClient.right + m_nFrameWidth;
  const int height = m_rcClient.bottom + m_nFrameHeight;
  if (m_hWnd) plat::SetWindowPos(m_hWnd, x, y, width, height);
  m_nX = x;
  m_nY = y;
  UpdateFrameMetrics();
}

void cWindow::AddStyle(DWORD bits) {
  m_dwStyle |= bits;
  // Only the disabled bit is passed to the platform here; the others change just the stored style
  // and the frame derived from it.
  if (bits & WS_DISABLED) plat::EnableWindow(m_hWnd, false);
  RefreshGeometry();
}

void cWindow::RemoveStyle(DWORD bits) {
  m_dwStyle &= ~bits;
  if (bits & WS_DISABLED) plat::EnableWindow(m_hWnd, true);
  RefreshGeometry();
}

void cWindow::GetWindowPos(int& x, int& y) const {
  x = m_nX;
  y = m_nY;
}

void cWindow::GetClientRect(RECT& rect) const { rect = m_hWnd ? m_rcClient : RECT{}; }

// No window of this system has a status bar or a tool bar.
int cWindow::GetStatusBarHeight() const { return 0; }
int cWindow::GetToolBarHeight() const { return 0; }

void cWindow::GetMinMaxInfo(MINMAXINFO* info) const {
  // The limits are stored for the inner area, but tracking sizes are for the whole window, so
  // frame and insets are added.
  info->ptMinTrackSize =
      POINT{m_nMinClientW + m_nFrameWidth + m_nInsetWidth, m_nMinClientH + m_nFrameHeight + m_nInsetHeight};
  info->ptMaxTrackSize =
      POINT{m_nMaxClientW + m_nFrameWidth + m_nInsetWidth, m_nMaxClientH + m_nFrameHeight + m_nInsetHeight};
}

void cWindow::CenterOnDesktop() {
  RECT desktop;
  if (!plat::GetWorkArea(desktop)) return;
  MoveTo((desktop.left + desktop.right) / 2 - WindowWidth() / 2,
         (desktop.top + desktop.bottom) / 2 - WindowHeight() / 2);
}

bool cWindow::PlacementTarget(int& x, int& y) const {
  // The window to centre over wins if both are set. m_bCentre is shared by the two setters, so the
  // later call decides; without it the anchor's own position is taken.
  const cWindow* anchor = m_lpCentreOver ? m_lpCentreOver : m_lpPlaceBeside;
  if (anchor) {
    anchor->GetWindowPos(x, y);
    if (m_bCentre) {
      const RECT& their = anchor->m_rcClient;
      // An anchor at 100 with a client width of 640 puts a client of 200 at 100 + 320 - 100 = 320.
      x += (their.right - their.left) / 2 - (m_rcClient.right - m_rcClient.left) / 2;
      y += (their.bottom - their.top) / 2 - (m_rcClient.bottom - m_rcClient.top) / 2;
    }
    return true;
  }
  if (m_nReqX == kNoRequestedPos || m_nReqY == kNoRequestedPos) return false;
  x = m_nReqX;
  y = m_nReqY;
  return true;
}

void cWindow::PlaceInitially() {
  int x = 0, y = 0;
  if (!PlacementTarget(x, y)) return;
  RECT work;
  plat::GetWorkArea(work);
  ClampToWorkArea(x, y, WindowWidth(), WindowHeight(), work);
  // The clamped position replaces the request only when it came from the request; one taken from
  // another window is not kept.
  if (!m_lpCentreOver && !m_lpPlaceBeside) SetRequestedPos(x, y);
  MoveTo(x, y);
}

int cWindow::UpdateMouse(int force, int flags) {
  POINT pt;
  if (!plat::GetCursorPos(pt)) DebugLogPrintf("%s", kCursorPosFailed);
  // From screen to inner-area pixels: a cursor at 250 over a window at 100 with a frame of 4 gives
  // 146.
  const int x = pt.x - m_nX - m_nFrameLeft - m_nInnerLeft;
  const int y = pt.y - m_nY - m_nFrameTop - m_nInnerTop;
  // Outside the inner area the mouse state keeps its last values unless the caller forces the
  // update.
  if (!force && (x < 0 || x >= m_nInnerWidth || y < 0 || y >= m_nInnerHeight)) return 0;
  m_Mouse.x = x;
  m_Mouse.y = y;
  m_Mouse.Update(flags);
  return 1;
}

int cWindow::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  m_hWnd = hwnd;
  if (msg == WM_COMMAND) {
    // A command that arrives while another is still in OnCommand, as when the handler runs its own
    // message loop, is dropped.
    if (m_bCommandRunning) return 0;
    m_bCommandRunning = 1;
  }
  if (m_bTrace && msg != WM_GETTEXT) {
    const unsigned wp = static_cast<unsigned>(wParam);
    const int lp = static_cast<int>(lParam);
    const unsigned wpHigh = wp >> 16, wpLow = wp & 0xFFFF;
    const int lpHigh = static_cast<int>(static_cast<unsigned>(lp) >> 16), lpLow = lp & 0xFFFF;
    if (const char* name = FindMessageName(msg))
      DebugLogPrintf("%s | msg:%s | wp:%u(%u,%u) | lp:%d(%d,%d)", m_strTraceName.c_str(), name, wp, wpHigh, wpLow, lp,
                     lpHigh, lpLow);
    else
      DebugLogPrintf("%s | msg:0x%4x | wp:%u(%u,%u) | lp:%d(%d,%d)", m_strTraceName.c_str(), msg, wp, wpHigh, wpLow, lp,
                     lpHigh, lpLow);
  }
  // All three flags, before the dispatch, so the handlers see the buttons and position as they are
  // now.
  UpdateMouse(0, 7);
  switch (msg) {
    case WM_DESTROY: m_hWnd = nullptr; return 1;
    case WM_MOVE: {
      RECT rect;
      if (plat::GetWindowRect(hwnd, rect)) {
        m_nX = rect.left;
        m_nY = rect.top;
      } else {
        // The main window: the display tells its position with the move.
        m_nX = static_cast<std::int16_t>(lParam & 0xFFFF);
        // Both halves are signed 16-bit values: 0xFFF8 means -8, a window partly off the screen.
        m_nY = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
      }
      return 1;
    }
    case WM_SIZE: RefreshGeometry(); return 1;
    case WM_ACTIVATEAPP: return 1;
    case WM_PAINT: OnPaint(); return 1;
    case WM_GETMINMAXINFO: GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 1;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      m_bCommandRunning = 0;
      return 1;
    case WM_MOUSEMOVE: OnMouseMove(wParam, lParam); return 1;
    case WM_LBUTTONDOWN: OnLButtonDown(wParam, lParam); return 1;
    case WM_LBUTTONUP: OnLButtonUp(wParam, lParam); return 1;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(wParam, lParam); return 1;
    case WM_RBUTTONDOWN: OnRButtonDown(wParam, lParam); return 1;
    case WM_RBUTTONUP: OnRButtonUp(wParam, lParam); return 1;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(wParam, lParam); return 1;
  }
  return 0;
}

// Windows go through their style so that m_dwStyle agrees with the platform; controls are plain
// handles. Calls are not counted: one enable undoes several disables. The list holds raw pointers,
// so a window must leave it before it is destroyed.
void cWindowGroup::EnableAll(bool enable) {
  for (cWindow* window : m_listWindow) {
    if (enable)
      window->RemoveStyle(WS_DISABLED);
    else
      window->AddStyle(WS_DISABLED);
  }
  for (HWND control : m_listControl) plat::EnableWindow(control, enable);
}
