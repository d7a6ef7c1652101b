// Benchmark: one ranking window of twenty Japanese names, drawn by the sample game under
// Direct3D and DirectDraw at 32 bits, as a share of a 16 ms frame. The names are drawn without
// the font's glyph caches. Timed twice: the first draw after the 16-pixel font is made (its
// caches and its face hold only what start-up puts in them), and each draw of the page after
// that, as the ranking page draws it every frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "FrameBudget.h"
#include "data/system/SystemData.h"
#include "data/user/RankTable.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/text/Font.h"
#include "platform/SjisLiteral.h"
#include "scene/RankDraw.h"
#include "scene/SceneSurfaces.h"
#include "support/GameSession.h"
#include "support/StageRun.h"

namespace {

constexpr double kTargetFraction = 0.05;
constexpr int kIterations = 200;
constexpr int kX = 184, kY = 64;  // where the ranking page puts its window

// Names of kanji and kana beyond the fonts' fixed list, as players enter them.
const char* const kNames[RANKTABLE_PLACES] = {"山田太"_sj, "鈴木花"_sj, "佐藤翼"_sj, "高橋潤"_sj, "伊藤蓮"_sj,
                                              "渡辺凛"_sj, "中村陽"_sj, "小林葵"_sj, "加藤湊"_sj, "吉田楓"_sj,
                                              "山本蒼"_sj, "松本樹"_sj, "井上碧"_sj, "木村颯"_sj, "林結衣"_sj,
                                              "清水怜"_sj, "森田暖"_sj, "池田澪"_sj, "橋本陸"_sj, "石川雫"_sj};

cRankTable FullTable() {
  cRankTable table;
  table.m_bHighFirst = 1;
  for (int i = 0; i < RANKTABLE_PLACES; ++i) table.Insert(kNames[i], 100000 - 4321 * i);
  return table;
}

// The 16-pixel font as start-up makes it.
void RemakeRankFont() {
  g_Font[1].Release();
  CreateFonts(&g_Font[1], &g_FontTable[1], 1);
  g_Font[1].m_bIcons = g_SystemData.m_bFontOptionA;
  g_Font[1].m_bCenter = g_SystemData.m_bFontOptionB;
}

// Times DrawRankTable in mode `direct3D`; with bFirst the font is made anew before every draw,
// otherwise once before the first, untimed one.
void TimeDraws(benchmark::State& state, bool bFirst) {
  const int direct3D = static_cast<int>(state.range(0));
  StageRun run(StageRun::Options{.prepare = [direct3D] { WriteWindowSystemIni(direct3D); }});
  if (!run.Started() || (lpDTCon != nullptr) != (direct3D != 0)) {
    state.SkipWithError("the sample game did not start in this mode");
    return;
  }
  const cRankTable table = FullTable();
  RemakeRankFont();
  DrawRankTable(table, &BackBuffer, kX, kY, RANKKIND_SCORE, 3, GameSession().m_nPlayMode);
  double totalMs = 0;
  for (auto _ : state) {
    if (bFirst) {
      state.PauseTiming();
      RemakeRankFont();
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    DrawRankTable(table, &BackBuffer, kX, kY, RANKKIND_SCORE, 3, GameSession().m_nPlayMode);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const double ms = totalMs / static_cast<double>(state.iterations());
  ReportFrameShare(state, ms);
  std::printf("%s, %s: %.3f ms = %.3f of the %.0f ms frame (target %.2f)\n", direct3D ? "Direct3D" : "DirectDraw",
              bFirst ? "first draw after the font is made" : "each later draw", ms, ms / kFrameBudgetMs, kFrameBudgetMs,
              kTargetFraction);
}

void BM_FirstDraw(benchmark::State& state) { TimeDraws(state, true); }
void BM_EachFrame(benchmark::State& state) { TimeDraws(state, false); }
BENCHMARK(BM_FirstDraw)->ArgName("d3d")->Arg(1)->Arg(0)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EachFrame)->ArgName("d3d")->Arg(1)->Arg(0)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
