// The X11 desktop's side of the window: its title properties and whether it renders on a card.
#include "platform/window/DisplayX11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

bool X11HasDirectRendering() {
  // Asked on a connection of its own before the window exists: the window is made once, for the
  // renderer the answer chooses.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return true;
  int opcode = 0, event = 0, error = 0;
  const bool direct = XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
                      XQueryExtension(display, "DRI2", &opcode, &event, &error);
  XCloseDisplay(display);
  return direct;
}

}  // namespace plat
