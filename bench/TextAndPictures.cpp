// Benchmark: glyphs drawn per second through the glyph caches and without them, and picture
// files loaded per second, in the Direct3D and DirectDraw 32-bit modes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gfx/DD.h"
#include "gfx/pictures/BitmapLoad.h"
#include "gfx/pictures/BitmapWrite.h"
#include "gfx/text/Font.h"
#include "platform/SjisLiteral.h"
#include "support/ScratchDir.h"
#include "support/WorkDir.h"

namespace {

// Brings up one 32-bit mode in a window with a grey-ramp palette and magenta as the key.
struct Mode {
  explicit Mode(int bDirect3D) {
    ok = DDInit(bDirect3D, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0, 0);
    for (int i = 0; i < 256; ++i) BasePal[i] = ScreenPal[i] = PALETTEENTRY{BYTE(i), BYTE(i), BYTE(i), 0};
    DDSetTransmit(255, 0, 255);
  }
  ~Mode() { DDRelease(); }
  bool ok;
};

// 32 characters a message window shows: kana, kanji beyond the fixed list, letters, digits.
const std::string kLine = "こんにちは、世界の始まりです。 Stage 12 HP 0345"_sj;

void Glyphs(benchmark::State& state) {
  Mode mode(static_cast<int>(state.range(0)));
  if (!mode.ok) {
    state.SkipWithError("graphics set-up failed");
    return;
  }
  Font font;
  font.Create("ＭＳ ゴシック"_sj, 0, 16, 16, 16, 200, nullptr, 1, 240, nullptr, static_cast<int>(state.range(1)));
  int size[2];
  font.GetTextSize(size, kLine.c_str());
  long long glyphs = 0;
  for (auto _ : state) {
    font.Draw(&BackBuffer, 8, 200, kLine.c_str(), 0);
    glyphs += size[0] / 16;
  }
  state.counters["glyphs/s"] = benchmark::Counter(static_cast<double>(glyphs), benchmark::Counter::kIsRate);
  font.Release();
}
BENCHMARK(Glyphs)->ArgNames({"d3d", "cached"})->ArgsProduct({{1, 0}, {1, 0}})->Unit(benchmark::kMicrosecond);

void Pictures(benchmark::State& state) {
  ScopedWorkDir dir;
  Mode mode(static_cast<int>(state.range(0)));
  if (!mode.ok) {
    state.SkipWithError("graphics set-up failed");
    return;
  }
  // A 256 by 256 character sheet as the games have them, in the depth asked for.
  BitmapImage img;
  img.nWidth = img.nHeight = 256;
  img.nBitCount = static_cast<int>(state.range(1));
  for (int i = 0; i < 256; ++i) img.vecPalette.push_back(static_cast<DWORD>(i * 0x010101));
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      img.vecIndex.push_back(static_cast<BYTE>(x ^ y));
      img.vecPixel.push_back(0xFF000000u | static_cast<DWORD>(x << 16 | y << 8 | (x ^ y)));
    }
  std::vector<BYTE> bytes;
  WriteBmp(img, img.nBitCount, false, bytes);
  ScratchDir::Write("bmp/chara/sheet.bmp", std::string(bytes.begin(), bytes.end()));
  long long loaded = 0;
  for (auto _ : state) {
    DDSURFACEDATA sd;
    if (DDCreateSurfaceFromFile(&sd, "bmp\\Chara\\Sheet.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0) !=
        0) {
      state.SkipWithError("load failed");
      break;
    }
    DDReleaseSurface(&sd);
    ++loaded;
  }
  state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(loaded), benchmark::Counter::kIsRate);
}
BENCHMARK(Pictures)->ArgNames({"d3d", "bits"})->ArgsProduct({{1, 0}, {8, 24}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
