// The program-wide flags and handles of the entry, start-up and main window.
#pragma once

#include <atomic>

#include "platform/Types.h"

// The main window; every fatal path posts WM_CLOSE to it. Null before start-up and after close.
extern std::atomic<HWND> g_hWnd;
extern int g_bWindowMode;                 // 1 = the display runs in a window
extern int g_nScreenBpp;                  // 8, 16 or 32
extern int g_bTestPlay;                   // 1 when started by the editor for a test play
extern std::atomic<BYTE> g_bGameStarted;  // set just before the game thread starts
extern std::atomic<int> g_bAppActive;     // wParam of the last WM_ACTIVATEAPP
// 1 when start-up ended because the user chose not to start (the start dialog cancelled), which is
// no failure. Written by start-up, read by the entry once it has returned; main thread only.
extern int g_bStartDeclined;
// 1 once something the game cannot play without failed after start-up had handed over to the game
// thread (the title's pictures, what start-up left for after the first frame): the close that
// follows ends the program with the status of a failed start. Any thread.
extern std::atomic<int> g_bPlayFailed;
// 1 when a start file began the run. Written by start-up and the game thread's stage starts; the
// window's close reads it on the main thread.
extern std::atomic<int> g_bDirectStart;
// The close's stop, one name wherever it is read (the stage's CloseDecided()): raised once a close
// is decided (by a signal at once, by the close box or Escape once confirmed) and not taken back
// while the window lives. The waits inside a command return on it, and their drawing threads end
// on it, whether the window is active or not. It outlives the scene, so the main thread never
// reaches a scene that may be going away.
extern std::atomic<int> g_bCloseDecided;
