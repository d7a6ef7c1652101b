// Benchmark: the hit passes of one frame at hit-check level 10 (ten logic steps) with 100 characters
// without power in four groups, all on screen and all touching each other, reported as
// "budget_fraction", the share of a 16 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BenchStage.h"
#include "FrameBudget.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "flow/FlowInterpreter.h"
#include "stage/Stage.h"
#include "stage/map/ScrollAxis.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "support/StageProbe.h"

namespace {

constexpr int kCharas = 100;
constexpr int kGroupsUsed = 4;
constexpr int kHitLevel = 10;

class Crowd : public BenchStage {
 public:
  Crowd() : BenchStage(30, 20, kHitLevel) {
    m_Data.m_nShotHitsPerFrame = 0;
    for (int i = 0; i < kCharas; ++i) {
      cChara& c = m_Scene.NewChara();
      c.ResetFromData(nullptr, 0, 0, 0);
      c.m_nId = i;
      c.m_nOperation = 1;
      c.m_nBlockKind = i % kGroupsUsed;
      c.m_bExist = c.m_bOnScreen = 1;
      c.m_CharaData.m_nMaxHp = c.m_nHp = 10;
      // Overlapping boxes, shifted a little so no two are equal.
      for (HitBox* box : {&c.m_BodyHitBox, &c.m_ShotHitBox}) {
        box->dLeft = 400 + i % 7;
        box->dTop = 400 + i % 5;
        box->dRight = box->dLeft + 31;
        box->dBottom = box->dTop + 31;
      }
      m_Scene.CharasByGroup()[static_cast<std::size_t>(c.m_nBlockKind)].push_back(&c);
    }
  }
  ~Crowd() { m_Scene.Charas().Clear(); }
  using BenchStage::m_Data;
  using BenchStage::m_Scene;
};

void BM_HitPassesOfAFrame(benchmark::State& state) {
  Crowd crowd;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int step = 1; step <= crowd.m_Data.m_nStepsPerFrame; ++step) {
      cStageProbe::Clock(crowd.m_Scene).m_nLogicStep = step;
      benchmark::DoNotOptimize(crowd.m_Scene.ProcessHits());
    }
  }
  const double ms = MsPerIteration(state, start);
  ReportFrameShare(state, ms);
  state.counters["steps"] = crowd.m_Data.m_nStepsPerFrame;
}
BENCHMARK(BM_HitPassesOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
