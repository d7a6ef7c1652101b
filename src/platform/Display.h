// The one SDL window, owned by the thread that opens it: its events become window messages.
#pragma once

#include <string>

#include "platform/Types.h"

namespace plat {

// Opens the window (hidden, centred on the desktop) with a client area of width x height on the
// calling thread, which becomes the display thread: from then on its PeekMessage and WaitMessage
// take the SDL events and post them to `target` as WM_CLOSE, WM_ACTIVATEAPP, WM_PAINT, WM_MOVE,
// WM_SIZE, WM_KEYDOWN/WM_KEYUP (virtual-key codes) and WM_SYSKEYDOWN/WM_SYSKEYUP (with Alt),
// and show the frames handed over with PresentFrame. False when no window can be made.
bool OpenDisplay(HWND target, int width, int height);
void CloseDisplay();
bool IsDisplayOpen();

// Display thread only.
void ShowDisplay();
void SetDisplayTitle(const std::string& utf8);
// The desktop's size in pixels; false (and 0 x 0) when it cannot be read.
bool GetDesktopSize(int& width, int& height);
// The desktop's refresh rate in hertz; 0 when the system does not tell.
int GetDesktopRefreshRate();
// The video driver that shows the window ("" before the display is open) and the version of the
// windowing library as major * 10000 + minor * 100 + patch.
void GetVideoDriver(std::string& name, int& version);

}  // namespace plat
