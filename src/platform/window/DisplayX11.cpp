// The X11 desktop's side of the window: its title properties, whether it renders on a card, and its loss.
#include "platform/window/DisplayX11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>

namespace plat {

namespace {

// The watched window's id, kept after its watch when it was lost, and its connection while watched.
std::atomic<::Window> g_watchedWindow{0};
std::atomic<::Display*> g_watchedDisplay{nullptr};
std::atomic<bool> g_windowLost{false};
XErrorHandler g_previousHandler = nullptr;

int OnXError(::Display* display, XErrorEvent* error) {
  // Any connection may tell it: the video driver wakes its event wait through one of its own.
  const ::Window window = g_watchedWindow;
  if (window && error->resourceid == window && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    g_windowLost = true;
    return 0;
  }
  if (g_windowLost && display == g_watchedDisplay.load()) return 0;
  return g_previousHandler ? g_previousHandler(display, error) : 0;
}

}  // namespace

void SetWindowManagerTitle(SDL_Window* window, const std::string& utf8) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // The conversion from UTF-8 needs no locale of the C library: the title comes out right in
  // the properties of a program that never set one.
  Xutf8SetWMProperties(info.info.x11.display, info.info.x11.window, utf8.c_str(), utf8.c_str(), nullptr, 0, nullptr,
                       nullptr, nullptr);
  XFlush(info.info.x11.display);
}

bool X11HasDirectRendering() {
  // Asked on a connection of its own before the window exists: the window is made once, for the
  // renderer the answer chooses.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return true;
  int opcode = 0, event = 0, error = 0;
  const bool direct = XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
                      XQueryExtension(display, "DRI2", &opcode, &event, &error);
  XCloseDisplay(display);
  return direct;
}

void HandleX11Errors() {
  // Once a process: the video driver puts its handler above this one as it starts and passes every
  // error on to it, so put above the driver's again each would pass to the other for ever.
  static const bool installed = [] {
    g_previousHandler = XSetErrorHandler(OnXError);
    return true;
  }();
  static_cast<void>(installed);
}

void WatchWindowLoss(SDL_Window* window) {
  if (::Display* watched = g_watchedDisplay.load()) {
    // The errors of the requests already made about a lost window (its own destruction among
    // them) arrive later: they are waited for while the watch still drops them.
    XSync(watched, False);
    g_watchedDisplay = nullptr;
  }
  // A lost window's id stays known: the driver's other connection may still tell of it as it ends.
  if (!g_windowLost || window) g_watchedWindow = 0;
  g_windowLost = false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  g_watchedWindow = info.info.x11.window;
  g_watchedDisplay = info.info.x11.display;
}

bool IsWindowLost() { return g_windowLost; }

}  // namespace plat
