// Benchmark: one frame at hit-check level 10 of the hero trying 16 edge flows of four key conditions
// at tolerance 10 against full key histories, reported as "budget_fraction", the share of a 16 ms
// frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "FrameBudget.h"
#include "data/flows/Flow.h"
#include "data/flows/KeyCond.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "flow/FlowInterpreter.h"
#include "flow/conditions/KeyCondCheck.h"
#include "shell/Input.h"
#include "stage/Stage.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/chara/Player.h"
#include "support/GameSession.h"

namespace {

constexpr int kFlows = 16;
constexpr int kTolerance = 10;
constexpr int kHitLevel = 10;
constexpr int kLineDownRight = 8, kLineRight = 2, kLineB1 = 11;

void Record(cInput& input, std::int16_t dir, std::int16_t buttons, int frames) {
  for (int f = 0; f < frames; ++f) {
    input.m_wDirection = dir;
    input.m_wButton = buttons;
    input.RecordTransitions();
  }
}

cKeyCond Pressed(int line) {
  cKeyCond cond;
  cond.m_vecKeyState[static_cast<std::size_t>(line)] = 1;
  cond.m_bAnyHold = 1;
  return cond;
}

class KeyedHero {
 public:
  KeyedHero() {
    g_SystemData.SetDefaults();
    m_Data.SetDefaults();
    m_Data.SetHitLevel(kHitLevel);
    // Keys mashed long enough that every line keeps all its runs, then a quarter circle forward
    // and button 1 held now.
    std::uint32_t seed = 1;
    for (int i = 0; i < 400; ++i) {
      seed = seed * 214013u + 2531011u;
      Record(m_Input, static_cast<std::int16_t>((seed >> 16) & 15), static_cast<std::int16_t>((seed >> 20) & 255),
             1 + static_cast<int>((seed >> 28) & 3));
    }
    Record(m_Input, INPUT_DOWN, 0, 3);
    Record(m_Input, INPUT_DOWN | INPUT_RIGHT, 0, 3);
    Record(m_Input, INPUT_RIGHT, 0, 3);
    Record(m_Input, INPUT_RIGHT, 1, 2);
    // The flows differ in their first condition, one line each: one of them is the motion entered,
    // the others are searched for through the whole tolerance and the retry.
    std::vector<cFlow> flows(kFlows);
    for (int i = 0; i < kFlows; ++i) {
      cFlow& flow = flows[static_cast<std::size_t>(i)];
      flow.m_cFlowId = static_cast<std::int8_t>(i + 1);
      flow.m_cKeyTolerance = kTolerance;
      flow.m_vecKeyCond = {Pressed(i), Pressed(kLineDownRight), Pressed(kLineRight), Pressed(kLineB1)};
    }
    m_Hero = m_Scene.NewPlayer();
    m_Hero->ResetFromData(nullptr, 0, 0, 0);
    m_Hero->m_lpInput = &m_Input;
    m_Hero->SetFlowList(flows, 0, -1);
  }
  KeyedHero(const KeyedHero&) = delete;
  KeyedHero& operator=(const KeyedHero&) = delete;

  // Each step tries every flow; no flow starts, as the frame's flows would once one has.
  int Frame() {
    int matched = 0;
    for (int step = 0; step < m_Data.m_nStepsPerFrame; ++step)
      for (cFlowRun& run : m_Hero->m_vecFlowRun) {
        run.m_bKeyLatch = 0;
        matched += CheckFlowKeyConds(*m_Hero, run);
      }
    return matched;
  }

  cStageData m_Data;
  cInput m_Input;
  cStage m_Scene{m_Data, PlayerFlows(), GameSession(), g_bCloseDecided};
  cPlayer* m_Hero = nullptr;
};

void BM_KeyFlowsOfAFrame(benchmark::State& state) {
  KeyedHero hero;
  int matched = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    matched = hero.Frame();
    benchmark::DoNotOptimize(matched);
  }
  const double ms = MsPerIteration(state, start);
  ReportFrameShare(state, ms);
  state.counters["matches"] = matched;
  state.counters["tries"] = static_cast<double>(hero.m_Data.m_nStepsPerFrame) * kFlows;
}
BENCHMARK(BM_KeyFlowsOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
