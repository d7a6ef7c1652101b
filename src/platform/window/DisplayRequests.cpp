// Window changes asked for from any thread, carried out on the display thread: full screen, cursor, vsync, window state.
#include <SDL.h>

#include <mutex>
#include <utility>

#include "platform/Thread.h"
#include "platform/window/Display.h"
#include "platform/window/DisplayState.h"
#include "platform/window/Message.h"

namespace plat {

void ApplyRequests() {
  WindowRequests r;
  Placement place;
  {
    std::lock_guard<std::mutex> lock(g_stateMutex);
    r = std::exchange(g_requests, WindowRequests{});
    place = g_placement;
  }
  DisplayState& d = g_display;
  if (!d.window) return;
  if (r.fullScreen >= 0) {
    SDL_SetWindowFullscreen(d.window, r.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    ShowLastFrame();  // the bars change with the output size
  }
  if (r.cursor >= 0) SDL_ShowCursor(r.cursor ? SDL_ENABLE : SDL_DISABLE);
  // Without a screen there is no vertical blank to wait for.
  if (r.vsync >= 0) d.vsyncWanted = r.vsync != 0;
  if (r.vsync >= 0 && d.renderer && !HeadlessDriver())
    d.vsync = SDL_RenderSetVSync(d.renderer, r.vsync) == 0 && r.vsync != 0;
  if (r.place) {
    // A maximised window keeps the desktop's size whatever it is asked: it is given its normal
    // state first, as a zoom from a maximised window wants.
    if (IsDisplayMaximised()) {
      SDL_RestoreWindow(d.window);
      d.maximised = false;
    }
    SDL_SetWindowPosition(d.window, place.x, place.y);
    SDL_SetWindowSize(d.window, place.w, place.h);
  }
  switch (r.state) {
    case kMinimise:
      SDL_MinimizeWindow(d.window);
      d.minimised = true;
      break;
    case kMaximise:
      // Start-up maximises the window it has just shown, before the pump has read where the
      // desktop put it: the place the window leaves is taken from what SDL already knows.
      SDL_GetWindowPosition(d.window, &place.x, &place.y);
      SDL_GetWindowSize(d.window, &place.w, &place.h);
      KeepPosition(place.x, place.y);
      KeepSize(place.w, place.h);
      KeepNormalPlace();
      SDL_MaximizeWindow(d.window);
      SDL_ShowWindow(d.window);
      d.Maximised();
      break;
    case kRestore:
      SDL_RestoreWindow(d.window);
      SDL_ShowWindow(d.window);
      d.Restored();
      break;
  }
}

// Records a window change; the display thread applies it now or at its next pump.
void Request(const std::function<void(WindowRequests&)>& change) {
  DWORD displayThread;
  {
    std::lock_guard<std::mutex> lock(g_stateMutex);
    if (!g_windowOpen) return;
    change(g_requests);
    displayThread = g_display.thread;
  }
  if (displayThread == GetCurrentThreadId()) {
    ApplyRequests();
  } else {
    WakeThread(displayThread);
  }
}

void SetDisplayFullScreen(bool on) {
  Request([on](WindowRequests& r) { r.fullScreen = on; });
}

void SetDisplayVSync(bool on) {
  Request([on](WindowRequests& r) { r.vsync = on ? 1 : 0; });
}

void SetDisplayCursorVisible(bool show) {
  Request([show](WindowRequests& r) { r.cursor = show; });
}

void MinimiseDisplay() {
  Request([](WindowRequests& r) { r.state = kMinimise; });
}

void MaximiseDisplay() {
  Request([](WindowRequests& r) { r.state = kMaximise; });
}

void RestoreDisplay() {
  Request([](WindowRequests& r) { r.state = kRestore; });
}

bool IsDisplayFullScreen() {
  return g_display.window &&
         (SDL_GetWindowFlags(g_display.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool IsDisplayMinimised() {
  // A window another program destroyed was unmapped as it went, which the driver reads as a
  // minimise: the user minimised nothing, and the place it had is still known.
  return g_display.window && (g_display.minimised ||
                              (!g_display.lost && (SDL_GetWindowFlags(g_display.window) & SDL_WINDOW_MINIMIZED) != 0));
}

bool IsDisplayMaximised() { return g_display.maximised && !IsDisplayMinimised(); }

}  // namespace plat
