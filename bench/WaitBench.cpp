// Benchmark: what a wait inside a command costs beyond the frames it draws, as a share of a 16 ms
// frame: a 1-frame wait (the wait-drawing thread started, one frozen frame drawn and presented, the
// thread ended and joined) against that same frozen frame drawn on the calling thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <utility>

#include "FrameBudget.h"
#include "gfx/device/Device.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "stage/StageWaits.h"
#include "support/StageRun.h"

namespace {

constexpr double kTargetFraction = 0.05;
constexpr int kIterations = 300;

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_OneFrameWait(benchmark::State& state) {
  const int direct3D = static_cast<int>(state.range(0));
  StageRun run(StageRun::Options{.prepare = [direct3D] { WriteWindowSystemIni(direct3D); }});
  if (!run.Started() || !run.ReachPlay() || (lpDTCon != nullptr) != (direct3D != 0)) {
    state.SkipWithError("the sample game did not reach play in this mode");
    return;
  }
  cStageScene& scene = *run.Scene();
  // Waits timed on this thread, the run's frames parked meanwhile: the frames they present go to
  // nobody.
  const auto paced = std::exchange(g_SceneManager.m_fnPresented, nullptr);
  double waitMs = 0, frameMs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.m_Stage.RunWait(WAITMODE_GAME, 0, 1, 0, false);
    waitMs += MsSince(start);
    state.PauseTiming();
    start = std::chrono::steady_clock::now();
    g_SceneManager.WaitNextFrame();
    g_SceneManager.RestoreLostSurfaces();
    scene.ShowFrame(cStageScene::kFrozenFrame);
    g_SceneManager.Present();
    frameMs += MsSince(start);
    state.ResumeTiming();
  }
  g_SceneManager.m_fnPresented = paced;
  const double n = static_cast<double>(state.iterations());
  const double beyond = (waitMs - frameMs) / n;
  state.counters["wait_ms"] = waitMs / n;
  state.counters["frame_ms"] = frameMs / n;
  state.counters["budget_fraction"] = beyond / kFrameBudgetMs;
  std::printf(
      "%s: 1-frame wait %.3f ms, its frame alone %.3f ms: start and end %.4f ms = %.4f of the %.0f ms frame "
      "(target %.2f)\n",
      direct3D ? "Direct3D" : "DirectDraw", waitMs / n, frameMs / n, beyond, beyond / kFrameBudgetMs, kFrameBudgetMs,
      kTargetFraction);
}
BENCHMARK(BM_OneFrameWait)->ArgName("d3d")->Arg(1)->Arg(0)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
