// The X11 desktop's side of the window: its title properties, the windows over it, whether it
// renders on a card, and its loss.
#include "platform/window/DisplayX11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace plat {

namespace {

// The watched window's id, kept after its watch when it was lost, and its connection while watched.
std::atomic<::Window> g_watchedWindow{0};
std::atomic<::Display*> g_watchedDisplay{nullptr};
std::atomic<bool> g_windowLost{false};
XErrorHandler g_previousHandler = nullptr;
// A connection of the program's own whose errors are expected and dropped, while it is open.
std::atomic<::Display*> g_quietDisplay{nullptr};

int OnXError(::Display* display, XErrorEvent* error) {
  // Any connection may tell it: the video driver wakes its event wait through one of its own.
  const ::Window window = g_watchedWindow;
  if (window && error->resourceid == window && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    g_windowLost = true;
    return 0;
  }
  if (g_windowLost && display == g_watchedDisplay.load()) return 0;
  if (::Display* quiet = g_quietDisplay.load(); quiet && display == quiet) return 0;
  return g_previousHandler ? g_previousHandler(display, error) : 0;
}

// The X11 side of an SDL window (its connection and window); false without one.
bool X11Of(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// The windows a property of `window` lists (a list of window ids or atoms).
std::vector<unsigned long> ListProperty(::Display* display, ::Window window, const char* name, Atom type) {
  std::vector<unsigned long> items;
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 65536, False, type, &actual, &format,
                         &count, &after, &data) == Success &&
      actual == type && format == 32 && data) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

// The top-level windows: the window manager's clients (under it each sits in a frame of its
// own), and the root's children, which are the windows themselves without one.
std::vector<unsigned long> TopLevelWindows(::Display* display, ::Window root) {
  std::vector<unsigned long> windows = ListProperty(display, root, "_NET_CLIENT_LIST", XA_WINDOW);
  ::Window rootOut = None, parent = None;
  ::Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, root, &rootOut, &parent, &children, &count) && children)
    windows.insert(windows.end(), children, children + count);
  if (children) XFree(children);
  return windows;
}

// Activates `window` as a pager would for the user, which a window manager that keeps programs
// from taking the focus still obeys; without a window manager it is raised and focused directly.
void Activate(::Display* display, ::Window root, ::Window window, ::Window owner) {
  const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  const std::vector<unsigned long> supported = ListProperty(display, root, "_NET_SUPPORTED", XA_ATOM);
  if (std::find(supported.begin(), supported.end(), active) == supported.end()) {
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    return;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = active;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // a pager's request: the user's own
  event.xclient.data.l[1] = CurrentTime;
  event.xclient.data.l[2] = static_cast<long>(owner);
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

unsigned long X11WindowId(SDL_Window* window) {
  SDL_SysWMinfo info;
  return X11Of(window, info) ? info.info.x11.window : 0;
}

void BringTransientsForward(SDL_Window* window) {
  const ::Window owner = X11WindowId(window);
  if (owner == 0) return;
  // On a connection of its own: a box may vanish between its listing and its activation, and the
  // errors that follow must not reach the video driver's connection, which would end the program.
  ::Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  g_quietDisplay = display;
  const ::Window root = DefaultRootWindow(display);
  for (const unsigned long window : TopLevelWindows(display, root)) {
    ::Window over = None;
    if (window != owner && XGetTransientForHint(display, window, &over) && over == owner)
      Activate(display, root, window, owner);
  }
  XSync(display, False);
  g_quietDisplay = nullptr;
  XCloseDisplay(display);
}

void SetWindowManagerTitle(SDL_Window* window, const std::string& utf8) {
  SDL_SysWMinfo info;
  if (!X11Of(window, info)) return;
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
  if (!X11Of(window, info)) return;
  g_watchedWindow = info.info.x11.window;
  g_watchedDisplay = info.info.x11.display;
}

bool IsWindowLost() { return g_windowLost; }

}  // namespace plat
