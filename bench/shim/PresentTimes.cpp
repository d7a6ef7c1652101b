// Preloaded into the player by scripts/startup-window: when the window was shown and each picture
// presented, in milliseconds since the moment the script started the program (PLAYER_EXEC_TIME,
// seconds since the epoch with microseconds, as bash's EPOCHREALTIME gives it), one line each in
// the file PLAYER_PRESENT_LOG names: "loaded", "shown", "upload" (a new frame reaches the window)
// and "present".
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double g_execSeconds = 0;
int g_log = -1;

void Log(const char* what) {
  if (g_log < 0) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const double ms = (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - g_execSeconds) * 1e3;
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%s %.2f\n", what, ms);
  if (n > 0 && write(g_log, line, static_cast<std::size_t>(n)) < 0) return;
}

template <class F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void Open() {
  const char* exec = std::getenv("PLAYER_EXEC_TIME");
  const char* path = std::getenv("PLAYER_PRESENT_LOG");
  if (!exec || !path) return;
  g_execSeconds = std::strtod(exec, nullptr);
  g_log = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  Log("loaded");
}

}  // namespace

extern "C" {

void SDL_ShowWindow(SDL_Window* window) {
  static const auto real = Real<void (*)(SDL_Window*)>("SDL_ShowWindow");
  real(window);
  Log("shown");
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  static const auto real = Real<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture");
  const int result = real(texture, rect, pixels, pitch);
  Log("upload");
  return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto real = Real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  real(renderer);
  Log("present");
}

}  // extern "C"
