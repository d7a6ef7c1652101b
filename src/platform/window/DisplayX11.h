// Inside the platform layer: what the window needs to know of an X11 desktop.
#pragma once

#include <string>

struct SDL_Window;

namespace plat {

// Writes the title again into the properties older desktops and task bars read (on X11 the
// window and icon names, Latin-1 where the title fits it, else compound text, besides their
// UTF-8 forms); nothing on a windowing system that takes the title as it is.
void SetWindowManagerTitle(SDL_Window* window, const std::string& utf8);

// Whether the X server the video driver talks to renders OpenGL on a graphics card (it offers
// direct rendering). False for a server without it (a virtual one), whose OpenGL is drawn in
// software; true when the question cannot be asked, so that the window is still made for OpenGL.
bool X11HasDirectRendering();

}  // namespace plat
