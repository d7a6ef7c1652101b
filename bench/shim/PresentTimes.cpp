// Preloaded into the player by scripts/startup-window: when the window was shown and each picture
// presented, in milliseconds since the moment the script started the program (PLAYER_EXEC_TIME,
// seconds since the epoch with microseconds, as bash's EPOCHREALTIME gives it), one line each in
// the file PLAYER_PRESENT_LOG names: "loaded", "shown", "upload" (a new frame reaches the window),
// whose time is followed by "light" and the brightest channel of its pixels (0 to 255, every
// fourth pixel of every fourth row looked at: a fade's almost black steps are told from the
// pictures they lead to), and "present", whose time is followed by "picture" when what it shows
// holds a frame of more than one colour and by "blank" otherwise (a clear, or a frame of one
// colour): a black window presented before the loading picture is not the loading picture.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

namespace {

double g_execSeconds = 0;
int g_log = -1;
// Per texture, whether its last upload held more than one colour. The window is drawn on one
// thread, so what it draws needs no lock.
std::map<SDL_Texture*, bool> g_pictures;
// Per renderer, whether what it will present holds a picture: set by a copy of a picture, cleared
// by a clear and by a present (after which the buffer's content is undefined).
std::map<SDL_Renderer*, bool> g_drawn;

// Milliseconds since the exec.
double Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - g_execSeconds) * 1e3;
}

void Log(const char* what, const char* note = "", double ms = Now()) {
  if (g_log < 0) return;
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%s %.2f%s\n", what, ms, note);
  if (n > 0 && write(g_log, line, static_cast<std::size_t>(n)) < 0) return;
}

template <class F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Whether the pixels hold more than one colour; the bits a format leaves unused do not count.
bool ManyColours(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  Uint32 format = 0;
  int w = 0, h = 0, bpp = 0;
  if (!pixels || SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return false;
  if (rect) {
    w = rect->w;
    h = rect->h;
  }
  const int bytes = SDL_BYTESPERPIXEL(format);
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (bytes < 1 || bytes > 4 || !SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a)) return false;
  const Uint32 used = r | g | b | a;
  const auto* rows = static_cast<const unsigned char*>(pixels);
  const auto at = [&](int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, rows + y * pitch + x * bytes, static_cast<std::size_t>(bytes));
    return pixel & used;
  };
  const Uint32 first = at(0, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (at(x, y) != first) return true;
  return false;
}

// The brightest red, green or blue of the pixels looked at, scaled to 0..255; 0 when they cannot
// be read.
int Brightest(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  Uint32 format = 0;
  int w = 0, h = 0, bpp = 0;
  if (!pixels || SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return 0;
  if (rect) {
    w = rect->w;
    h = rect->h;
  }
  const int bytes = SDL_BYTESPERPIXEL(format);
  Uint32 masks[3] = {}, a = 0;
  if (bytes < 1 || bytes > 4 || !SDL_PixelFormatEnumToMasks(format, &bpp, &masks[0], &masks[1], &masks[2], &a))
    return 0;
  const auto* rows = static_cast<const unsigned char*>(pixels);
  int brightest = 0;
  for (int y = 0; y < h; y += 4)
    for (int x = 0; x < w; x += 4) {
      Uint32 pixel = 0;
      std::memcpy(&pixel, rows + y * pitch + x * bytes, static_cast<std::size_t>(bytes));
      for (Uint32 mask : masks) {
        if (!mask) continue;
        const Uint32 shift = static_cast<Uint32>(__builtin_ctz(mask));
        brightest = std::max(brightest, static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift)));
      }
    }
  return brightest;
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
  // Timed first: the look at the pixels is the shim's own cost, not the player's.
  const double at = Now();
  g_pictures[texture] = result == 0 && ManyColours(texture, rect, pixels, pitch);
  char light[24];
  std::snprintf(light, sizeof light, " light %d", result == 0 ? Brightest(texture, rect, pixels, pitch) : 0);
  Log("upload", light, at);
  return result;
}

int SDL_RenderClear(SDL_Renderer* renderer) {
  static const auto real = Real<int (*)(SDL_Renderer*)>("SDL_RenderClear");
  g_drawn[renderer] = false;
  return real(renderer);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect* to) {
  static const auto real =
      Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>("SDL_RenderCopy");
  const int result = real(renderer, texture, from, to);
  if (result == 0 && g_pictures[texture]) g_drawn[renderer] = true;
  return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto real = Real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  real(renderer);
  Log("present", g_drawn[renderer] ? " picture" : " blank");
  g_drawn[renderer] = false;
}

}  // extern "C"
