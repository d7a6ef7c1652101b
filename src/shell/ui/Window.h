// The window class of the window library: geometry, placement, message dispatch and the mouse.
#pragma once

#include <list>
#include <string>

#include "platform/Types.h"

class cWindowGroup;

struct MINMAXINFO {
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// The mouse as one window sees it, in inner-area pixels.
struct cMouseState {
  // Flag 1: held buttons; 2: pressed since the last update; 4: released since the last update.
  void Update(int flags);

  int x = 0, y = 0;
  int bLHold = 0, bRHold = 0;
  int bLPush = 0, bRPush = 0;
  int bLRelease = 0, bRRelease = 0;
};

// Moves a window of width x height at (x, y) inside the work area: off the left or top edge it
// goes to 0, reaching the right or bottom edge it ends just inside it.
void ClampToWorkArea(int& x, int& y, int width, int height, const RECT& workArea);

constexpr int kNoRequestedPos = -1000;

class cWindow {
 public:
  cWindow() = default;
  virtual ~cWindow() = default;
  cWindow(const cWindow&) = delete;
  cWindow& operator=(const cWindow&) = delete;

  virtual void OnCommand(WPARAM, LPARAM) {}
  virtual void OnMouseMove(WPARAM, LPARAM) {}
  virtual void OnLButtonDown(WPARAM, LPARAM) {}
  virtual void OnRButtonDown(WPARAM, LPARAM) {}
  virtual void OnLButtonDblClk(WPARAM, LPARAM) {}
  virtual void OnRButtonDblClk(WPARAM, LPARAM) {}
  virtual void OnLButtonUp(WPARAM, LPARAM) {}
  virtual void OnRButtonUp(WPARAM, LPARAM) {}
  virtual LRESULT WndProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
  // 1 for a message it handled, 0 otherwise.
  virtual int OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual void UpdateControls() {}
  virtual void OnPaint() {}

  void InitInstance(int templateId, HWND parent, cWindowGroup* group);
  // No window of this system has a tool bar or a status bar: those arguments must be 0.
  void InitGeometry(int clientW, int clientH, int minW, int minH, int maxW, int maxH, DWORD style, int hasMenu,
                    int hasToolBar, int hasStatusBar, HWND statusBar, int scrollOptions);
  void UpdateFrameMetrics();
  void RefreshGeometry();
  void MoveTo(int x, int y);
  void SetClientSize(int w, int h);
  void SetPosAndClientSize(int x, int y, int w, int h);
  void AddStyle(DWORD bits);
  void RemoveStyle(DWORD bits);
  void GetWindowPos(int& x, int& y) const;
  void GetClientRect(RECT& rect) const;
  int GetStatusBarHeight() const;
  int GetToolBarHeight() const;
  void GetMinMaxInfo(MINMAXINFO* info) const;
  void CenterOnDesktop();
  void PlaceInitially();
  int UpdateMouse(int force, int flags);

  void SetRequestedPos(int x, int y) {
    m_nReqX = x;
    m_nReqY = y;
  }
  void SetPlaceOver(cWindow* window, int centre) {
    m_lpCentreOver = window;
    m_bCentre = centre;
  }
  void SetPlaceBeside(cWindow* window, int centre) {
    m_lpPlaceBeside = window;
    m_bCentre = centre;
  }
  int WindowWidth() const { return m_rcWindow.right - m_rcWindow.left; }
  int WindowHeight() const { return m_rcWindow.bottom - m_rcWindow.top; }
  const cMouseState& Mouse() const { return m_Mouse; }

  HWND m_hWnd = nullptr;
  int m_bInitialized = 0;
  int m_bTrace = 0;
  std::string m_strTraceName;

 protected:
  // Where the placement rules move the window: the window to centre over or place beside, else
  // the requested position; false when none applies.
  bool PlacementTarget(int& x, int& y) const;

  int m_bDialog = 0;
  int m_nTemplateId = 0;
  HWND m_hParent = nullptr;
  cWindowGroup* m_lpGroup = nullptr;

  int m_nX = 0, m_nY = 0;
  int m_nInnerLeft = 0, m_nInnerTop = 0, m_nInnerWidth = 0, m_nInnerHeight = 0;
  cMouseState m_Mouse, m_PrevMouse;

  RECT m_rcClient;
  int m_nReqClientW = 0, m_nReqClientH = 0;
  int m_nMinClientW = 0, m_nMinClientH = 0;
  int m_nMaxClientW = 0, m_nMaxClientH = 0;
  RECT m_rcWindow;

  int m_nFrameWidth = 0, m_nFrameHeight = 0;
  int m_nFrameLeft = 0, m_nFrameRight = 0, m_nFrameTop = 0, m_nFrameBottom = 0;
  int m_nInsetLeft = 0, m_nInsetRight = 0, m_nInsetTop = 0, m_nInsetBottom = 0;
  int m_nInsetWidth = 0, m_nInsetHeight = 0;

  DWORD m_dwStyle = 0;
  int m_nOptions = 0;
  int m_bHasMenu = 0;

  int m_bCommandRunning = 0;

  int m_nReqX = kNoRequestedPos, m_nReqY = kNoRequestedPos;
  cWindow* m_lpPlaceBeside = nullptr;
  cWindow* m_lpCentreOver = nullptr;
  int m_bCentre = 0;

 private:
  void ComputeInsets();
};

// Windows and controls disabled together while a dialog runs.
class cWindowGroup {
 public:
  void EnableAll(bool enable);

  std::list<cWindow*> m_listWindow;
  std::list<HWND> m_listControl;
};

extern cWindowGroup g_WindowGroup;

// "WM_PAINT" and the like; null for a message without a name.
const char* FindMessageName(UINT msg);
// As FindMessageName, and the decimal number for a message without a name.
const char* GetMessageName(UINT msg);
