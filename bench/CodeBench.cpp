// Benchmark: one frame of "コードの実行" at 4 logic steps per frame with 100 statements a step (groups, rand, target statuses, assignments), reported as "budget_fraction", the share of a 16 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "FrameBudget.h"
#include "data/user/SaveData.h"
#include "flow/code/Code.h"
#include "stage/objects/chara/Targets.h"
#include "support/GameSession.h"
#include "support/TestStage.h"

namespace {

constexpr int kStepsPerFrame = 4;
constexpr int kStatementsPerStep = 100;

// Statements of the kinds flows use, taken in turn.
constexpr std::array kStatements = {
    "C1 = (C1 + 1) % 1000",
    "S2 = rand(1, 100) * 3",
    "my.v1 = tg.hp + (my.v1 - 1) / 2",
    "tg.v2 = rand(my.v1, 50) + C1",
    "C3 = (tg1.x_rel * 2 + tg1.y_rel) % 7",
    "my.power = (C1 * 3 + S2) / 4",
    "S4 = (rand(1,9) + (2 * (3 + C3))) - 1",
    "tg3.def = my.v1 + 10",
    "C5 = score + time * 2 - pl.hp",
    "tg.sp = tg.msp - rand(0, 5)",
};

class Stage {
 public:
  Stage() : m_Stage({.hitLevel = kStepsPerFrame, .map = true}) {
    cStage& scene = m_Stage.Stage();
    scene.StageVars().assign(cStage::kStageVars + 1, 0);
    GameSession().m_PlayData.m_CommonVar.assign(SAVE_COMMONVAR_COUNT, 0);
    cCharaData def;
    def.m_nMaxHp = 100;
    def.m_nMaxSp = 50;
    self = &Add(1, def, 400);
    SetTarget(*self, 0, &Add(2, def, 500), 0);
    SetTarget(*self, 2, &Add(3, def, 600), 0);
    scene.NewPlayer()->ResetFromData(&def, 700, 400, 0);
  }

  // The statements of one frame; returns how many failed, which should be none.
  int Frame() {
    cStage& scene = m_Stage.Stage();
    int failed = 0;
    for (int step = 0; step < kStepsPerFrame; ++step)
      for (int i = 0; i < kStatementsPerStep; ++i)
        failed += 1 - RunCode(scene, kStatements[static_cast<std::size_t>(i) % kStatements.size()], *self);
    return failed;
  }

 private:
  cChara& Add(int id, const cCharaData& def, double x) {
    cChara& chara = m_Stage.Stage().NewChara();
    cCharaData copy = def;
    chara.Setup(id, copy, nullptr, 0, 0, 0);
    chara.m_dX = x;
    chara.m_dY = 400;
    chara.m_bExist = 1;
    chara.UpdateScreenRect();
    return chara;
  }

  TestStage m_Stage;
  cChara* self = nullptr;
};

void BM_CodeOfAFrame(benchmark::State& state) {
  Stage stage;
  const auto start = std::chrono::steady_clock::now();
  int failed = 0;
  for (auto _ : state) failed += stage.Frame();
  const double ms = MsPerIteration(state, start);
  ReportFrameShare(state, ms);
  state.counters["statements"] = kStepsPerFrame * kStatementsPerStep;
  state.counters["failed"] = failed;
}
BENCHMARK(BM_CodeOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
