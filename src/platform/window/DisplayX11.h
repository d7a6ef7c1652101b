// Inside the platform layer: what the window needs to know of an X11 desktop.
#pragma once

#include <string>

struct SDL_Window;

namespace plat {

// Writes the title again into the properties older desktops and task bars read (on X11 the
// window and icon names, Latin-1 where the title fits it, else compound text, besides their
// UTF-8 forms); nothing on a windowing system that takes the title as it is.
void SetWindowManagerTitle(SDL_Window* window, const std::string& utf8);

// The window's X11 id; 0 for none or on another windowing system.
unsigned long X11WindowId(SDL_Window* window);

// Brings the top-level windows transient for `window` (the boxes and dialogs over it) to the front
// with the focus: through the window manager's _NET_ACTIVE_WINDOW where one offers it, else
// raised and focused directly. Nothing for a null window or on another windowing system.
void BringTransientsForward(SDL_Window* window);

// Whether the X server the video driver talks to renders OpenGL on a graphics card (it offers
// direct rendering). False for a server without it (a virtual one), whose OpenGL is drawn in
// software; true when the question cannot be asked, so that the window is still made for OpenGL.
bool X11HasDirectRendering();

// Another program may destroy the window (X11's DestroyWindow, unlike a close box's request):
// the X library's default answer to the errors that follow ends the process in the middle of
// whatever its threads do. HandleX11Errors installs, once and before the video driver starts
// (which keeps the handler it finds, calls it from its own and gives it back as it ends), the
// handler that watches the window WatchWindowLoss names: an error saying it no longer exists
// marks it lost, and the errors of its connection after that are its consequences and are
// dropped; any other error goes to the handler that was there. A null window ends the watch.
// Display thread only.
void HandleX11Errors();
void WatchWindowLoss(SDL_Window* window);
// Whether the watched window was found destroyed. Any thread.
bool IsWindowLost();

}  // namespace plat
