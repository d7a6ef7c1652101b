// A main window that counts the WM_CLOSE it is sent: what closes the program, seen from a test.
#pragma once

#include <atomic>

#include "platform/window/Message.h"
#include "shell/Globals.h"

class ClosingWindow {
 public:
  ClosingWindow() {
    s_nCloses = 0;
    g_hWnd = plat::CreateWindow(CountCloses);
  }
  ~ClosingWindow() {
    plat::DestroyWindow(g_hWnd);
    g_hWnd = nullptr;
  }
  ClosingWindow(const ClosingWindow&) = delete;
  ClosingWindow& operator=(const ClosingWindow&) = delete;

  // Runs what is queued for this thread; the WM_CLOSE count so far.
  int Closes() {
    plat::MSG msg;
    while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
    return s_nCloses;
  }

 private:
  static LRESULT CountCloses(HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) ++s_nCloses;
    return 0;
  }
  inline static std::atomic<int> s_nCloses{0};
};
