// Where the window is: its client area as set or reported, its normal place and frame, kept on the screens.
#include <SDL.h>

#include <mutex>
#include <vector>

#include "platform/window/Display.h"
#include "platform/window/DisplayState.h"
#include "platform/window/Message.h"
#include "platform/window/ScreenFit.h"

namespace plat {

void KeepPosition(int x, int y) {
  std::lock_guard<std::mutex> lock(g_stateMutex);
  g_placement.x = x;
  g_placement.y = y;
}

void KeepSize(int w, int h) {
  std::lock_guard<std::mutex> lock(g_stateMutex);
  g_placement.w = w;
  g_placement.h = h;
}

namespace {
// Whether the window is at its normal place, by what was asked and what the desktop reported.
bool HasNormalPlace() {
  const DisplayState& d = g_display;
  return d.window && !d.maximised && !d.minimised &&
         !(SDL_GetWindowFlags(d.window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN));
}

// The frame the desktop draws around the shown window: its left and top widths (0 without one).
void FrameBorders(int& left, int& top) {
  left = top = 0;
  const DisplayState& d = g_display;
  if (!d.window || !(SDL_GetWindowFlags(d.window) & SDL_WINDOW_SHOWN)) return;
  int bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(d.window, &top, &left, &bottom, &right) != 0) left = top = 0;
}
}  // namespace

// The window's place is its normal one while it has it: a maximised window's is not, so that the
// place it came from is still known.
void KeepNormalPlace() {
  if (!HasNormalPlace()) return;
  int left = 0, top = 0;
  FrameBorders(left, top);
  std::lock_guard<std::mutex> lock(g_stateMutex);
  g_normal = NormalPlacement{g_placement, left, top};
}

// The window was placed before the frame the desktop draws around it was known, and a place kept
// on the screen by its client can still put the frame's edge past the screen's (a saved place near
// its bottom, a client as large as the screen): now that it is known, the whole frame is fitted in
// the usable area of the screen the window is on, its client made smaller where the frame would
// not fit beside it, though not below the least size. The place fitted is the window's normal one,
// which the end saves and the next start gives the frame again.
void FitFrameOnScreen() {
  const DisplayState& d = g_display;
  if (!HasNormalPlace()) return;
  int top = 0, left = 0, bottom = 0, right = 0, x = 0, y = 0, w = 0, h = 0;
  SDL_Rect screen;
  const int index = SDL_GetWindowDisplayIndex(d.window);
  if (SDL_GetWindowBordersSize(d.window, &top, &left, &bottom, &right) != 0 ||
      SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &screen) != 0)
    return;
  SDL_GetWindowPosition(d.window, &x, &y);
  SDL_GetWindowSize(d.window, &w, &h);
  const DisplayRect frame{x - left, y - top, w + left + right, h + top + bottom};
  const DisplayRect fitted = FitInside(frame, DisplayRect{screen.x, screen.y, screen.w, screen.h},
                                       d.leastW + left + right, d.leastH + top + bottom);
  if (fitted == frame) return;
  const int clientW = fitted.w - left - right, clientH = fitted.h - top - bottom;
  SetDisplayRect(fitted.x + left, fitted.y + top, clientW, clientH);
  KeepNormalPlace();
  PostMessage(d.target, WM_MOVE, 0, PackSize(fitted.x + left, fitted.y + top));
  if (clientW != w || clientH != h) PostMessage(d.target, WM_SIZE, 0, PackSize(clientW, clientH));
}

HWND GetDisplayTarget() {
  std::lock_guard<std::mutex> lock(g_stateMutex);
  return g_target;
}

bool GetDisplayRect(RECT& rect) {
  std::lock_guard<std::mutex> lock(g_stateMutex);
  if (!g_windowOpen) return false;
  const Placement& p = g_placement;
  rect = RECT{p.x, p.y, p.x + p.w, p.y + p.h};
  return true;
}

bool SetDisplayRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  {
    std::lock_guard<std::mutex> lock(g_stateMutex);
    if (!g_windowOpen) return false;
    g_placement = Placement{x, y, width, height};
    g_normal.client = g_placement;
  }
  Request([](WindowRequests& r) { r.place = true; });
  return true;
}

bool GetDisplayNormalFrame(int& x, int& y, int& width, int& height) {
  if (!g_display.window) return false;
  // At its normal place the window is read as it is now: not every driver reports the program's
  // own moves back.
  KeepNormalPlace();
  std::lock_guard<std::mutex> lock(g_stateMutex);
  const NormalPlacement& n = g_normal;
  x = n.client.x - n.left;
  y = n.client.y - n.top;
  width = n.client.w;
  height = n.client.h;
  return true;
}

bool PlaceDisplayFrame(int x, int y, int width, int height) {
  const DisplayState& d = g_display;
  if (!d.window || width <= 0 || height <= 0) return false;
  std::vector<DisplayRect> screens;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i)
    if (SDL_Rect r; SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      screens.push_back({r.x, r.y, r.w, r.h});
  // Whatever the values, the sums below are of a place and a size the screens hold.
  const DisplayRect asked{x, y, width, height};
  const DisplayRect kept = KeepOnScreen(asked, screens, d.leastW, d.leastH);
  // A window not shown yet has no frame: the desktop puts the frame of a window it maps where the
  // window was asked to be. A shown one is placed by its client area, inside the frame.
  int left = 0, top = 0;
  FrameBorders(left, top);
  if (!SetDisplayRect(kept.x + left, kept.y + top, kept.w, kept.h)) return false;
  // The window library follows the window's place through its moves, as it does for the user's.
  PostMessage(d.target, WM_MOVE, 0, PackSize(kept.x + left, kept.y + top));
  return true;
}

}  // namespace plat
