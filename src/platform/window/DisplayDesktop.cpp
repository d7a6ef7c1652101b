// Questions about the desktop and the video driver: headless or not, the desktop's size and refresh rate.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window/Display.h"
#include "platform/window/DisplayState.h"

namespace plat {

bool HeadlessDriver() { return IsHeadlessDriverName(SDL_GetCurrentVideoDriver()); }

bool IsHeadlessDriverName(const char* name) {
  return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "offscreen") == 0);
}

bool IsHeadlessRequested() { return IsHeadlessDriverName(std::getenv("SDL_VIDEODRIVER")); }

namespace {
// The desktop display mode, starting the video subsystem for the question when it is not running.
bool DesktopMode(SDL_DisplayMode& mode) {
  bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0;
  if (!started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}
}  // namespace

bool GetDesktopSize(int& width, int& height) {
  width = height = 0;
  SDL_DisplayMode mode;
  if (!DesktopMode(mode)) return false;
  width = mode.w;
  height = mode.h;
  return true;
}

int GetDesktopRefreshRate() {
  SDL_DisplayMode mode;
  return DesktopMode(mode) ? mode.refresh_rate : 0;
}

void GetVideoDriver(std::string& name, int& version) {
  const char* driver = SDL_GetCurrentVideoDriver();
  name = driver ? driver : "";
  SDL_version v;
  SDL_GetVersion(&v);
  version = v.major * 10000 + v.minor * 100 + v.patch;
}

}  // namespace plat
