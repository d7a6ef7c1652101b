// The window's renderer: whether the window is made for OpenGL, and the renderer chosen and made for it.
#include <SDL.h>

#include <cstring>

#include "platform/window/Display.h"
#include "platform/window/DisplayState.h"
#include "platform/window/DisplayX11.h"

namespace plat {

namespace {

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

// The render driver of that name, for SDL_CreateRenderer; -1 when SDL has none.
int RenderDriverIndex(const char* name) {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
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

}  // namespace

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

// The window's renderer, made before the window is first shown (or when a frame is first drawn
// into a window never shown). Null when none can be made, or the window is lost: frames are then only kept, and
// GetDisplayError says why.
SDL_Renderer* Renderer() {
  DisplayState& d = g_display;
  // A window another program destroyed is drawn no more.
  if (IsWindowLost()) return nullptr;
  if (d.renderer || d.rendererTried || !d.window) return d.renderer;
  d.rendererTried = true;
  d.renderer = CreateRenderer(d.window, d.glWindow);
  if (!d.renderer)
    g_displayError = SDL_GetError();
  else if (d.vsyncWanted && !HeadlessDriver())
    d.vsync = SDL_RenderSetVSync(d.renderer, 1) == 0;
  return d.renderer;
}

}  // namespace plat
