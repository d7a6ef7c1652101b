// The SDL window: event pump on the display thread, frame upload and scaled presentation.
#include "platform/window/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/Thread.h"
#include "platform/input/VirtualKey.h"
#include "platform/window/DisplayX11.h"
#include "platform/window/FrameHandover.h"
#include "platform/window/Message.h"
#include "platform/window/ScreenFit.h"

namespace plat {

namespace {

struct DisplayState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureW = 0, textureH = 0;
  // The texture holds the frame TakeFrame last gave: a repaint draws it without an upload.
  bool textureCurrent = false;
  HWND target = nullptr;
  DWORD thread = 0;
  // Minimised and maximised on request until restored: the dummy driver never reports either.
  bool minimised = false;
  bool maximised = false;
  // A minimised window comes back as it was (maximised or not); a shown one gets its normal size.
  void Restored() {
    if (minimised)
      minimised = false;
    else
      maximised = false;
  }
  void Maximised() {
    minimised = false;
    maximised = true;
  }
  // PlaceDisplayFrame moved the window onto a screen, before its frame was known.
  bool broughtOnScreen = false;
  // A modal window of the system is open over this one.
  bool behindModal = false;
  // Frames are presented on the display's vertical blank.
  bool vsync = false;
  // The window was made for OpenGL; the renderer has been tried; vsync is what was last asked for.
  bool glWindow = false;
  bool rendererTried = false;
  bool vsyncWanted = false;
};

// Touched only on the display thread (open, close and the pump).
DisplayState g_display;
std::string g_displayError;

// The client area in screen coordinates, as last set or reported: some drivers (the dummy one)
// never report a move or size back.
struct Placement {
  int x = 0, y = 0, w = 0, h = 0;
};

// Guards what other threads may ask for or about: whether the window is open, its handle,
// placement and the window changes requested.
std::mutex g_stateMutex;
bool g_windowOpen = false;
HWND g_target = nullptr;
Placement g_placement;
// The client area while the window was last neither maximised, minimised nor full screen, with
// the widths of the frame then around it (a maximised frame may lose its sides): where a restore
// brings the window back, and the place the next start gives it.
struct NormalPlacement {
  Placement client;
  int left = 0, top = 0;
};
NormalPlacement g_normal;

std::mutex g_listenerMutex;
std::vector<std::pair<int, EventListener>> g_listeners;
int g_nextListener = 1;

// Whether the renderer's graphics driver draws on the processor (a virtual display, a machine
// without a graphics card's driver): a GL rasteriser in software.
bool RendersInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  return name &&
         (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software Rasterizer"));
}

bool HeadlessDriver();

// The render driver of that name, for SDL_CreateRenderer; -1 when SDL has none.
int RenderDriverIndex(const char* name) {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

// Whether the window is made for OpenGL. Asked before the window exists: SDL makes a window again
// for a renderer it was not made for, and the user would see it vanish and come back, losing what
// was typed or clicked at it meanwhile. A renderer the user names decides; an X server without
// direct rendering draws OpenGL in software, where the window's own framebuffer is cheaper.
bool WantsOpenGlWindow() {
  if (HeadlessDriver()) return false;
  if (const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return std::strncmp(named, "opengl", 6) == 0;
  const char* driver = SDL_GetCurrentVideoDriver();
  return !(driver && std::strcmp(driver, "x11") == 0 && !X11HasDirectRendering());
}

// The window's renderer, on the window made for it. Over a driver that renders in software every
// frame would be uploaded into a texture, drawn by the rasteriser's threads and read back for the
// display; the window's own framebuffer shows it with plain copies instead, and needs no other
// window. A renderer the user names is kept.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool glWindow) {
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return SDL_CreateRenderer(window, -1, 0);
  if (const int gl = glWindow ? RenderDriverIndex("opengl") : -1; gl >= 0) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, gl, 0)) {
      if (!RendersInSoftware(renderer)) return renderer;
      SDL_DestroyRenderer(renderer);
    }
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The window's renderer, made before the window is first shown (or when a frame is first drawn
// into a window never shown). Null when none can be made: frames are then only kept, and
// GetDisplayError says why.
SDL_Renderer* Renderer() {
  DisplayState& d = g_display;
  if (d.renderer || d.rendererTried || !d.window) return d.renderer;
  d.rendererTried = true;
  d.renderer = CreateRenderer(d.window, d.glWindow);
  if (!d.renderer)
    g_displayError = SDL_GetError();
  else if (d.vsyncWanted && !HeadlessDriver())
    d.vsync = SDL_RenderSetVSync(d.renderer, 1) == 0;
  return d.renderer;
}

bool HeadlessDriver() { return IsHeadlessDriverName(SDL_GetCurrentVideoDriver()); }

LPARAM PackSize(int w, int h) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(h & 0xFFFF) << 16) | static_cast<std::uint32_t>(w & 0xFFFF));
}

// Draws the latest frame handed over, letterboxed, without presenting; false when there is none.
// The renderer scales it with nearest-neighbour sampling, so a zoomed window shows each pixel of
// the frame as a block.
bool DrawLastFrame() {
  DisplayState& d = g_display;
  if (!Renderer()) return false;
  bool fresh = false;
  const HandoverFrame frame = TakeFrame(fresh);
  if (!frame.pixels) return false;
  if (!d.texture || d.textureW != frame.width || d.textureH != frame.height) {
    if (d.texture) SDL_DestroyTexture(d.texture);
    // The texture's format ignores the top byte, so 32-bit frames need no masking on the way.
    d.texture =
        SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    d.textureW = frame.width;
    d.textureH = frame.height;
    d.textureCurrent = false;
    if (d.texture) SDL_SetTextureScaleMode(d.texture, SDL_ScaleModeNearest);
  }
  if (!d.texture) return false;
  if (fresh || !d.textureCurrent)
    d.textureCurrent = SDL_UpdateTexture(d.texture, nullptr, frame.pixels, frame.width * 4) == 0;
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(d.renderer, &outW, &outH) != 0) return false;
  const DisplayRect r = LetterboxRect(outW, outH, frame.width, frame.height);
  const SDL_Rect dst{r.x, r.y, r.w, r.h};
  // Bars beside or above the frame are black; a frame that fills the window leaves nothing to clear.
  if (r.x > 0 || r.y > 0 || r.w < outW || r.h < outH) {
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
  }
  SDL_RenderCopy(d.renderer, d.texture, nullptr, &dst);
  return true;
}

bool ShowLastFrame() {
  // Some drivers hold a synchronised present of a window nobody sees until it is shown again,
  // which would stop the pump.
  if (g_display.vsync && (SDL_GetWindowFlags(g_display.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)))
    return false;
  if (!DrawLastFrame()) return false;
  SDL_RenderPresent(g_display.renderer);
  return true;
}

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

// The window's place is its normal one while it has it: a maximised window's is not, so that the
// place it came from is still known.
void KeepNormalPlace() {
  if (!HasNormalPlace()) return;
  int left = 0, top = 0;
  FrameBorders(left, top);
  std::lock_guard<std::mutex> lock(g_stateMutex);
  g_normal = NormalPlacement{g_placement, left, top};
}

// Window changes asked for from any thread; -1 leaves a setting alone.
enum : int { kRestore = 0, kMinimise = 1, kMaximise = 2 };
struct WindowRequests {
  int fullScreen = -1;
  int cursor = -1;
  int state = -1;      // kRestore, kMinimise or kMaximise: the later request wins
  bool place = false;  // move and size the window to g_placement
  int vsync = -1;
};
WindowRequests g_requests;  // guarded by g_stateMutex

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

void Translate(const SDL_Event& e) {
  HWND target = g_display.target;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: PostMessage(target, WM_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: PostMessage(target, WM_ACTIVATEAPP, 1, 0); break;
        case SDL_WINDOWEVENT_RESTORED: g_display.Restored(); break;
        case SDL_WINDOWEVENT_MAXIMIZED: g_display.Maximised(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: PostMessage(target, WM_ACTIVATEAPP, 0, 0); break;
        case SDL_WINDOWEVENT_SHOWN:
          // Without a window manager nobody gives the window focus: a headless run is active.
          if (HeadlessDriver()) PostMessage(target, WM_ACTIVATEAPP, 1, 0);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // The window shows its latest frame again at once, however busy the program is.
          ShowLastFrame();
          break;
        case SDL_WINDOWEVENT_MOVED:
          KeepPosition(e.window.data1, e.window.data2);
          KeepNormalPlace();
          PostMessage(target, WM_MOVE, 0, PackSize(e.window.data1, e.window.data2));
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          KeepSize(e.window.data1, e.window.data2);
          KeepNormalPlace();
          ShowLastFrame();
          PostMessage(target, WM_SIZE, 0, PackSize(e.window.data1, e.window.data2));
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int vk = VirtualKeyFromScancode(e.key.keysym.scancode);
      if (!vk) break;
      bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      bool down = e.type == SDL_KEYDOWN;
      UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
      // lParam as the key messages carry it: repeat count 1, bit 30 previous state, bit 31 up.
      std::uint32_t bits = 1u | (e.key.repeat || !down ? 1u << 30 : 0u) | (down ? 0u : 1u << 31);
      PostMessage(target, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<std::int32_t>(bits)));
      break;
    }
  }
}

// Behind a modal window the display only repaints: like a disabled owner window it gives the
// program no input or activation of its own. Its close box is the one exception: the user who
// clicks it wants the player closed, and a close box that did nothing would leave them no way
// out but the modal window.
void RepaintBehindModal(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return;
  if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ShowLastFrame();
  if (e.window.event == SDL_WINDOWEVENT_CLOSE) PostMessage(g_display.target, WM_CLOSE, 0, 0);
}

void Pump() {
  ApplyRequests();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    std::vector<EventListener> listeners;
    {
      std::lock_guard<std::mutex> lock(g_listenerMutex);
      for (auto& l : g_listeners) listeners.push_back(l.second);
    }
    for (auto& l : listeners) l(e);
    if (g_display.behindModal)
      RepaintBehindModal(e);
    else
      Translate(e);
  }
  if (IsFrameWaiting()) ShowLastFrame();
}

// The event that ends the display thread's wait for events from another thread.
Uint32 g_wakeEvent = static_cast<Uint32>(-1);
// The longest the display thread sleeps without a reason: a safety net, not a pace.
constexpr int kLongestDisplayWaitMs = 250;

bool WaitForDisplayEvents() {
  // With a joystick SDL looks for events every millisecond instead of sleeping, which costs more
  // than the queue's own short waits.
  if (g_wakeEvent == static_cast<Uint32>(-1) || SDL_NumJoysticks() > 0) return false;
  SDL_WaitEventTimeout(nullptr, kLongestDisplayWaitMs);
  return true;
}

void WakeDisplayWait() {
  SDL_Event e{};
  e.type = g_wakeEvent;
  SDL_PushEvent(&e);
}

}  // namespace

bool PrepareDisplaySystem() {
  // Signals are the player's own business (they close it through WM_CLOSE).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
  // Without a display to see (SDL's dummy and off-screen drivers) there is no input or window
  // event to look for: the thread sleeps until a message or a frame wakes it.
  if (g_wakeEvent == static_cast<Uint32>(-1)) g_wakeEvent = SDL_RegisterEvents(1);
  SetEventPump(g_display.thread, Pump,
               HeadlessDriver() ? DisplayWait{} : DisplayWait{WaitForDisplayEvents, WakeDisplayWait});
  // A new window tells its place, as it does on the system: SDL reports only later moves, and the
  // dialogs would otherwise be placed against a window at the desktop's corner.
  PostMessage(target, WM_MOVE, 0, PackSize(x, y));
  return true;
}

bool IsHeadlessDriverName(const char* name) {
  return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "offscreen") == 0);
}

bool IsHeadlessRequested() { return IsHeadlessDriverName(std::getenv("SDL_VIDEODRIVER")); }

void CloseDisplay() {
  if (!g_display.window) return;
  SetEventPump(0, nullptr);
  CloseFrames();
  {
    std::lock_guard<std::mutex> lock(g_stateMutex);
    g_windowOpen = false;
    g_target = nullptr;
  }
  if (g_display.texture) SDL_DestroyTexture(g_display.texture);
  if (g_display.renderer) SDL_DestroyRenderer(g_display.renderer);
  SDL_DestroyWindow(g_display.window);
  g_display = DisplayState{};
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string GetDisplayError() { return g_displayError; }

bool IsDisplayOpen() {
  std::lock_guard<std::mutex> lock(g_stateMutex);
  return g_windowOpen;
}

namespace {
// A window brought back onto the screen was placed before the frame the desktop draws around it
// was known: now that it is, the whole frame is moved inside the screen, where it fits.
void FitFrameOnScreen() {
  const DisplayState& d = g_display;
  int top = 0, left = 0, bottom = 0, right = 0, x = 0, y = 0, w = 0, h = 0;
  SDL_Rect screen;
  if (SDL_GetWindowBordersSize(d.window, &top, &left, &bottom, &right) != 0 ||
      SDL_GetDisplayUsableBounds(0, &screen) != 0)
    return;
  SDL_GetWindowPosition(d.window, &x, &y);
  SDL_GetWindowSize(d.window, &w, &h);
  const DisplayRect frame{x - left, y - top, w + left + right, h + top + bottom};
  const DisplayRect fitted = MoveInside(frame, DisplayRect{screen.x, screen.y, screen.w, screen.h});
  if (fitted == frame) return;
  SetDisplayRect(fitted.x + left, fitted.y + top, w, h);
  PostMessage(d.target, WM_MOVE, 0, PackSize(fitted.x + left, fitted.y + top));
}

// How long a window just shown waits for the desktop to expose it.
constexpr Uint32 kFirstExposeWaitMs = 250;

bool Exposed() {
  SDL_PumpEvents();
  SDL_Event events[64];
  const int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i)
    if (events[i].window.event == SDL_WINDOWEVENT_EXPOSED) return true;
  return false;
}

// Draws the latest frame handed over, or black before the first: a window is never shown empty.
// False without a renderer.
bool DrawShown() {
  DisplayState& d = g_display;
  if (!d.renderer) return false;
  if (DrawLastFrame()) return true;
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  return true;
}

void PresentShown() {
  if (DrawShown()) SDL_RenderPresent(g_display.renderer);
}
}  // namespace

void ShowDisplay() {
  DisplayState& d = g_display;
  if (!d.window || (SDL_GetWindowFlags(d.window) & SDL_WINDOW_SHOWN)) return;
  // The renderer is made and the picture drawn (its texture made and filled, the drawing done)
  // while the window is still hidden: once shown, it is only presented.
  Renderer();
  if (DrawShown()) SDL_RenderFlush(d.renderer);
  SDL_ShowWindow(d.window);
  PresentShown();
  // A desktop that frames the window maps it after SDL's show has returned, and start-up goes on
  // without looking at the window's events: the picture is drawn again as the window is first
  // exposed, which the pump would otherwise do only once start-up is over.
  if (HeadlessDriver()) return;
  for (const Uint32 until = SDL_GetTicks() + kFirstExposeWaitMs; !SDL_TICKS_PASSED(SDL_GetTicks(), until); SDL_Delay(1))
    if (Exposed()) {
      PresentShown();
      break;
    }
  if (d.broughtOnScreen) FitFrameOnScreen();
}

bool SetDisplayBehindModal(bool behind) { return std::exchange(g_display.behindModal, behind); }

SDL_Window* GetDisplayWindow() { return g_display.window; }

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

namespace {
// The desktop display mode, starting the video subsystem for the question when it is not running.
bool DesktopMode(SDL_DisplayMode& mode) {
  bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0;
  if (!started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}
}  // namespace

bool GetDesktopSize(int& width, int& height) {
  width = height = 0;
  SDL_DisplayMode mode;
  if (!DesktopMode(mode)) return false;
  width = mode.w;
  height = mode.h;
  return true;
}

int GetDesktopRefreshRate() {
  SDL_DisplayMode mode;
  return DesktopMode(mode) ? mode.refresh_rate : 0;
}

void GetVideoDriver(std::string& name, int& version) {
  const char* driver = SDL_GetCurrentVideoDriver();
  name = driver ? driver : "";
  SDL_version v;
  SDL_GetVersion(&v);
  version = v.major * 10000 + v.minor * 100 + v.patch;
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
  return g_display.window &&
         (g_display.minimised || (SDL_GetWindowFlags(g_display.window) & SDL_WINDOW_MINIMIZED) != 0);
}

bool IsDisplayMaximised() { return g_display.maximised && !IsDisplayMinimised(); }

bool RepaintDisplay() { return ShowLastFrame(); }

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
  DisplayState& d = g_display;
  if (!d.window || width <= 0 || height <= 0) return false;
  std::vector<DisplayRect> screens;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i)
    if (SDL_Rect r; SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      screens.push_back({r.x, r.y, r.w, r.h});
  // Whatever the values, the sums below are of a place and a size the screens hold.
  const DisplayRect kept = KeepOnScreen(DisplayRect{x, y, width, height}, screens);
  d.broughtOnScreen = kept.x != x || kept.y != y;
  // A window not shown yet has no frame: the desktop puts the frame of a window it maps where the
  // window was asked to be. A shown one is placed by its client area, inside the frame.
  int left = 0, top = 0;
  FrameBorders(left, top);
  if (!SetDisplayRect(kept.x + left, kept.y + top, kept.w, kept.h)) return false;
  // The window library follows the window's place through its moves, as it does for the user's.
  PostMessage(d.target, WM_MOVE, 0, PackSize(kept.x + left, kept.y + top));
  return true;
}

bool ReadDisplayPixels(std::vector<std::uint32_t>& pixels, int& width, int& height) {
  pixels.clear();
  width = height = 0;
  if (!DrawLastFrame()) return false;
  if (SDL_GetRendererOutputSize(g_display.renderer, &width, &height) != 0 || width <= 0 || height <= 0) return false;
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (SDL_RenderReadPixels(g_display.renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) != 0) {
    pixels.clear();
    return false;
  }
  for (std::uint32_t& p : pixels) p &= 0xFFFFFFu;
  return true;
}

int AddEventListener(EventListener listener) {
  std::lock_guard<std::mutex> lock(g_listenerMutex);
  int id = g_nextListener++;
  g_listeners.emplace_back(id, std::move(listener));
  return id;
}

void RemoveEventListener(int id) {
  std::lock_guard<std::mutex> lock(g_listenerMutex);
  for (auto it = g_listeners.begin(); it != g_listeners.end(); ++it)
    if (it->first == id) {
      g_listeners.erase(it);
      return;
    }
}

}  // namespace plat
