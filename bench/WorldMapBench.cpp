// Benchmark: one world-map frame while the hero walks, so the view moves and the canvas is drawn
// again (300 chips and the nodes) before the map is shown, in the running sample game, headless,
// under Direct3D and DirectDraw at 32 bits, each as a share of a 16 ms frame.
#include <SDL_scancode.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "FrameBudget.h"
#include "data/system/SystemData.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "scene/WorldMapScene.h"
#include "shell/Input.h"
#include "support/GameRun.h"
#include "support/StageRun.h"

namespace {

cWorldMapScene* MapScene() { return dynamic_cast<cWorldMapScene*>(g_SceneManager.GetScene(SCENE_WORLDMAP)); }
cTitleScene* TitleScene() { return dynamic_cast<cTitleScene*>(g_SceneManager.GetScene(SCENE_TITLE)); }

void BM_WorldMapWalkFrame(benchmark::State& state) {
  const int direct3D = static_cast<int>(state.range(0));
  GameRun run([direct3D] { WriteWindowSystemIni(direct3D); });
  if (!run.Started() || !run.RunUntil([] { return TitleScene() && TitleScene()->m_nPhase == 1; })) {
    state.SkipWithError("the title did not show");
    return;
  }
  run.Tap(SDL_SCANCODE_Z);
  if (g_SystemData.m_bNewGameSlot) run.Tap(SDL_SCANCODE_Z);
  if (!run.RunUntil([] { return MapScene() && MapScene()->m_nPhase == 1; })) {
    state.SkipWithError("the map did not show");
    return;
  }
  cWorldMapScene& map = *MapScene();
  // Back and forth on the road east of the start: every step moves the view.
  int step = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    map.Move(step++ % 2 == 0 ? INPUT_RIGHT : INPUT_LEFT);
    map.Draw(true);
  }
  ReportFrameShare(state, MsPerIteration(state, start));
}
BENCHMARK(BM_WorldMapWalkFrame)->ArgName("direct3d")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
