// Benchmark: the item pick-up of one frame at 4 logic steps per frame with 500 items and 250 characters
// present. Most items lie away from the hero; a few touch items stand under it and stay, so every
// step raises its hit-item trigger for each of them. Reported as "ms" per frame and "budget_fraction",
// the share of a 16 ms frame.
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
#include "stage/map/ScrollAxis.h"
#include "stage/objects/Item.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "support/StageProbe.h"

namespace {

constexpr int kItems = 500;
constexpr int kTouching = 6;  // touch items under the hero
constexpr int kCharas = 250;

// A 60 x 30 stage at hit-check level 4; the hero stands at (640, 640).
class PickUpStage : public BenchStage {
 public:
  PickUpStage() : BenchStage(60, 30, 4) {
    cCharaData heroDef;
    m_Hero = m_Scene.NewPlayer();
    m_Hero->ResetFromData(&heroDef, 640, 640, 0);
    m_Hero->m_nId = 1;
    m_Hero->m_bExist = 1;
    m_Hero->m_ItemHitBox.dLeft = 640;
    m_Hero->m_ItemHitBox.dTop = 640;
    m_Hero->m_ItemHitBox.dRight = 671;
    m_Hero->m_ItemHitBox.dBottom = 671;

    for (int i = 0; i < kCharas; ++i) {
      cCharaData def;
      cChara& c = m_Scene.NewChara();
      c.Setup(i + 2, def, nullptr, 0, 0, 0);
      c.PlaceAtBlock(i % 58 + 1, i / 58 * 3 + 1);
      c.m_bExist = 1;
    }
    for (int i = 0; i < kItems; ++i) {
      cItemData def;
      def.m_sGraphic = 1;
      const bool touching = i % (kItems / kTouching) == 0 && i / (kItems / kTouching) < kTouching;
      // Away from the hero, once and touch items alike; under it, touch items only, which stay.
      def.m_cPickUp = static_cast<std::int8_t>(touching || i % 2 ? ITEMPICKUP_ALWAYS : ITEMPICKUP_ONCE);
      cItem& item = m_Scene.NewItem();
      item.Setup(1000 + i, def, 0);
      item.m_bExist = 1;
      const double x = touching ? 640 + i % 16 : 32.0 * (i % 58 + 1);
      const double y = touching ? 640 : 32.0 * (i / 58 * 3 + 2) + (i / 58 % 2 ? 0 : 800);
      item.m_dX = x;
      item.m_dY = y;
      item.m_dRight = x + 31;
      item.m_dBottom = y + 31;
    }
  }
  ~PickUpStage() {
    m_Scene.Items().Clear();
    m_Scene.Charas().Clear();
    m_Scene.Players().Clear();
  }
  PickUpStage(const PickUpStage&) = delete;
  PickUpStage& operator=(const PickUpStage&) = delete;

  void Frame() {
    for (int step = 1; step <= m_Data.m_nStepsPerFrame; ++step) {
      cStageProbe::Clock(m_Scene).m_nLogicStep = step;
      benchmark::DoNotOptimize(m_Scene.PickUpItems(*m_Hero));
    }
  }
  int Steps() const { return m_Data.m_nStepsPerFrame; }
  int Touching() const { return static_cast<int>(m_Hero->m_lstTouchItem.size()); }
  int Items() const { return static_cast<int>(m_Scene.Items().size()); }
  int Charas() const { return static_cast<int>(m_Scene.Charas().size()); }

 private:
  cPlayer* m_Hero = nullptr;
};

void BM_PickUpOfAFrame(benchmark::State& state) {
  PickUpStage stage;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) stage.Frame();
  const double ms = MsPerIteration(state, start);
  ReportFrameShare(state, ms);
  state.counters["steps"] = stage.Steps();
  state.counters["items"] = stage.Items();
  state.counters["charas"] = stage.Charas();
  state.counters["touching"] = stage.Touching();
}
BENCHMARK(BM_PickUpOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
