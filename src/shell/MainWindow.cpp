// The main window procedure: painting, activation, zoom, closing and the other threads' requests.
#include "shell/MainWindow.h"

#include <memory>
#include <mutex>
#include <utility>

#include "platform/SjisLiteral.h"
#include "platform/dialogs/Dialog.h"
#include "platform/window/Display.h"
#include "platform/window/Message.h"
#include "shell/ConfirmQuit.h"
#include "shell/Globals.h"
#include "shell/MainRequest.h"
#include "shell/Report.h"
#include "shell/WorkerThreads.h"

cMainWindow g_MainWindow;
std::atomic<bool> g_bRestoreAsked{false};

namespace {

constexpr int VK_ESCAPE = 0x1B;
constexpr LPARAM kKeyWasDown = 1 << 30;  // a key message's previous key state
constexpr int kMaxZoom = 5;

std::mutex g_sinkMutex;
std::shared_ptr<EditorSink> g_sink;

std::atomic<cMainWindowServices*> g_services{nullptr};

void Notify(DWORD dwData, int value) {
  std::shared_ptr<EditorSink> sink;
  {
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    sink = g_sink;
  }
  if (sink)
    (*sink)(dwData, value);
  else
    ReportPrintf("Editor notice : %u %d", static_cast<unsigned>(dwData), value);
}

}  // namespace

void SetMainWindowServices(cMainWindowServices* services) { g_services = services; }

void SetEditorSink(EditorSink sink) {
  std::lock_guard<std::mutex> lock(g_sinkMutex);
  g_sink = sink ? std::make_shared<EditorSink>(std::move(sink)) : nullptr;
}

bool AskBeforeClose(int directStart, int testPlay, int windowMode, bool titleScene) {
  return !directStart && !testPlay && windowMode == 1 && !titleScene;
}

int ZoomChoices(const RECT& workArea) {
  int items = 0;
  for (int k = 1; k <= kMaxZoom; ++k)
    if (workArea.right >= 640 * k && workArea.bottom >= 480 * k) items |= 1 << k;
  return items;
}

void ZoomPlacement(int k, int clientW, const RECT& workArea, int& x, int& y) {
  const int w = 640 * k, h = 480 * k;
  x = x + clientW / 2 - w / 2;
  if (x < 0) x = 0;
  if (x + w >= workArea.right) x = workArea.right - w;
  if (y < 0) y = 0;
  if (y + h >= workArea.bottom) y = workArea.bottom - h;
}

void cMainWindow::NotifyEditorStart() { Notify(1, 1); }
void cMainWindow::NotifyEditorEnd(int value) { Notify(0, value); }

bool cMainWindow::Create() {
  m_eClose = CloseState::kOpen;
  m_dwStartUpThread = 0;
  g_bCloseDecided = 0;
  m_hWnd = plat::CreateWindow(::WndProc);
  if (plat::OpenDisplay(m_hWnd, 640, 480)) return true;
  plat::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
  return false;
}

void cMainWindow::Init() {
  InitInstance(0, nullptr, nullptr);
  InitGeometry(640, 480, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0);
  RefreshGeometry();
}

class cMainWindow::RequestScope {
 public:
  explicit RequestScope(cMainWindow& window) : window_(window) { ++window_.m_nRequestDepth; }
  ~RequestScope() {
    // A close that came while the request ran now takes its turn.
    if (--window_.m_nRequestDepth == 0 && window_.m_eClose == CloseState::kHeld) {
      window_.m_eClose = CloseState::kOpen;
      plat::PostMessage(window_.m_hWnd, WM_CLOSE, 0, 0);
    }
  }
  RequestScope(const RequestScope&) = delete;
  RequestScope& operator=(const RequestScope&) = delete;

 private:
  cMainWindow& window_;
};

class cMainWindow::DialogScope {
 public:
  explicit DialogScope(cMainWindowServices& services) : services_(services) {
    services_.SetDialogMode(1);
    SuspendAllThreads();
  }
  ~DialogScope() {
    services_.SetDialogMode(0);
    ResumeAllThreads();
  }
  DialogScope(const DialogScope&) = delete;
  DialogScope& operator=(const DialogScope&) = delete;

 private:
  cMainWindowServices& services_;
};

void cMainWindow::OnNameRequest() {
  cMainWindowServices* services = g_services;
  {
    RequestScope request(*this);
    if (services && m_eClose == CloseState::kOpen) {
      DialogScope scope(*services);
      services->RunNameDialog();
    }
  }
  SetRequestDone(g_bNameDlgDone);
}

void cMainWindow::OnFileRequest(UINT msg, WPARAM wParam) {
  cMainWindowServices* services = g_services;
  std::string name;
  bool chosen = false, acted = false;
  {
    // The file is opened or saved inside the request too: opening a stage pumps messages while
    // it loads, and a close handled there would end the game thread that waits for this answer.
    RequestScope request(*this);
    if (services && m_eClose == CloseState::kOpen) {
      DialogScope scope(*services);
      chosen = services->RunFileDialog(msg, wParam, name);
    }
    acted = chosen && services->ActOnFile(msg, wParam, name);
  }
  // A stage file that fails to start leaves nothing to play; a replay that cannot be read or
  // written has said so, and play goes on.
  if (chosen && !acted && msg == WMU_OPENSTAGE) plat::PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  g_bReqResult = acted ? 1 : 0;
  SetRequestDone(g_bReqDone);
}

void cMainWindow::Zoom(int k) {
  if (!(m_nZoomItems & (1 << k))) return;
  RECT work, window, client;
  if (!plat::GetWorkArea(work) || !plat::GetWindowRect(m_hWnd, window) || !plat::GetClientRect(m_hWnd, client)) return;
  int x = window.left, y = window.top;
  ZoomPlacement(k, client.right - client.left, work, x, y);
  SetPosAndClientSize(x, y, 640 * k, 480 * k);
}

void cMainWindow::SavePlacement() {
  cMainWindowServices* services = g_services;
  if (!services || !services->WindowModeSetting() || !g_bGameStarted || plat::IsDisplayMinimised()) return;
  // The frame's corner, where the next start puts the frame again: the client area's would move
  // the window by the frame's size at every start. A maximised window keeps the place and size
  // it came from, which a restore after the next start's maximise gives back.
  int x = 0, y = 0, width = 0, height = 0;
  if (!plat::GetDisplayNormalFrame(x, y, width, height)) return;
  services->SaveWindowPlacement(x, y, width, height, plat::IsDisplayMaximised() ? 1 : 0);
}

void cMainWindow::OnClose(HWND hwnd) {
  switch (m_eClose) {
    case CloseState::kClosing:
    case CloseState::kThreadsLeftRunning: return;  // one close at a time
    case CloseState::kStartingUp:
      // Start-up still runs on this thread (this close reached it between two of its items, or
      // through a stage file's loading or the start dialog, which run messages): releasing now
      // would free what it goes on to build. Nothing is shown yet that the close could lose, so it
      // is decided without a question: the stop ends start-up before its next item, and the run
      // ends through start-up's failure path.
      g_bCloseDecided = 1;
      m_eClose = CloseState::kHeld;
      plat::CancelModalDialogs();
      return;
    case CloseState::kHeld: plat::CancelModalDialogs(); return;
    case CloseState::kOpen:
      // Closing from inside a request would end the threads under the waiting sender and the
      // dialog: an open dialog is cancelled, and the close runs once the request is over.
      if (m_nRequestDepth > 0) {
        m_eClose = CloseState::kHeld;
        plat::CancelModalDialogs();
        return;
      }
      break;
  }
  cMainWindowServices* services = g_services;
  // A raised stop is a close already decided (a signal's): it asks nothing.
  if (!g_bCloseDecided &&
      AskBeforeClose(g_bDirectStart, g_bTestPlay, g_bWindowMode, !services || services->IsTitleScene())) {
    SuspendAllThreads();
    const bool yes = ConfirmQuit(hwnd, services->EnglishSetting());
    ResumeAllThreads();
    if (!yes || m_eClose != CloseState::kOpen) return;
  }
  // The close is decided: the stop ends every wait at once, and the threads are ended from here,
  // not left to the game thread's next frame, which an inactive or minimised window never runs.
  g_bCloseDecided = 1;
  m_eClose = CloseState::kClosing;
  SavePlacement();
  DebugLogPrintf("%s", "WM_CLOSE 成功！"_sj);
  if (services) services->StopMusic();
  CloseRequests();
  const bool ended = EndWorkerThreads();
  plat::DestroyWindow(hwnd);
  if (!ended) m_eClose = CloseState::kThreadsLeftRunning;
}

void cMainWindow::ServeStartUp() {
  if (m_dwStartUpThread != plat::GetCurrentThreadId()) return;
  plat::MSG msg;
  while (plat::PeekMessage(msg)) {
    // No close destroys the window during start-up; a quit from elsewhere stays the main loop's.
    if (msg.message == WM_QUIT) {
      plat::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    plat::DispatchMessage(msg);
  }
}

int cMainWindow::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const int handled = cWindow::OnMessage(hwnd, msg, wParam, lParam);
  if (!m_bCreated) {
    m_bCreated = true;
    OpenRequests();
    OnCreate();
  }
  return handled;
}

LRESULT cMainWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  OnMessage(hwnd, msg, wParam, lParam);
  cMainWindowServices* services = g_services;
  if (!m_bZoomChecked && g_bWindowMode && services && services->IsDirect3D()) {
    m_bZoomChecked = true;
    RECT work;
    if (plat::GetWorkArea(work)) m_nZoomItems = ZoomChoices(work);
  }
  switch (msg) {
    case WM_CREATE: m_bInitialized = 1; return 0;
    case WM_DESTROY:
      DebugLogPrintf("WM_DESTROY");
      // The object is ready for a window of its own again.
      m_bCreated = m_bZoomChecked = false;
      m_nZoomItems = m_nRequestDepth = 0;
      m_eClose = CloseState::kOpen;
      m_hWnd = nullptr;
      g_hWnd = nullptr;
      plat::CloseDisplay();
      if (g_bTestPlay) NotifyEditorEnd(1);
      plat::PostQuitMessage(0);
      return 0;
    case WM_MOVE:  // the primary surface is the client area itself: rcScreen stays at its origin
    case WM_SIZE:
    case WM_COMMAND: return 0;
    case WM_CLOSE:
      if (wParam == plat::kCloseDecided) CloseWithoutAsking();
      OnClose(hwnd);
      return 0;
    case WM_ACTIVATEAPP:
      if (!g_bAppActive && wParam && !g_bWindowMode && services && services->IsDirect3D()) g_bRestoreAsked = true;
      g_bAppActive = static_cast<int>(wParam);
      return 0;
    case WM_KEYDOWN:
      // Only a fresh press: Escape held on from the quit question it answered would ask again.
      if (wParam == VK_ESCAPE && !(lParam & kKeyWasDown)) plat::PostMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSKEYDOWN:
      // The desktop gives the window no menu of ours: Alt+1 to Alt+5 are the zoom items.
      if (wParam >= '1' && wParam <= '0' + kMaxZoom) return WndProc(hwnd, WM_SYSCOMMAND, wParam - '0', 0);
      return plat::DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SYSCOMMAND:
      if (wParam >= 1 && wParam <= kMaxZoom) {
        Zoom(static_cast<int>(wParam));
        return 0;
      }
      return plat::DefWindowProc(hwnd, msg, wParam, lParam);
    case WMU_NAMEDIALOG: OnNameRequest(); return 0;
    case WMU_OPENSTAGE:
    case WMU_OPENREPLAY:
    case WMU_SAVEREPLAY: OnFileRequest(msg, wParam); return 0;
  }
  return plat::DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return g_MainWindow.WndProc(hwnd, msg, wParam, lParam);
}
