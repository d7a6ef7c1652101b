// Benchmark: one frame of 500 characters and 200 items at 4 logic steps per frame (update, both
// movements and the screen rectangle every step), reported as "budget_pct", the share of a 16 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BenchStage.h"
#include "FrameBudget.h"
#include "data/records/CharaData.h"
#include "data/records/ItemData.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "flow/FlowInterpreter.h"
#include "stage/Stage.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/Item.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "support/StageProbe.h"

namespace {

constexpr int kCharas = 500;
constexpr int kItems = 200;

// A 60 x 30 stage at hit-check level 4; characters walk or fly across it at varied speeds,
// items stand on cells; the hero is there for the characters to target.
class Stage : public BenchStage {
 public:
  Stage() : BenchStage(60, 30, 4) {
    m_Scene.SetupMapBlocks(m_Data);

    cCharaData heroDef;
    cPlayer* hero = m_Scene.NewPlayer();
    hero->ResetFromData(&heroDef, 320, 320, 0);
    for (int i = 0; i < kCharas; ++i) {
      cCharaData def;
      def.m_cFlying = static_cast<std::int8_t>(i % 3 == 0 ? 0 : 1);
      cChara& c = m_Scene.NewChara();
      c.Setup(i + 2, def, nullptr, 0, 0, 0);
      c.PlaceAtBlock(i % 58 + 1, i / 58 * 3 + 1);
      c.InitRefs(nullptr);
      c.m_dMoveSpeedX = (i % 7 - 3) * 0.25;
      c.m_dMoveSpeedY = c.m_bFly ? (i % 5 - 2) * 0.25 : 0.0;
      c.m_bExist = c.m_bActing = 1;
    }
    for (int i = 0; i < kItems; ++i) {
      cItemData def;
      def.m_cEnlarge = static_cast<std::int8_t>(1 + i % 2);
      cItem& item = m_Scene.NewItem();
      item.Setup(1000 + i, def, 0);
      item.PlaceAtBlock(i % 58 + 1, i / 58 * 5 + 2);
    }
  }
  ~Stage() {
    m_Scene.Items().Clear();
    m_Scene.Charas().Clear();
    m_Scene.Players().Clear();
    m_Scene.MapBlocks().clear();
  }

  void Frame() {
    for (int step = 1; step <= m_Data.m_nStepsPerFrame; ++step) {
      cStageProbe::Clock(m_Scene).m_nLogicStep = step;
      for (cChara& c : m_Scene.Charas()) {
        benchmark::DoNotOptimize(c.Update(0));
        benchmark::DoNotOptimize(c.MoveX());
        c.AddGravity();
        benchmark::DoNotOptimize(c.MoveY());
        c.UpdateScreenRect();
      }
      for (cItem& item : m_Scene.Items()) {
        item.UpdateScreenRect();
        benchmark::DoNotOptimize(item.IsOnScreen());
      }
    }
  }
};

void BM_StageObjectFrame(benchmark::State& state) {
  Stage stage;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) stage.Frame();
  const double ms = MsPerIteration(state, start);
  state.counters["ms"] = ms;
  state.counters["budget_pct"] = ms / kFrameBudgetMs * 100.0;
}
BENCHMARK(BM_StageObjectFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
