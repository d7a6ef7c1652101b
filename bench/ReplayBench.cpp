// Benchmark: reading a one-hour replay of the sample's first stage again, as the game thread does
// at each start of the replay (216,000 frames whose input changes every 4 frames). Reported as
// "ms" per read and "budget_fraction", the share of a 16 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "FrameBudget.h"
#include "data/PlaySession.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "data/stage/StageLoad.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "platform/Path.h"
#include "shell/Input.h"
#include "support/GameSession.h"
#include "support/SampleGame.h"
#include "support/ScratchDir.h"

namespace {

constexpr int kHourFrames = 60 * 60 * 60;
constexpr int kFramesPerChange = 4;
constexpr const char* kStage = "data\\stg4\\Stage1.stg4_912";
constexpr const char* kReplayFile = "user_data\\rpl4\\hour.rpl4_912";

// An hour of play: the direction and the buttons change every 4 frames, never repeating the
// previous value, so every run is 4 frames long.
void RecordAnHour(cReplay& replay) {
  replay.SetDefaults();
  replay.m_nSeed = 12345;
  cInput input;
  for (int frame = 0; frame < kHourFrames; ++frame) {
    const int change = frame / kFramesPerChange;
    input.m_wDirection = static_cast<std::uint16_t>(1u << (change % 4));
    input.m_wButton = static_cast<std::uint16_t>(change % 2 == 0 ? 1 : 2);
    replay.Record(input);
  }
}

void BM_ReadOneHourReplay(benchmark::State& state) {
  ScratchDir dir;
  if (!WriteSampleGame() || !g_Database.LoadFiles() || !g_CommonPalette.LoadFromFile(g_PathTable[PATH_COMMONPALETTE])) {
    state.SkipWithError("the sample game could not be written with make-sample");
    return;
  }
  plat::InvalidatePathCache();
  if (!LoadStageForPlay(GameSession(), kStage, 0, &GameSession().m_StageDataLoaded, &GameSession().m_HeroCharaData)) {
    state.SkipWithError("the sample's first stage could not be loaded");
    return;
  }
  std::filesystem::create_directories("user_data/rpl4");
  RecordAnHour(GameSession().m_Replay);
  if (!GameSession().m_Replay.SaveFile(kReplayFile, GameSession().m_StageData, GameSession().m_StageDataLoaded,
                                       GameSession().m_PlayData)) {
    state.SkipWithError("the replay could not be written");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    if (!GameSession().LoadReplayFile(kReplayFile)) state.SkipWithError("read failed");
  ReportFrameShare(state, MsPerIteration(state, start));
  state.counters["runs_per_channel"] = static_cast<double>(GameSession().m_Replay.m_vecRunA.size());
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size("user_data/rpl4/hour.rpl4_912"));
}
BENCHMARK(BM_ReadOneHourReplay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
