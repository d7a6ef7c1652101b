// The SDL window made and closed on the display thread, and its title and frame settings.
#include "platform/window/Display.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include "platform/Thread.h"
#include "platform/window/DisplayState.h"
#include "platform/window/DisplayX11.h"
#include "platform/window/FrameHandover.h"
#include "platform/window/Message.h"

namespace plat {

namespace {
// Set as the window is made and closed; read by boxes on any thread.
std::atomic<unsigned long> g_systemId{0};
}  // namespace

bool PrepareDisplaySystem() {
  // Signals are the player's own business (they close it through WM_CLOSE).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  HandleX11Errors();
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool OpenDisplay(HWND target, int width, int height) {
  if (g_display.window) return false;
  g_displayError.clear();
  if (!PrepareDisplaySystem()) {
    g_displayError = SDL_GetError();
    return false;
  }
  // When no window system answers, SDL goes on with its off-screen driver: the player would run
  // in a window nobody can see, and its boxes would be drawn against a screen that is not there.
  if (HeadlessDriver() && !IsHeadlessRequested()) {
    g_displayError = "no window system could be reached";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  constexpr Uint32 kFlags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  const bool glWindow = WantsOpenGlWindow();
  SDL_Window* window = glWindow ? SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                                   kFlags | SDL_WINDOW_OPENGL)
                                : nullptr;
  // A display without OpenGL still shows the frames through the window's framebuffer.
  if (!window) window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, kFlags);
  if (!window) {
    g_displayError = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  g_display = DisplayState{};
  g_display.window = window;
  g_display.glWindow = (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0;
  g_display.target = target;
  g_display.thread = GetCurrentThreadId();
  WatchWindowLoss(window);
  g_systemId = X11WindowId(window);
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  {
    std::lock_guard<std::mutex> lock(g_stateMutex);
    g_windowOpen = true;
    g_target = target;
    g_placement = Placement{x, y, width, height};
    g_normal = NormalPlacement{g_placement};
    g_requests = WindowRequests{};
  }
  OpenFrames(g_display.thread);
  StartEventPump();
  // A new window tells its place, as it does on the system: SDL reports only later moves, and the
  // dialogs would otherwise be placed against a window at the desktop's corner.
  PostMessage(target, WM_MOVE, 0, PackSize(x, y));
  return true;
}

void CloseDisplay() {
  if (!g_display.window) return;
  g_systemId = 0;
  StopEventPump();
  CloseFrames();
  {
    std::lock_guard<std::mutex> lock(g_stateMutex);
    g_windowOpen = false;
    g_target = nullptr;
  }
  if (g_display.texture) SDL_DestroyTexture(g_display.texture);
  if (g_display.renderer) SDL_DestroyRenderer(g_display.renderer);
  SDL_DestroyWindow(g_display.window);
  WatchWindowLoss(nullptr);
  g_display = DisplayState{};
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string GetDisplayError() { return g_displayError; }

bool IsDisplayOpen() {
  std::lock_guard<std::mutex> lock(g_stateMutex);
  return g_windowOpen;
}

BehindModal SetDisplayBehindModal(BehindModal behind) { return std::exchange(g_display.behindModal, behind); }

void BringOwnedWindowsForward() { BringTransientsForward(g_display.window); }

SDL_Window* GetDisplayWindow() { return g_display.window; }

unsigned long GetDisplaySystemId() { return g_systemId; }

void SetDisplayTitle(const std::string& utf8) {
  if (!g_display.window) return;
  SDL_SetWindowTitle(g_display.window, utf8.c_str());
  // The windowing library writes the older title properties in the C library's locale, which
  // garbles a Japanese title for every desktop that reads those.
  SetWindowManagerTitle(g_display.window, utf8);
}

void SetDisplayResizable(bool on) {
  if (g_display.window) SDL_SetWindowResizable(g_display.window, on ? SDL_TRUE : SDL_FALSE);
}

void SetDisplayLeastSize(int width, int height) {
  DisplayState& d = g_display;
  d.leastW = std::max(width, 1);
  d.leastH = std::max(height, 1);
  if (d.window) SDL_SetWindowMinimumSize(d.window, d.leastW, d.leastH);
}

}  // namespace plat
