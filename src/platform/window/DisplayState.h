// Inside the window: the display's state its pieces share, and what each piece offers the others.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/Types.h"
#include "platform/window/Display.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace plat {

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
  // The least client size the program plays in (SetDisplayLeastSize).
  int leastW = 1, leastH = 1;
  // Another program destroyed the window: its close has been asked for.
  bool lost = false;
  // Whether a modal window of the system is open over this one, and what brings it forward.
  BehindModal behindModal;
  // Frames are presented on the display's vertical blank.
  bool vsync = false;
  // The window was made for OpenGL; the renderer has been tried; vsync is what was last asked for.
  bool glWindow = false;
  bool rendererTried = false;
  bool vsyncWanted = false;
};

// Touched only on the display thread (open, close and the pump).
extern DisplayState g_display;
extern std::string g_displayError;

// The client area in screen coordinates, as last set or reported: some drivers (the dummy one)
// never report a move or size back.
struct Placement {
  int x = 0, y = 0, w = 0, h = 0;
};

// Guards what other threads may ask for or about: whether the window is open, its handle,
// placement and the window changes requested.
extern std::mutex g_stateMutex;
extern bool g_windowOpen;
extern HWND g_target;
extern Placement g_placement;
// The client area while the window was last neither maximised, minimised nor full screen, with
// the widths of the frame then around it (a maximised frame may lose its sides): where a restore
// brings the window back, and the place the next start gives it.
struct NormalPlacement {
  Placement client;
  int left = 0, top = 0;
};
extern NormalPlacement g_normal;

// Window changes asked for from any thread; -1 leaves a setting alone.
enum : int { kRestore = 0, kMinimise = 1, kMaximise = 2 };
struct WindowRequests {
  int fullScreen = -1;
  int cursor = -1;
  int state = -1;      // kRestore, kMinimise or kMaximise: the later request wins
  bool place = false;  // move and size the window to g_placement
  int vsync = -1;
};
extern WindowRequests g_requests;  // guarded by g_stateMutex

// The lParam of WM_MOVE and WM_SIZE: x or width in the low word, y or height in the high one.
inline LPARAM PackSize(int w, int h) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(h & 0xFFFF) << 16) | static_cast<std::uint32_t>(w & 0xFFFF));
}

// DisplayRenderer.cpp: whether the window is to be made for OpenGL, and its renderer, made on
// first use (null when none can be made).
bool WantsOpenGlWindow();
SDL_Renderer* Renderer();

// DisplayPresent.cpp: the latest frame handed over drawn without presenting, and drawn and
// presented; false when there is none to show.
bool DrawLastFrame();
bool ShowLastFrame();

// DisplayPlacement.cpp: the place and size the desktop reported, the normal place kept while the
// window has it, and the frame fitted on the screen once the desktop has drawn it.
void KeepPosition(int x, int y);
void KeepSize(int w, int h);
void KeepNormalPlace();
void FitFrameOnScreen();

// DisplayRequests.cpp: a window change recorded for the display thread, and the changes recorded
// carried out there.
void Request(const std::function<void(WindowRequests&)>& change);
void ApplyRequests();

// DisplayEvents.cpp: from opening to closing, the display thread's message waits pump the window's events.
void StartEventPump();
void StopEventPump();

}  // namespace plat
