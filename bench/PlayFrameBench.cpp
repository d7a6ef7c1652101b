// Benchmark: one play frame of the sample's crowded stage (300 characters moved by their flows) in
// the running game, headless, each as a share of a 16 ms frame: the whole frame (logic steps and
// stage picture) and the logic steps alone at the stage's hit-check level 10, then the whole frame
// at 4 logic steps with every character running six flows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "FrameBudget.h"
#include "data/StageData.h"
#include "scene/play/StageScene.h"
#include "data/Flow.h"
#include "stage/objects/Chara.h"
#include "stage/objects/ObjectLists.h"
#include "support/StageRun.h"

namespace {

constexpr int kFlowsPerChara = 6;
constexpr std::int8_t kActEverywhere = 3;

StageRun* g_lpRun = nullptr;

// Sets the crowded stage up again at the hit-check level with every computer-operated character
// acting wherever it is and running its flows repeated to `flows` flows.
void Restage(int level, std::size_t flows) {
  // The set-up takes the settings from the loaded stage and places the characters of the live one.
  for (cCharaData& c : g_StageData.m_vecChara) {
    if (c.m_cOperatedBy == 0 || c.m_vecFlow.empty()) continue;
    c.m_cActivityRange = kActEverywhere;
    const std::vector<cFlow> own = c.m_vecFlow;
    while (c.m_vecFlow.size() < flows) c.m_vecFlow.push_back(own[c.m_vecFlow.size() % own.size()]);
  }
  g_StageDataLoaded.m_nHitLevel = level;
  g_lpRun->Scene()->SetupStage(true, false);
}

template <class Step>
void Measure(benchmark::State& state, Step step) {
  cStageScene& scene = *g_lpRun->Scene();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    step(scene);
    scene.m_nPhase = PLAYPHASE_PLAY;
  }
  const double ms = MsPerIteration(state, start);
  ReportFrameShare(state, ms);
  state.counters["charas"] = static_cast<double>(g_lpRun->Stage().Charas().size());
}

void BM_PlayFrame(benchmark::State& state) {
  Measure(state, [](cStageScene& scene) { scene.Play(); });
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayLogicOnly(benchmark::State& state) {
  Measure(state, [](cStageScene& scene) {
    for (int step = 1; step <= g_StageData.m_nStepsPerFrame; ++step) {
      benchmark::DoNotOptimize(scene.m_Stage.LogicStep(step));
      g_lpRun->Stage().CollectRemovedObjects();
    }
  });
}
BENCHMARK(BM_PlayLogicOnly)->Unit(benchmark::kMicrosecond);

void BM_SixFlowsFourSteps(benchmark::State& state) {
  Restage(4, kFlowsPerChara);
  Measure(state, [](cStageScene& scene) { scene.Play(); });
  state.counters["flows"] = kFlowsPerChara;
  state.counters["acting"] =
      static_cast<double>(std::count_if(g_lpRun->Stage().Charas().begin(), g_lpRun->Stage().Charas().end(),
                                        [](const cChara& c) { return c.m_bActing != 0; }));
}
BENCHMARK(BM_SixFlowsFourSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  StageRun run({.stageFile = "data/stg4/Stress.stg4_912"});
  if (!run.Started() || !run.ReachPlay()) {
    std::fprintf(stderr, "the crowded stage does not play:\n%s\n", run.Log().c_str());
    return 1;
  }
  std::printf("characters %zu, logic steps per frame %d\n", run.Stage().Charas().size(), g_StageData.m_nStepsPerFrame);
  g_lpRun = &run;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_lpRun = nullptr;
  return 0;
}
