// Benchmark: one play frame in the running game, headless, each as a share of a 16 ms frame.
// First the sample's first stage as a player meets it: the whole frame (logic steps, stage picture
// and the copy that hands the picture to the window), then its picture and copy alone. Then the
// sample's crowded stage (300 characters moved by their flows): the whole frame (logic steps and
// stage picture) and the logic steps alone at the stage's hit-check level 10, then the whole frame
// at 4 logic steps with every character running six flows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FrameBudget.h"
#include "data/flows/Flow.h"
#include "data/stage/StageData.h"
#include "gfx/device/Device.h"
#include "gfx/device/Present.h"
#include "scene/play/StageScene.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "support/GameSession.h"
#include "support/StageRun.h"

namespace {

constexpr int kFlowsPerChara = 6;
constexpr std::int8_t kActEverywhere = 3;

constexpr const char* kSampleStage = "data/stg4/Stage1.stg4";
constexpr const char* kCrowdedStage = "data/stg4/Stress.stg4_912";

std::unique_ptr<StageRun> g_lpRun;
std::string g_strRunStage;

// The game running the stage in main play; a run of another stage ends first, since one game
// runs at a time. Null (the benchmark skipped) when it does not play.
StageRun* RunOn(benchmark::State& state, const char* stageFile) {
  if (g_strRunStage != stageFile) {
    g_lpRun.reset();
    g_strRunStage = stageFile;
    g_lpRun = std::make_unique<StageRun>(StageRun::Options{.stageFile = stageFile});
    if (!g_lpRun->Started() || !g_lpRun->ReachPlay()) {
      std::fprintf(stderr, "%s does not play:\n%s\n", stageFile, g_lpRun->Log().c_str());
      g_lpRun.reset();
    } else {
      std::printf("%s: characters %zu, logic steps per frame %d\n", stageFile, g_lpRun->Stage().Charas().size(),
                  GameSession().m_StageData.m_nStepsPerFrame);
    }
  }
  if (!g_lpRun) state.SkipWithError("the stage does not play");
  return g_lpRun.get();
}

// Sets the crowded stage up again at the hit-check level with every computer-operated character
// acting wherever it is and running its flows repeated to `flows` flows.
void Restage(int level, std::size_t flows) {
  // The set-up takes the settings from the loaded stage and places the characters of the live one.
  for (cCharaData& c : GameSession().m_StageData.m_vecChara) {
    if (c.m_cOperatedBy == 0 || c.m_vecFlow.empty()) continue;
    c.m_cActivityRange = kActEverywhere;
    const std::vector<cFlow> own = c.m_vecFlow;
    while (c.m_vecFlow.size() < flows) c.m_vecFlow.push_back(own[c.m_vecFlow.size() % own.size()]);
  }
  GameSession().m_StageDataLoaded.m_nHitLevel = level;
  g_lpRun->Scene()->SetupStage(true, false);
}

template <class Step>
void Measure(benchmark::State& state, const char* stageFile, Step step) {
  if (!RunOn(state, stageFile)) return;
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

// The conversion of the back buffer into the pixels the window shows, as every presented frame
// makes it.
void CopyForTheWindow() {
  thread_local std::vector<std::uint32_t> t_Shown;
  DDConvertToRGB(&BackBuffer, t_Shown);
  benchmark::DoNotOptimize(t_Shown.data());
}

void BM_SampleStage1Frame(benchmark::State& state) {
  Measure(state, kSampleStage, [](cStageScene& scene) {
    scene.Play();
    CopyForTheWindow();
  });
}
BENCHMARK(BM_SampleStage1Frame)->Unit(benchmark::kMicrosecond);

void BM_SampleStage1PictureAndCopy(benchmark::State& state) {
  Measure(state, kSampleStage, [](cStageScene& scene) {
    scene.ShowFrame(cStageScene::kPlayFrame);
    CopyForTheWindow();
  });
}
BENCHMARK(BM_SampleStage1PictureAndCopy)->Unit(benchmark::kMicrosecond);

void BM_PlayFrame(benchmark::State& state) {
  Measure(state, kCrowdedStage, [](cStageScene& scene) { scene.Play(); });
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayLogicOnly(benchmark::State& state) {
  Measure(state, kCrowdedStage, [](cStageScene& scene) {
    for (int step = 1; step <= GameSession().m_StageData.m_nStepsPerFrame; ++step) {
      benchmark::DoNotOptimize(scene.m_Stage.LogicStep(step));
      g_lpRun->Stage().CollectRemovedObjects();
    }
  });
}
BENCHMARK(BM_PlayLogicOnly)->Unit(benchmark::kMicrosecond);

void BM_SixFlowsFourSteps(benchmark::State& state) {
  if (!RunOn(state, kCrowdedStage)) return;
  Restage(4, kFlowsPerChara);
  Measure(state, kCrowdedStage, [](cStageScene& scene) { scene.Play(); });
  state.counters["flows"] = kFlowsPerChara;
  state.counters["acting"] =
      static_cast<double>(std::count_if(g_lpRun->Stage().Charas().begin(), g_lpRun->Stage().Charas().end(),
                                        [](const cChara& c) { return c.m_bActing != 0; }));
}
BENCHMARK(BM_SixFlowsFourSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_lpRun.reset();
  return 0;
}
