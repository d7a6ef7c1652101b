// Each pixel effect over the whole 640 x 480 screen in the 32-bit modes, timed against one plain
// full-screen blit in the same loop: "ms" per effect and "x_blit", its cost in blits.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "OnDisplay.h"
#include "gfx/DD.h"
#include "gfx/soft/SoftSurface.h"

namespace {

struct Mode {
  const char* name;
  int bDirect3D;
};
// Both modes are opened at 32 bits by Screen; only the first argument of DDInit differs, and the
// name ends the benchmark's name, as in "Burst/D3D32".
constexpr Mode kModes[] = {{"D3D32", 1}, {"DD32", 0}};

// A mode with a palette, a screen-sized picture (opaque, varied colours) and the back buffer filled.
struct Screen {
  DDSURFACEDATA pic;
  PALETTEENTRY pal[256];
  std::vector<BYTE> blend = std::vector<BYTE>(65536);
  // BackBuffer and both palettes are globals that the display set up here shares, so one Screen
  // must be gone before the next is made. DDInit comes first because the surface and the fill need
  // its display.
  explicit Screen(const Mode& m) {
    DDInit(m.bDirect3D, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0, 0);
    // All three palettes get the same entries. The blue value wraps at 256: entry 52 gives 260,
    // stored as 4.
    for (int i = 0; i < 256; ++i)
      BasePal[i] = ScreenPal[i] = pal[i] = PALETTEENTRY{BYTE(i), BYTE(255 - i), BYTE(i * 5), 0};
    DDSetTransmit(255, 0, 255);
    DDCreateSurface(&pic, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
    SurfaceLock lock;
    lock.Lock(&pic);
    // Values above 255 spill into the next channel, which only varies the colours more: x = 100
    // gives 300 (0x12C), so red gets 0x2C and the extra bit lands in alpha. Alpha is already 0xFF
    // and the parts are ORed, so every pixel stays opaque.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        lock.Pixels().SetPixel(x, y, 0xFF000000u | DWORD(x * 3) << 16 | DWORD(y) << 8 | DWORD(x ^ y));
    // The picture must be unlocked before it can serve as a blit source.
    lock.Unlock();
    DDFillSurface(&BackBuffer, 30);
  }
  ~Screen() {
    // The surface belongs to the display, so it goes before DDRelease.
    DDReleaseSurface(&pic);
    DDRelease();
  }
};

struct Effect {
  const char* name;
  std::function<void(Screen&)> draw;
};

DDSURFACEDATA* Back() { return &BackBuffer; }

const std::vector<Effect>& Effects() {
  // Static, because the registered benchmarks keep pointers to these entries until they run.
  static const std::vector<Effect> effects = {
      {"Burst", [](Screen& s) { DDBltQuadSplit(Back(), 0, 0, 640, 480, &s.pic, 0, 0, 20, 0); }},
      {"SplitColumns8", [](Screen& s) { DDBltStripe(Back(), 0, 0, 640, 480, 8, 10, &s.pic, 0, 0, 0, 1); }},
      {"SplitRows8", [](Screen& s) { DDBltStripe(Back(), 0, 0, 640, 480, 8, 10, &s.pic, 0, 0, 0, 0); }},
      {"WaveColumns1", [](Screen& s) { DDBltWave(Back(), 0, 0, 640, 480, 2, 16.0, 30, 1, &s.pic, 0, 0, 0, 1); }},
      {"WaveRows4", [](Screen& s) { DDBltWave(Back(), 0, 0, 640, 480, 2, 16.0, 30, 4, &s.pic, 0, 0, 0, 0); }},
      {"DepthRotation",
       [](Screen& s) { DDBltRotateDepth(Back(), 0, 0, 640, 480, &s.pic, 0, 0, &s.pic, 0, 0, 640, 480, 0, 40, 0); }},
      {"Disc1", [](Screen& s) { DDBltCircle(Back(), 320, 240, 320, 240, 240, 1, &s.pic, 320, 240, 0); }},
      {"Disc8", [](Screen& s) { DDBltCircle(Back(), 320, 240, 320, 240, 240, 8, &s.pic, 320, 240, 0); }},
      {"Rotation30", [](Screen& s) { DDBltRotate(Back(), 320, 240, 640, 480, 320, 240, 30, &s.pic, 0, 0, 0); }},
      {"Lens240", [](Screen& s) { DDBltLens(Back(), 320, 240, 240, 120, &s.pic, 320, 240, 0, 0, nullptr); }},
      {"Translucent",
       [](Screen& s) { DDBltTranslucent(Back(), 0, 0, 640, 480, &s.pic, 0, 0, 0, s.blend.data(), 128); }},
      {"ColorChange2",
       [](Screen& s) {
         DDBltColorChange(Back(), 0, 0, 640, 480, &s.pic, 0, 0, 0, s.pal, s.blend.data(), 200, 2, nullptr);
       }},
      {"Blur2x2", [](Screen& s) { DDBltBlur(Back(), 0, 0, 640, 480, 2, 2, &s.pic, 0, 0, 0, nullptr); }},
      {"Mosaic8", [](Screen& s) { DDBltMosaic(Back(), 0, 0, 640, 480, 8, &s.pic, 0, 0, 0, nullptr); }},
      {"FadeOutStep", [](Screen&) { DDFadeOut(nullptr, 0, 255, 0, 0, 0, 1.0, nullptr, false); }},
  };
  return effects;
}

// The effect and a plain blit of the picture over the screen, timed alternately in one loop.
void BM_Effect(benchmark::State& state, Mode m, const Effect* e) {
  Screen screen(m);
  using Clock = std::chrono::steady_clock;
  Clock::duration effect{}, blit{};
  // The library's own time covers effect and blit together; the counters below tell them apart.
  for (auto _ : state) {
    const auto t0 = Clock::now();
    e->draw(screen);
    // One reading ends the effect and starts the blit, so nothing falls between them.
    const auto t1 = Clock::now();
    DDBlt(&BackBuffer, 0, 0, 640, 480, &screen.pic, 0, 0, 0);
    const auto t2 = Clock::now();
    effect += t1 - t0;
    blit += t2 - t1;
  }
  const double n = double(state.iterations());
  state.counters["ms"] = std::chrono::duration<double, std::milli>(effect).count() / n;
  state.counters["blit_ms"] = std::chrono::duration<double, std::milli>(blit).count() / n;
  // A ratio of totals, so the iteration count cancels out: 30 ms against 10 ms gives 3. A blit
  // total of zero ticks counts as 1 to avoid dividing by zero.
  state.counters["x_blit"] = double(effect.count()) / double(blit.count() ? blit.count() : 1);
}

}  // namespace

int main(int argc, char** argv) {
  return RunOnDisplay(argc, argv, [] {
    // Registers 15 effects in each of two modes, 30 benchmarks; the mode is copied, the effect
    // passed by address.
    for (const Mode& m : kModes)
      for (const Effect& e : Effects())
        benchmark::RegisterBenchmark((std::string(e.name) + "/" + m.name).c_str(), BM_Effect, m, &e)
            ->Unit(benchmark::kMillisecond);
  });
}
