// Benchmark: one play frame of the sample's crowded stage (300 characters, hit-check level 10) in
// the running game, headless: the whole frame (logic steps and stage picture) and the logic steps
// alone, each as a share of a 16 ms frame. Until flows move them, the benchmark sets every
// character walking or flying, turning now and then.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "data/StageData.h"
#include "scene/StageScene.h"
#include "stage/Chara.h"
#include "stage/ObjectLists.h"
#include "support/StageRun.h"

namespace {

constexpr double kFrameBudgetMs = 16.0;
constexpr int kTurnEvery = 90;

StageRun* g_lpRun = nullptr;

// Gives the characters their movement for the coming frame.
void MoveCharas(int frame) {
  const double speed = 2.0 / g_StageData.m_dStepDivisor;
  for (cChara& c : g_lstChara) {
    const int sign = ((c.m_nId + frame / kTurnEvery) % 2) ? 1 : -1;
    c.m_dMoveSpeedX = sign * speed + c.m_dBrake;
    if (c.m_bFly) c.m_dMoveSpeedY = ((c.m_nId + frame / kTurnEvery) % 3 - 1) * speed;
  }
}

template <class Step>
void Measure(benchmark::State& state, Step step) {
  cStageScene& scene = *g_lpRun->Scene();
  int frame = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    MoveCharas(frame++);
    step(scene);
    scene.m_nPhase = PLAYPHASE_PLAY;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["ms"] = ms;
  state.counters["budget_fraction"] = ms / kFrameBudgetMs;
  state.counters["charas"] = static_cast<double>(g_lstChara.size());
}

void BM_PlayFrame(benchmark::State& state) {
  Measure(state, [](cStageScene& scene) { scene.Play(); });
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayLogicOnly(benchmark::State& state) {
  Measure(state, [](cStageScene& scene) {
    for (int step = 1; step <= g_StageData.m_nStepsPerFrame; ++step) {
      scene.m_nLogicStep = step;
      benchmark::DoNotOptimize(scene.LogicStep());
      CollectRemovedObjects();
    }
  });
}
BENCHMARK(BM_PlayLogicOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  StageRun run({.stageFile = "data/stg4/Stress.stg4_912"});
  if (!run.Started() || !run.ReachPlay()) {
    std::fprintf(stderr, "the crowded stage does not play:\n%s\n", run.Log().c_str());
    return 1;
  }
  std::printf("characters %zu, logic steps per frame %d\n", g_lstChara.size(), g_StageData.m_nStepsPerFrame);
  g_lpRun = &run;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_lpRun = nullptr;
  return 0;
}
