// Inside the platform layer: the window's title in the desktop's own title properties.
#pragma once

#include <string>

struct SDL_Window;

namespace plat {

// Writes the title again into the properties older desktops and task bars read (on X11 the
// window and icon names, Latin-1 where the title fits it, else compound text, besides their
// UTF-8 forms); nothing on a windowing system that takes the title as it is.
void SetWindowManagerTitle(SDL_Window* window, const std::string& utf8);

}  // namespace plat
