// Benchmark: loading the largest stage of the sample game for play, against reading the same bytes from disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/PlaySession.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/stage/StageLoad.h"
#include "platform/Path.h"
#include "support/GameSession.h"
#include "support/SampleGame.h"
#include "support/ScratchDir.h"

namespace {

// Writes the sample game; the data path
// of its largest stage file, or "" when there is none.
std::string LargestSampleStage() {
  if (!WriteSampleGame()) return "";
  plat::InvalidatePathCache();
  std::error_code ec;
  std::string best;
  std::uintmax_t bestSize = 0;
  for (const auto& entry : std::filesystem::directory_iterator("data/stg4", ec))
    if (entry.is_regular_file() && entry.file_size() > bestSize) {
      bestSize = entry.file_size();
      best = "data\\stg4\\" + entry.path().filename().string();
    }
  return best;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Each iteration reads the file's bytes, then loads it as a stage for play (trailer check,
// worker thread, hand-over of settings and hero); both are timed and compared.
void BM_LoadLargestSampleStage(benchmark::State& state) {
  ScratchDir dir;
  const std::string stage = LargestSampleStage();
  // As start-up leaves the project before any stage is played.
  if (stage.empty() || !g_Database.LoadFiles() || !g_CommonPalette.LoadFromFile(g_PathTable[PATH_COMMONPALETTE])) {
    state.SkipWithError("the sample game could not be written with make-sample");
    return;
  }
  double readSeconds = 0, loadSeconds = 0;
  std::vector<unsigned char> bytes;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!plat::ReadWholeFile(stage, bytes)) state.SkipWithError("read failed");
    const auto t1 = std::chrono::steady_clock::now();
    if (!LoadStageForPlay(GameSession(), stage.c_str(), 0, &GameSession().m_StageDataLoaded,
                          &GameSession().m_HeroCharaData))
      state.SkipWithError("load failed");
    const auto t2 = std::chrono::steady_clock::now();
    readSeconds += Seconds(t1 - t0);
    loadSeconds += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t2 - t1));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["read_us"] = readSeconds / n * 1e6;
  state.counters["load_us"] = loadSeconds / n * 1e6;
  state.counters["load/read"] = readSeconds > 0 ? loadSeconds / readSeconds : 0;
}
BENCHMARK(BM_LoadLargestSampleStage)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
