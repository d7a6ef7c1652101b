// Benchmark: a frame of 64 window messages over the sample game's stage, 16 of them refreshing a
// text with a stage variable that changes every frame, under Direct3D and DirectDraw at 32 bits,
// as a share of a 16 ms frame: the messages' step (16 texts expanded, measured and rendered again)
// and their drawing, as the play scene runs both every frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "FrameBudget.h"
#include "gfx/device/Device.h"
#include "platform/SjisLiteral.h"
#include "scene/play/StageScene.h"
#include "support/StageProbe.h"
#include "support/StageRun.h"

namespace {

constexpr double kTargetFraction = 0.05;
constexpr int kIterations = 300;
constexpr int kMessages = 64, kRefreshed = 16;

// Eight columns of eight windows over the screen; every fourth refreshes its stage variable.
void AddMessages(cStage& stage) {
  for (int i = 0; i < kMessages; ++i) {
    MessageSettings s;
    s.nPosMode = MSGPOS_SCREEN_TOPLEFT;
    s.nUnit = 1;
    s.nX = 80 * (i % 8);
    s.nY = 20 + 56 * (i / 8);
    s.bFixed = 1;
    s.nDispMode = MSGDISP_STAGE;
    s.bWindow = 1;
    s.bExpand = 1;
    const bool refreshed = i % (kMessages / kRefreshed) == 0;
    s.bRefresh = refreshed ? 1 : 0;
    s.nRefreshInterval = 1;
    stage.Messages().emplace_back(stage, MSGKIND_TEXT, refreshed ? "スコア\n#S1_5Z"_sj : "こんにちは\nHi"_sj, s);
  }
}

void BM_MessagesFrame(benchmark::State& state) {
  const int direct3D = static_cast<int>(state.range(0));
  StageRun run(StageRun::Options{.prepare = [direct3D] { WriteWindowSystemIni(direct3D); }});
  if (!run.Started() || (lpDTCon != nullptr) != (direct3D != 0)) {
    state.SkipWithError("the sample game did not start in this mode");
    return;
  }
  cStageScene& scene = *run.Scene();
  cStage& stage = run.Stage();
  stage.ReleaseMessageSurfaces();
  AddMessages(stage);
  using Clock = std::chrono::steady_clock;
  double stepMs = 0, drawMs = 0;
  for (auto _ : state) {
    // A value of the same width every frame: the texts are rendered again into their surfaces.
    stage.StageVars()[1] = 10000 + stage.Clock().m_nFrameCount % 50000;
    ++cStageProbe::Clock(stage).m_nFrameCount;
    const auto start = Clock::now();
    scene.AdvanceMessages(0);
    const auto stepped = Clock::now();
    scene.DrawMessages(&BackBuffer);
    stepMs += std::chrono::duration<double, std::milli>(stepped - start).count();
    drawMs += std::chrono::duration<double, std::milli>(Clock::now() - stepped).count();
  }
  stage.ReleaseMessageSurfaces();
  const double n = static_cast<double>(state.iterations());
  const double ms = (stepMs + drawMs) / n;
  state.counters["ms"] = ms;
  state.counters["step_ms"] = stepMs / n;
  state.counters["draw_ms"] = drawMs / n;
  state.counters["budget_fraction"] = ms / kFrameBudgetMs;
  std::printf(
      "%s: %d messages, %d refreshed: %.3f ms (step %.3f, draw %.3f) = %.3f of the %.0f ms frame (target %.2f)\n",
      direct3D ? "Direct3D" : "DirectDraw", kMessages, kRefreshed, ms, stepMs / n, drawMs / n, ms / kFrameBudgetMs,
      kFrameBudgetMs, kTargetFraction);
}
BENCHMARK(BM_MessagesFrame)->ArgName("d3d")->Arg(1)->Arg(0)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
