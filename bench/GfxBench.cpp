// Per drawing mode: keyed 32 x 32 sprite blits per second over a full screen (under Direct3D also
// with a tinted diffuse colour), and the cost of one 640 x 480 present relative to a plain memcpy
// of the same bytes, also into a zoomed window; the display thread's showing of a frame per zoom.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "OnDisplay.h"
#include "gfx/DD.h"
#include "platform/window/Display.h"
#include "platform/window/FrameHandover.h"

namespace {

struct Mode {
  const char* name;
  int bDirect3D, nBpp, bWindow;
};
constexpr Mode kModes[] = {
    {"D3D32", 1, 32, 1}, {"D3D16", 1, 16, 0}, {"DD32", 0, 32, 1}, {"DD16", 0, 16, 0}, {"DD8", 0, 8, 0}};

// Brings a mode up with a palette and a round sprite whose corners are transparent.
struct ModeScope {
  DDSURFACEDATA sprite;
  explicit ModeScope(const Mode& m) {
    DDInit(m.bDirect3D, nullptr, 640, 480, m.nBpp, 0, m.bWindow, 1, 60, 0, nullptr, nullptr, 0, 0);
    for (int i = 0; i < 256; ++i) {
      const bool raw16 = !m.bDirect3D && m.nBpp == 16;
      BasePal[i] = raw16 ? PALETTEENTRY{BYTE(i % 32), BYTE(i % 64), BYTE((i * 3) % 32), 0}
                         : PALETTEENTRY{BYTE(i), BYTE(255 - i), BYTE(i * 5), 0};
    }
    if (lpDDPalette) lpDDPalette->SetEntries(0, 256, BasePal);
    if (m.nBpp == 16 && !m.bDirect3D)
      dwColorKey = DDPalToRGB16(BasePal[0]);
    else if (m.nBpp == 16)
      DDSetTransmit(BasePal[0].peRed >> 3, BasePal[0].peGreen >> 3, BasePal[0].peBlue >> 3);
    else if (m.nBpp == 32)
      DDSetTransmit(BasePal[0].peRed, BasePal[0].peGreen, BasePal[0].peBlue);
    DDCreateSurface(&sprite, 32, 32, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
    DDFillSurface(&sprite, 0);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if ((x - 16) * (x - 16) + (y - 16) * (y - 16) < 15 * 15) DDFillRect(&sprite, x, y, 1, 1, 1 + (x ^ y) % 200);
    DDFillSurface(&BackBuffer, 30);
  }
  ~ModeScope() {
    DDReleaseSurface(&sprite);
    DDRelease();
  }
};

// One screenful: 20 x 15 keyed blits.
void BM_KeyedBlits(benchmark::State& state, Mode m) {
  ModeScope scope(m);
  for (auto _ : state) {
    for (int y = 0; y < 480; y += 32)
      for (int x = 0; x < 640; x += 32) DDBlt(&BackBuffer, x, y, 32, 32, &scope.sprite, 0, 0, DDBLT_COLORKEY);
  }
  state.counters["blits/s"] = benchmark::Counter(300.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The same under Direct3D with a half-transparent tinted diffuse colour, which no shortcut of
// the software device covers: every blit goes through the looked-up texture stage.
void BM_TintedBlits(benchmark::State& state, Mode m) {
  ModeScope scope(m);
  DDSetDiffuse(0x80FFC0A0u);
  for (auto _ : state) {
    for (int y = 0; y < 480; y += 32)
      for (int x = 0; x < 640; x += 32) DDBlt(&BackBuffer, x, y, 32, 32, &scope.sprite, 0, 0, DDBLT_COLORKEY);
  }
  DDResetDiffuse();
  state.counters["blits/s"] = benchmark::Counter(300.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Sizes the display's client area to k times the frame for a benchmark's run.
struct ZoomScope {
  explicit ZoomScope(int k) { plat::SetDisplayRect(0, 0, 640 * k, 480 * k); }
  ~ZoomScope() { plat::SetDisplayRect(0, 0, 640, 480); }
};

// Times `step` against memcpy of 640 x 480 x 4 bytes, the two alternately in one loop, after an
// untimed `prepare`; gives "<name>/memcpy" and "<name>_us" and returns the step's microseconds.
template <class Prepare, class Step>
double TimeAgainstMemcpy(benchmark::State& state, const std::string& name, Prepare prepare, Step step) {
  std::vector<std::uint32_t> a(640 * 480), b(640 * 480);
  using Clock = std::chrono::steady_clock;
  Clock::duration stepped{}, copy{};
  for (auto _ : state) {
    prepare();
    const auto t0 = Clock::now();
    step();
    const auto t1 = Clock::now();
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    stepped += t1 - t0;
    copy += t2 - t1;
  }
  const double us = std::chrono::duration<double, std::micro>(stepped).count() / double(state.iterations());
  state.counters[name + "/memcpy"] = double(stepped.count()) / double(copy.count() ? copy.count() : 1);
  state.counters[name + "_us"] = us;
  return us;
}

// The present of a frame with the window's client area zoomed k times. The zoomed cases also
// give their present time against the unzoomed one of the same mode in this run.
std::map<std::string, double> g_PresentUs;
void BM_Present(benchmark::State& state, Mode m, int zoom) {
  ModeScope scope(m);
  ZoomScope zoomed(zoom);
  const double us = TimeAgainstMemcpy(
      state, "present", [] {},
      [] {
        if (lpDTCon)
          DDPresent(0);
        else
          DDPresentPrimary(0);
      });
  if (zoom == 1)
    g_PresentUs[m.name] = us;
  else if (g_PresentUs.count(m.name))
    state.counters["vs_unzoomed"] = us / g_PresentUs[m.name];
}

// The display thread's side of a frame at zoom k: the upload of a newly handed-over frame, its
// scaling into the client area and the present (the renderer the driver offers; software on the
// dummy driver).
void BM_Show(benchmark::State& state, int zoom) {
  ZoomScope zoomed(zoom);
  std::vector<std::uint32_t> frame(640 * 480);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint32_t>(i * 2654435761u);
  TimeAgainstMemcpy(
      state, "show", [&] { plat::PresentFrame(frame.data(), 640, 480, 640 * 4); }, [] { plat::RepaintDisplay(); });
}

}  // namespace

int main(int argc, char** argv) {
  return RunOnDisplay(argc, argv, [] {
    for (const Mode& m : kModes) {
      benchmark::RegisterBenchmark((std::string("KeyedBlits/") + m.name).c_str(), BM_KeyedBlits, m);
      benchmark::RegisterBenchmark((std::string("Present/") + m.name).c_str(), BM_Present, m, 1);
      if (m.bDirect3D) benchmark::RegisterBenchmark((std::string("TintedBlits/") + m.name).c_str(), BM_TintedBlits, m);
    }
    for (const Mode& m : kModes)
      if (m.nBpp == 32 && m.bWindow)
        for (int zoom : {2, 3})
          benchmark::RegisterBenchmark(("PresentZoom" + std::to_string(zoom) + "/" + m.name).c_str(), BM_Present, m,
                                       zoom);
    for (int zoom : {1, 2, 3}) benchmark::RegisterBenchmark(("Show/" + std::to_string(zoom)).c_str(), BM_Show, zoom);
  });
}
