// Sounds as the main window would play them: a window of the test's own stands in for the main window while the log lives.
#pragma once

#include <vector>

#include "platform/Message.h"
#include "shell/Globals.h"
#include "shell/MainWindow.h"

// System sounds as the main window would play them.
class SoundLog {
 public:
  SoundLog() : m_Window(plat::CreateWindow(Proc)), m_Old(g_hWnd.exchange(m_Window)) { Played().clear(); }
  ~SoundLog() {
    g_hWnd = m_Old;
    plat::DestroyWindow(m_Window);
  }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
  static std::vector<int>& Played() {
    static std::vector<int> played;
    return played;
  }
  static int Count(int n) {
    int c = 0;
    for (int p : Played()) c += p == n;
    return c;
  }

 private:
  static LRESULT Proc(HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WMU_PLAYSE) Played().push_back(static_cast<int>(wParam));
    return 0;
  }
  HWND m_Window;
  HWND m_Old;
};
