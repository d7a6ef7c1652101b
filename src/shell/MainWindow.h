// The main window object, its procedure, the program's own window messages and the editor link.
#pragma once

#include <functional>

#include "platform/Types.h"
#include "shell/Window.h"

// The program's own messages to the main window.
constexpr UINT WMU_NAMEDIALOG = WM_USER + 1;
constexpr UINT WMU_OPENSTAGE = WM_USER + 2;
constexpr UINT WMU_OPENREPLAY = WM_USER + 3;
constexpr UINT WMU_SAVEREPLAY = WM_USER + 4;
constexpr UINT WMU_PLAYSE = WM_USER + 5;
constexpr UINT WMU_PLAYBGM = WM_USER + 6;
constexpr UINT WMU_RESTORE = WM_USER + 100;
constexpr UINT WMU_HOOKKEY = WM_USER + 1000;

class cMainWindow : public cWindow {
 public:
  // Creates the window (a message target on this thread) and its 640 x 480 display, centred on
  // the desktop and hidden until start-up shows it. False when either cannot be made.
  bool Create();
  LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

  // The editor notices of a test play (dwData 1 / integer 1 at start; dwData 0 at the end).
  void NotifyEditorStart();
  void NotifyEditorEnd(int value);
};

extern cMainWindow g_MainWindow;

// The procedure of the window: hands every message to g_MainWindow.
LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Where the editor notices go; there is no editor window on this system, so by default they
// are written to the run log. Tests replace it.
using EditorSink = std::function<void(DWORD dwData, int value)>;
void SetEditorSink(EditorSink sink);
