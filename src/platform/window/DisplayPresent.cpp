// Presenting: the latest frame handed over drawn scaled into the window, the window first shown with it, read back.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/window/Display.h"
#include "platform/window/DisplayState.h"
#include "platform/window/FrameHandover.h"
#include "platform/window/ScreenFit.h"

namespace plat {

// Draws the latest frame handed over, letterboxed, without presenting; false when there is none.
// The renderer scales it with nearest-neighbour sampling, so a zoomed window shows each pixel of
// the frame as a block.
bool DrawLastFrame() {
  DisplayState& d = g_display;
  if (!Renderer()) return false;
  bool fresh = false;
  const HandoverFrame frame = TakeFrame(fresh);
  if (!frame.pixels) return false;
  if (!d.texture || d.textureW != frame.width || d.textureH != frame.height) {
    if (d.texture) SDL_DestroyTexture(d.texture);
    // The texture's format ignores the top byte, so 32-bit frames need no masking on the way.
    d.texture =
        SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    d.textureW = frame.width;
    d.textureH = frame.height;
    d.textureCurrent = false;
    if (d.texture) SDL_SetTextureScaleMode(d.texture, SDL_ScaleModeNearest);
  }
  if (!d.texture) return false;
  if (fresh || !d.textureCurrent)
    d.textureCurrent = SDL_UpdateTexture(d.texture, nullptr, frame.pixels, frame.width * 4) == 0;
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(d.renderer, &outW, &outH) != 0) return false;
  const DisplayRect r = LetterboxRect(outW, outH, frame.width, frame.height);
  const SDL_Rect dst{r.x, r.y, r.w, r.h};
  // Bars beside or above the frame are black; a frame that fills the window leaves nothing to clear.
  if (r.x > 0 || r.y > 0 || r.w < outW || r.h < outH) {
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
  }
  SDL_RenderCopy(d.renderer, d.texture, nullptr, &dst);
  return true;
}

bool ShowLastFrame() {
  // Some drivers hold a synchronised present of a window nobody sees until it is shown again,
  // which would stop the pump.
  if (g_display.vsync && (SDL_GetWindowFlags(g_display.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)))
    return false;
  if (!DrawLastFrame()) return false;
  SDL_RenderPresent(g_display.renderer);
  return true;
}

namespace {
// How long a window just shown waits for the desktop to expose it.
constexpr Uint32 kFirstExposeWaitMs = 250;

bool Exposed() {
  SDL_PumpEvents();
  SDL_Event events[64];
  const int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i)
    if (events[i].window.event == SDL_WINDOWEVENT_EXPOSED) return true;
  return false;
}

// Draws the latest frame handed over, or black before the first: a window is never shown empty.
// False without a renderer.
bool DrawShown() {
  DisplayState& d = g_display;
  if (!Renderer()) return false;
  if (DrawLastFrame()) return true;
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  return true;
}

void PresentShown() {
  if (DrawShown()) SDL_RenderPresent(g_display.renderer);
}
}  // namespace

void ShowDisplay() {
  DisplayState& d = g_display;
  if (!d.window || (SDL_GetWindowFlags(d.window) & SDL_WINDOW_SHOWN)) return;
  // The renderer is made and the picture drawn (its texture made and filled, the drawing done)
  // while the window is still hidden: once shown, it is only presented.
  Renderer();
  if (DrawShown()) SDL_RenderFlush(d.renderer);
  SDL_ShowWindow(d.window);
  PresentShown();
  // A desktop that frames the window maps it after SDL's show has returned, and start-up goes on
  // without looking at the window's events: the picture is drawn again as the window is first
  // exposed, which the pump would otherwise do only once start-up is over.
  if (HeadlessDriver()) return;
  for (const Uint32 until = SDL_GetTicks() + kFirstExposeWaitMs; !SDL_TICKS_PASSED(SDL_GetTicks(), until); SDL_Delay(1))
    if (Exposed()) {
      PresentShown();
      break;
    }
  FitFrameOnScreen();
}

bool RepaintDisplay() { return ShowLastFrame(); }

bool ReadDisplayPixels(std::vector<std::uint32_t>& pixels, int& width, int& height) {
  pixels.clear();
  width = height = 0;
  if (!DrawLastFrame()) return false;
  if (SDL_GetRendererOutputSize(g_display.renderer, &width, &height) != 0 || width <= 0 || height <= 0) return false;
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (SDL_RenderReadPixels(g_display.renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) != 0) {
    pixels.clear();
    return false;
  }
  for (std::uint32_t& p : pixels) p &= 0xFFFFFFu;
  return true;
}

}  // namespace plat
