// Benchmark: the block-character contacts of one frame, 250 characters against 50 block characters at 4 logic
// steps per frame (a fifth of the characters ride), reported as "budget_pct", the share of a 16 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "BenchStage.h"
#include "FrameBudget.h"
#include "data/records/CharaData.h"
#include "flow/FlowInterpreter.h"
#include "stage/Stage.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"

namespace {

constexpr int kCharas = 250;
constexpr int kBlockCharas = 50;

// A 60 x 30 stage at hit-check level 4: block characters in rows, each with characters standing
// on it (riders) or walking near it; every step the block characters move a little.
class Stage : public BenchStage {
 public:
  Stage() : BenchStage(60, 30, 4) {
    m_Scene.SetupMapBlocks(m_Data);
    for (int i = 0; i < kBlockCharas; ++i) {
      cCharaData def;
      def.m_bBlockChara = 1;
      cChara& b = m_Scene.NewChara();
      b.Setup(1000 + i, def, nullptr, 0, 0, 0);
      b.PlaceAtBlock(i % 25 * 2 + 2, i / 25 * 8 + 4);
      b.m_bExist = 1;
    }
    for (int i = 0; i < kCharas; ++i) {
      cCharaData def;
      def.m_cFlying = static_cast<std::int8_t>(i % 5 == 4 ? 2 : 0);
      cChara& c = m_Scene.NewChara();
      c.Setup(i + 2, def, nullptr, 0, 0, 0);
      const int block = i % kBlockCharas;
      c.PlaceAtBlock(block % 25 * 2 + 2 + (i / kBlockCharas) % 2, block / 25 * 8 + 3 - (i / kBlockCharas) / 2);
      c.m_bExist = 1;
      if (i < kBlockCharas) {
        c.m_bRiding = 1;
        c.m_nRideCharaId = 1000 + block;
      }
    }
    for (cChara& c : m_Scene.Charas()) c.SavePos();
    for (cChara& c : m_Scene.Charas())
      if (c.m_bRiding) m_Scene.CollideBlockCharas(c);
  }
  ~Stage() {
    m_Scene.Charas().Clear();
    m_Scene.MapBlocks().clear();
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // The moves are set up outside the timing; the contacts of every character are timed.
  double Frame() {
    double ms = 0.0;
    for (int step = 1; step <= m_Data.m_nStepsPerFrame; ++step) {
      ++m_nSteps;
      for (cChara& c : m_Scene.Charas()) {
        c.ClearBlockCharaContact();
        c.SavePos();
        if (!c.m_CharaData.m_bBlockChara) continue;
        const double d = (m_nSteps / 30 % 2 == 0 ? 0.5 : -0.5);
        c.m_dSpeedX = c.m_dSpeedY = d;
        c.m_dX += d;
        c.m_dY += d;
        c.FixPosX();
        c.FixPosY();
      }
      const auto start = std::chrono::steady_clock::now();
      for (cChara& c : m_Scene.Charas()) {
        if (c.m_CharaData.m_bBlockChara) continue;
        if (c.m_bRiding) benchmark::DoNotOptimize(m_Scene.CarryRider(c));
        benchmark::DoNotOptimize(m_Scene.CollideBlockCharas(c));
      }
      ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    return ms;
  }

 private:
  int m_nSteps = 0;
};

void BM_BlockCharaFrame(benchmark::State& state) {
  Stage stage;
  double ms = 0.0;
  for (auto _ : state) ms += stage.Frame();
  ms /= static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["ms"] = ms;
  state.counters["budget_pct"] = ms / kFrameBudgetMs * 100.0;
  state.counters["budget_fraction"] = ms / kFrameBudgetMs;
}
BENCHMARK(BM_BlockCharaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
