// Window events as the desktop reports them, pushed into SDL's queue for the display to read.
#pragma once

#include <SDL.h>

#include "platform/window/Display.h"

// One SDL window event (SDL_WINDOWEVENT_MAXIMIZED, _MOVED with x and y, _SIZE_CHANGED with width
// and height, ...) for the display's window. A move or a resize is first recorded as the window's
// place or size, as the video driver records it before it queues the event.
inline void PushWindowEvent(int event, int data1, int data2) {
  SDL_Window* window = plat::GetDisplayWindow();
  if (event == SDL_WINDOWEVENT_MOVED) SDL_SetWindowPosition(window, data1, data2);
  if (event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_SetWindowSize(window, data1, data2);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window);
  e.window.event = static_cast<Uint8>(event);
  e.window.data1 = data1;
  e.window.data2 = data2;
  SDL_PushEvent(&e);
}
