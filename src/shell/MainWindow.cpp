// The main window procedure: activation, close and destroy, and the editor notices.
#include "shell/MainWindow.h"

#include <memory>
#include <mutex>

#include "platform/Display.h"
#include "platform/Message.h"
#include "platform/SjisLiteral.h"
#include "shell/Globals.h"
#include "shell/Report.h"
#include "shell/WorkerThreads.h"

cMainWindow g_MainWindow;

namespace {

constexpr int VK_ESCAPE = 0x1B;

std::mutex g_sinkMutex;
std::shared_ptr<EditorSink> g_sink;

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

void SetEditorSink(EditorSink sink) {
  std::lock_guard<std::mutex> lock(g_sinkMutex);
  g_sink = sink ? std::make_shared<EditorSink>(std::move(sink)) : nullptr;
}

void cMainWindow::NotifyEditorStart() { Notify(1, 1); }
void cMainWindow::NotifyEditorEnd(int value) { Notify(0, value); }

bool cMainWindow::Create() {
  m_hWnd = plat::CreateWindow(::WndProc);
  if (plat::OpenDisplay(m_hWnd, 640, 480)) return true;
  plat::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
  return false;
}

LRESULT cMainWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  m_hWnd = hwnd;
  switch (msg) {
    case WM_DESTROY:
      DebugLogPrintf("WM_DESTROY");
      m_hWnd = nullptr;
      g_hWnd = nullptr;
      plat::CloseDisplay();
      if (g_bTestPlay) NotifyEditorEnd(1);
      plat::PostQuitMessage(0);
      return 0;
    case WM_CLOSE:
      // thPause runs only inside a play scene's waiting command, which then closes again.
      if (plat::ThreadHandle pause = thPause.Handle()) {
        DebugLogPrintf("WM_CLOSE thPause.m_hThread");
        plat::PostThreadMessage(plat::GetThreadId(pause), WM_QUIT, 0, 0);
        return 0;
      }
      DebugLogPrintf("%s", "WM_CLOSE 成功！"_sj);
      thStageLoad.Exit();
      thPause.Exit();
      thRanking.Exit();
      DebugLogPrintf("thPause.Exit()");
      thGame.Exit();
      DebugLogPrintf("thGame.Exit()");
      plat::DestroyWindow(hwnd);
      return 0;
    case WM_ACTIVATEAPP:
      g_bAppActive = static_cast<int>(wParam);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) plat::PostMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_PAINT:
      return 0;
  }
  return plat::DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return g_MainWindow.WndProc(hwnd, msg, wParam, lParam);
}
