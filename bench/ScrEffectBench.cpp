// Benchmark: each screen effect's drawing over the sample's composed 640 x 480 stage picture at its values halfway
// through the run, in both 32-bit modes, and the Direct3D tint of the screen colour by either means; each as a share
// of a 16 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FrameBudget.h"
#include "data/records/Database.h"
#include "gfx/device/Device.h"
#include "gfx/device/Present.h"
#include "scene/play/StageScene.h"
#include "stage/objects/effects/ScrEffectRun.h"
#include "support/StageRun.h"

namespace {

constexpr int kHalfRunFrames = 30;
// The kinds by their handlers, from 1.
constexpr const char* kKindNames[] = {"Move",  "ShakeX", "ShakeY", "SplitX", "SplitY", "WaveX", "WaveY",
                                      "Blink", "Rotate", "Circle", "Zoom",   "Lens",   "Mosaic"};

// The sample's first stage played in the mode the running benchmark needs; started again only
// when the mode changes, since a stage run holds the one display.
std::unique_ptr<StageRun> g_lpRun;
int g_nRunMode = -1;

cStageScene& SceneIn(int direct3D) {
  if (g_nRunMode != direct3D) {
    g_lpRun.reset();
    g_lpRun = std::make_unique<StageRun>(StageRun::Options{.prepare = [direct3D] { WriteWindowSystemIni(direct3D); }});
    g_nRunMode = direct3D;
    if (!g_lpRun->Started() || !g_lpRun->ReachPlay()) {
      std::fprintf(stderr, "the sample's first stage does not play:\n%s\n", g_lpRun->Log().c_str());
      std::exit(1);
    }
  }
  return *g_lpRun->Scene();
}

int SampleEntryOf(int kind) {
  const auto& list = g_Database.m_vecScrEffect;
  for (std::size_t i = 1; i < list.size(); ++i)
    if (list[i].m_nKind == kind) return static_cast<int>(i);
  return 0;
}

template <class Draw>
void Measure(benchmark::State& state, Draw draw) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) draw();
  const double ms = MsPerIteration(state, start);
  ReportFrameShare(state, ms);
}

// The effect run halfway, the frame composed once, then only the effect's drawing timed.
void BM_ScrEffect(benchmark::State& state, int direct3D, int kind) {
  cStageScene& scene = SceneIn(direct3D);
  cStage& stage = scene.m_Stage;
  stage.Screen().m_ScrEffect.Start(SampleEntryOf(kind), 0, 0);
  for (int i = 0; i < kHalfRunFrames && stage.Screen().m_ScrEffect.m_sIndex != 0; ++i) stage.RunScrEffect(0);
  stage.Screen().m_ShownScrEffect = stage.Screen().m_ScrEffect;
  stage.Screen().m_ShownScrEffect.m_nWork2 = 0;  // a blink at its dearer half, the stage hidden
  g_lpRun->DrawAgain();
  Measure(state, [&scene] {
    scene.RedirectForScrEffect();
    scene.DrawScrEffect();
  });
  stage.ResetScreenEffects();
  DDSetVirtualBackBuffer(0);
}

void BM_Tint(benchmark::State& state, int bColorSurface) {
  cScreenColor& colour = SceneIn(1).m_Stage.Screen().m_ScreenColor;
  lpDTCon->bColorSurface = bColorSurface;
  colour.m_Shown = {true, 128, 255, 0, 0};
  Measure(state, [&colour] { colour.Draw(); });
  colour.Reset();
  lpDTCon->bColorSurface = 0;
}

void RegisterAll() {
  for (const int direct3D : {1, 0}) {
    const std::string mode = direct3D ? "D3D32" : "DD32";
    for (int kind = SCREFFECT_MOVE; kind <= SCREFFECT_MOSAIC; ++kind)
      benchmark::RegisterBenchmark((mode + "/ScrEffect/" + kKindNames[kind - 1]).c_str(), BM_ScrEffect, direct3D, kind)
          ->Unit(benchmark::kMicrosecond);
    // The 32-bit DirectDraw screen shows no tint.
    if (!direct3D) continue;
    benchmark::RegisterBenchmark((mode + "/ScreenColor/ChangeColor").c_str(), BM_Tint, 0)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((mode + "/ScreenColor/ColourSurface").c_str(), BM_Tint, 1)
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_lpRun.reset();
  return 0;
}
