// The window's title in the X11 window and icon name properties, encoded as the desktop expects.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/window/DisplayTitle.h"

namespace plat {

void SetWindowManagerTitle(SDL_Window* window, const std::string& utf8) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // The conversion from UTF-8 needs no locale of the C library: the title comes out right in
  // the properties of a program that never set one.
  Xutf8SetWMProperties(info.info.x11.display, info.info.x11.window, utf8.c_str(), utf8.c_str(), nullptr, 0, nullptr,
                       nullptr, nullptr);
  XFlush(info.info.x11.display);
}

}  // namespace plat
