// Benchmark: 1,000 shots of mixed movement kinds over the first screen of the sample's crowded
// stage (10 logic steps a frame), each as a share of a 16 ms frame: the play step's shot pass of
// one frame, the drawing of every shot, and the removal of them all in one step. Run it as it is for Direct3D and with --directdraw for
// DirectDraw, both in 32 bits.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "FrameBudget.h"
#include "data/flows/CmdType.h"
#include "data/flows/EdShot.h"
#include "data/stage/StageData.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "scene/play/StageScene.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/Shot.h"
#include "stage/shots/ShotList.h"
#include "support/GameSession.h"
#include "support/StageProbe.h"
#include "support/StageRun.h"

namespace {

constexpr int kShots = 1000;
// Straight, the three aims, the four homings, the wave and the fall.
constexpr int kMoveKinds = 10;

StageRun* g_lpRun = nullptr;

// The live shot list emptied and filled with kShots shots of the hero spread over the first
// screen, each kind in turn, flying through blocks so that none ends during a frame.
void FillShots(cStageScene& scene) {
  cShotList list(scene.m_Stage);
  list.Clear();
  cPlayer& hero = g_lpRun->Stage().Players()[0];
  const int left = static_cast<int>(scene.m_Stage.Camera().m_ScrollX.m_dPos),
            top = static_cast<int>(scene.m_Stage.Camera().m_ScrollY.m_dPos);
  for (int i = 0; i < kShots; ++i) {
    cEdShot record;
    record.SetDefaults();
    record.m_cMoveKind = static_cast<std::int8_t>(i % kMoveKinds);
    record.m_sMoveParam[0] = 1;
    record.m_sMoveParam[1] = 8;
    record.m_sSpeed = 20;
    record.m_bThroughBlocks = 1;
    record.m_bLifetime = 1;
    record.m_cScale = static_cast<std::int8_t>(1 + i % 2);
    ShotSpawn spawn;
    spawn.m_nW = spawn.m_nH = 16;
    spawn.m_nLifetime = 50;  // five seconds: none ends during the frame
    spawn.m_dVX = (i % 3) - 1.0;
    spawn.m_dVY = (i % 5 == 0) ? -1.0 : 0.0;
    spawn.m_nX = left + 16 + (i * 37) % 600;
    spawn.m_nY = top + 16 + (i * 53) % 400;
    cShot shot;
    shot.SetFromEdShot(scene.m_Stage.Ids().m_nNextShotId++, hero, CMD_SHOT, record, spawn);
    list.Add(shot).EnterRefs();
  }
}

void Report(benchmark::State& state, double ms) {
  ReportFrameShare(state, ms);
  state.counters["shots"] = kShots;
}

// Runs work on freshly filled shots as the benchmark's loop, the filling left out of the time;
// reports the milliseconds of one run.
template <class Work>
void MeasureOnFreshShots(benchmark::State& state, cStageScene& scene, Work work) {
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FillShots(scene);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    work();
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  Report(state, total / static_cast<double>(state.iterations()));
}

void BM_ShotPassOfAFrame(benchmark::State& state) {
  cStageScene& scene = *g_lpRun->Scene();
  MeasureOnFreshShots(state, scene, [&] {
    for (int step = 1; step <= GameSession().m_StageData.m_nStepsPerFrame; ++step) {
      cStageProbe::Clock(scene.m_Stage).m_nLogicStep = step;
      scene.m_Stage.StepShots();
    }
  });
  state.counters["left"] = static_cast<double>(scene.m_Stage.Shots().size());
  cShotList(scene.m_Stage).Clear();
}
BENCHMARK(BM_ShotPassOfAFrame)->Unit(benchmark::kMicrosecond);

void BM_ShotDrawing(benchmark::State& state) {
  cStageScene& scene = *g_lpRun->Scene();
  FillShots(scene);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    for (cShot& shot : scene.m_Stage.Shots()) {
      shot.Advance(0);
      shot.Draw(&BackBuffer);
    }
  const double ms = MsPerIteration(state, start);
  Report(state, ms);
  cShotList(scene.m_Stage).Clear();
}
BENCHMARK(BM_ShotDrawing)->Unit(benchmark::kMicrosecond);

// Every shot of the one shooter ends in the same step: their removal from play, with the back-entries
// they leave on the hero, and the freeing of their storage.
void BM_ShotsOfOneShooterEndTogether(benchmark::State& state) {
  cStageScene& scene = *g_lpRun->Scene();
  cShotList list(scene.m_Stage);
  MeasureOnFreshShots(state, scene, [&] {
    for (cShot& shot : scene.m_Stage.Shots()) list.Remove(shot);
    scene.m_Stage.CollectRemovedObjects();
  });
}
BENCHMARK(BM_ShotsOfOneShooterEndTogether)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bool directDraw = false;
  for (int i = 1; i < argc; ++i) directDraw = directDraw || std::strcmp(argv[i], "--directdraw") == 0;
  StageRun::Options options{.stageFile = "data/stg4/Stress.stg4_912"};
  if (directDraw)
    options.prepare = [] {
      std::ofstream("System.ini", std::ios::binary)
          << "Direct3D=0\r\nWindowMode=1\r\nBpp=32\r\nVSync=0\r\nShowFps=0\r\nExit\r\n";
    };
  StageRun run(options);
  if (!run.Started() || !run.ReachPlay()) {
    std::fprintf(stderr, "the crowded stage does not play:\n%s\n", run.Log().c_str());
    return 1;
  }
  std::printf("%s, %d bits, logic steps per frame %d\n", lpDTCon ? "Direct3D" : "DirectDraw", static_cast<int>(nBpp),
              GameSession().m_StageData.m_nStepsPerFrame);
  g_lpRun = &run;
  int benchArgc = 0;
  char* benchArgv[8] = {};
  for (int i = 0; i < argc && benchArgc < 8; ++i)
    if (std::strcmp(argv[i], "--directdraw") != 0) benchArgv[benchArgc++] = argv[i];
  benchmark::Initialize(&benchArgc, benchArgv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_lpRun = nullptr;
  return 0;
}
