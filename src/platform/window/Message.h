// Window handles, per-thread message queues, posting, cross-thread sending and WM_QUIT.
#pragma once

#include <functional>

#include "platform/Types.h"

namespace plat {

// The wParam of a WM_CLOSE already decided elsewhere (the display's window was destroyed by
// another program): the close asks nothing, as a signal's does.
constexpr WPARAM kCloseDecided = 1;

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// A window here is a message target owned by the thread that creates it; its procedure runs
// only on that thread. The screen itself is the display (platform/window/Display.h).
HWND CreateWindow(WNDPROC proc);
// Sends WM_DESTROY to the procedure, then the handle is no longer valid. Owner thread only.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);

// A thread's queue exists from its first PeekMessage/WaitMessage/SendMessage/CreateWindow.
// Posting to a thread (or window of a thread) without a queue fails.
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Marks the caller's queue as quitting: WM_QUIT is delivered once no posted message is left.
void PostQuitMessage(int exitCode);
// Runs the window procedure on the window's thread and returns its result. A sender on another
// thread blocks until then, serving messages sent to itself meanwhile; 0 when the window or its
// thread goes away first.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs pending sent messages, then takes the next posted message (or WM_QUIT). False when none.
bool PeekMessage(MSG& msg, bool remove = true);
// Blocks until the caller's queue has something to take or run.
void WaitMessage();
// Runs only the pending sent messages of the caller's queue (none when it has no queue).
void ServeSentMessages();
LRESULT DispatchMessage(const MSG& msg);
// Default handling: WM_CLOSE destroys the window, everything else answers 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// How the display's thread sleeps until its display has events (input, the window's), which
// arrive outside the queue: `wait` blocks until the display has one, `wake` is called, or a while
// has passed, and is true when it did; false means it cannot block (its events must be looked at
// every few milliseconds). `wake` ends such a wait from any thread.
struct DisplayWait {
  std::function<bool()> wait;
  std::function<void()> wake;
};

// The display calls this to have `pump` run on its own thread at every peek and during waits.
// A display with events of its own gives its wait: a wait of the thread sleeps there, or where
// it cannot block looks at them every few milliseconds. Without one (a display no one sees), the
// pump runs only when the thread is woken.
void SetEventPump(DWORD threadId, std::function<void()> pump, DisplayWait displayWait = {});
// Runs the display's event pump when the caller is the display's thread, taking no message of
// its queue: true when it did. A modal wait outside the queue keeps the display served with it.
bool PumpDisplayEvents();
// Wakes a thread blocked in WaitMessage so that its event pump runs.
void WakeThread(DWORD threadId);

// Called by a thread as it ends: its queue goes away, waiting senders get 0.
void ReleaseCurrentThreadQueue();

}  // namespace plat
