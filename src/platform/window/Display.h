// The one SDL window, owned by the thread that opens it: its events become window messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

struct SDL_Window;

namespace plat {

// Starts the window system's side of SDL ahead of OpenDisplay, which then finds it started. Called
// while the program has a single thread: starting it may start helper programs (a session bus) from
// a copy of the process, which is safe only while no other thread can hold a lock the copy needs.
// Kept until SDL_Quit; false when it could not start (OpenDisplay then says why).
bool PrepareDisplaySystem();

// Opens the window (hidden, centred on the desktop) with a client area of width x height on the
// calling thread, which becomes the display thread: from then on its PeekMessage and WaitMessage
// take the SDL events and post them to `target` as WM_CLOSE, WM_ACTIVATEAPP, WM_MOVE, WM_SIZE,
// WM_KEYDOWN/WM_KEYUP (virtual-key codes) and WM_SYSKEYDOWN/WM_SYSKEYUP (with Alt), show the
// frames handed over (FrameHandover.h) and show the latest again whenever the desktop exposes
// the window. The window is made once, for the renderer it will have (OpenGL on a graphics card,
// else its own framebuffer). False when no window can be made, and when
// no window system answered and only a video driver without a screen was left, unless that
// driver was asked for by name (SDL_VIDEODRIVER).
bool OpenDisplay(HWND target, int width, int height);
void CloseDisplay();
bool IsDisplayOpen();
// Why the last OpenDisplay failed or, after one that succeeded, why its window could not make
// its renderer when it was shown or first drew a frame (frames are then only kept); empty when neither. The
// windowing library's own words, UTF-8.
std::string GetDisplayError();

// True for the names of the video drivers without a screen ("dummy", "offscreen"); false for null.
bool IsHeadlessDriverName(const char* name);
// True when SDL_VIDEODRIVER names one of those: the run has no screen by choice.
bool IsHeadlessRequested();
// Whether the video driver now in use has no screen.
bool HeadlessDriver();

// Display thread only. Shows the window with its picture: the renderer is made first, and the
// window appears showing the latest frame handed over (black before the first), drawn again
// when the desktop first exposes it.
void ShowDisplay();
// The title in every property the desktop reads, whatever the locale.
void SetDisplayTitle(const std::string& utf8);
// Whether the user may resize the window with its frame (the program itself always may). A desktop
// maximises only a window it may resize.
void SetDisplayResizable(bool on);
// The least client area the window takes, whoever sizes it: the user with its frame, a placement
// (PlaceDisplayFrame) or the fit of its frame on the screen; a screen smaller still wins.
void SetDisplayLeastSize(int width, int height);
// While a modal window of the system is open over the display (`on`), the pump keeps the window
// painted and drops its input and activation as a disabled owner window would. A user who then
// clicks the window or its close box is looking for the modal window: with `forward` (a message
// box, which waits for its own answer) a click, the close box or the window's activation calls it
// to bring the box to the front with the focus, and nothing closes; without it (a dialog, which
// the program cancels) the close box reaches the program, which cancels the dialog and closes.
struct BehindModal {
  bool on = false;
  void (*forward)() = nullptr;
};
// Display thread. Returns the former setting, for nested windows.
BehindModal SetDisplayBehindModal(BehindModal behind);
// Display thread: brings the windows the system shows over the display's window (transient for
// it, as every box and dialog is) to the front with the focus, through the window manager when
// there is one. Nothing without such a window or on another windowing system than X11.
void BringOwnedWindowsForward();
// The SDL window, for the system's windows that stay over it; null without one.
SDL_Window* GetDisplayWindow();
// The window system's id of the window (an X11 window id), by which another program's window is
// made to belong to it; 0 without a window or on another windowing system. Any thread.
unsigned long GetDisplaySystemId();
// The desktop's size in pixels; false (and 0 x 0) when it cannot be read.
bool GetDesktopSize(int& width, int& height);
// The desktop's refresh rate in hertz; 0 when the system does not tell.
int GetDesktopRefreshRate();
// The video driver that shows the window ("" before the display is open) and the version of the
// windowing library as major * 10000 + minor * 100 + patch.
void GetVideoDriver(std::string& name, int& version);

// Full screen is SDL's desktop full screen: the display mode never changes, the frame is scaled
// to fit and letterboxed. Callable from any thread: the display thread carries the change out
// at once when it is the caller, otherwise at its next pump. Nothing happens without a window.
void SetDisplayFullScreen(bool on);
void SetDisplayCursorVisible(bool show);
// Presents the frames on the display's vertical blank (on) or at once (off), so that scrolling
// does not tear. Only the display thread waits for it: the frames it is handed are paced by
// whoever draws them. Any thread, carried out as the requests above; headless it does nothing.
void SetDisplayVSync(bool on);
// Minimises the window (a lost device in full screen gives the desktop back).
void MinimiseDisplay();
void MaximiseDisplay();
// Shows a minimised window again as it was before (a restored device takes the display back);
// gives a maximised one its normal size.
void RestoreDisplay();
// The window's state (display thread): false without a window. Minimised and maximised hold
// from the request until the window manager or a restore ends them; a minimised window is not
// maximised.
bool IsDisplayFullScreen();
bool IsDisplayMinimised();
bool IsDisplayMaximised();

// Display thread: shows the latest frame handed over again; false before the first.
bool RepaintDisplay();

// The window OpenDisplay was given (null without one): the window library's geometry of that
// window is the display's. Any thread.
HWND GetDisplayTarget();
// The client area in screen coordinates (the desktop draws the decorations outside it), as last
// set or reported by the window manager. Any thread; false without a window.
bool GetDisplayRect(RECT& rect);
// Moves the window's client area to x, y and gives it width x height pixels; the frames are
// scaled into it. A maximised window is given its normal state first. Any thread, carried out as
// the requests above; false for an empty size or without a window.
bool SetDisplayRect(int x, int y, int width, int height);

// Where the user left the window, as a restore brings it back from maximised: the corner of the
// window's frame as the desktop draws it around the client area (the client area's own corner
// without one) and the client size. Display thread; false without a window.
bool GetDisplayNormalFrame(int& x, int& y, int& width, int& height);
// Puts the window's frame corner at x, y (as GetDisplayNormalFrame reads it) with a client area of
// width x height, both first brought within what the screens hold, no smaller than the least size,
// and kept on a screen (KeepOnScreen, ScreenFit.h); a window so moved or sized, or as large as a
// screen, has its whole frame fitted on its screen once it is shown. Display thread; false for an
// empty size or without a window.
bool PlaceDisplayFrame(int x, int y, int width, int height);

// The pixels the window shows now (display thread; 0x00RRGGBB rows), bars included, for tests.
bool ReadDisplayPixels(std::vector<std::uint32_t>& pixels, int& width, int& height);

}  // namespace plat
