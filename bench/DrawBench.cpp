// Benchmark: the play scene's picture of a stress stage, each as a share of a 16 ms frame: four
// picture layers (three behind the stage, one in front, tiled at half the camera's pace, two of
// them auto-scrolling), every map cell a block, and 200 characters on screen, each running one
// character effect looped (plain and the kinds 1 to 16 in turn, every other one enlarged two or
// three times). Timed: the scene's whole Draw, then each pass of it on its own (each map layer
// with every cell on it), then one character's draw per effect kind. Run it as it is for Direct3D
// and with --directdraw for DirectDraw, both in 32 bits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FrameBudget.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/BlockData.h"
#include "data/records/CharaData.h"
#include "data/records/Database.h"
#include "data/records/EffectKindTables.h"
#include "data/records/PaletteData.h"
#include "data/stage/StageData.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "scene/CyclePalette.h"
#include "scene/play/ObjectBatch.h"
#include "scene/play/StageScene.h"
#include "stage/draw/DistanceDisplay.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/Item.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/shots/Shot.h"
#include "support/GameSession.h"
#include "support/StageRun.h"

namespace {

constexpr double kTargetFraction = 0.25;
constexpr const char* kStageFile = "data/stg4/Stress.stg4_912";
// The sample's first stage lends its sky and the pictures of its two layers.
constexpr const char* kLookFile = "data/stg4/Stage1.stg4_912";
constexpr int kCharas = 200;
constexpr int kCharaColumns = 20;  // a screen's width of cells
// An enlarged character grows upwards from its cell: three times as tall, it needs two rows above.
constexpr int kCharaTopRow = 2;
// Plain, then the character-effect kinds 1 to 16.
constexpr int kVariants = CHARA_EFFECT_KIND_MAX + 1;
const char* const kVariantNames[kVariants] = {"plain",        "burst", "split_rows", "split_columns", "wave_rows",
                                              "wave_columns", "blink", "rotation_a", "rotation_b",    "depth_rotation",
                                              "circle",       "zoom",  "lens",       "colour_change", "translucent",
                                              "mosaic",       "blur"};

StageRun* g_lpRun = nullptr;
// CharaEffect.dat entry of kind 1; kind k follows at k - 1 after it.
int g_nFirstKindEntry = 0;
// Each live map cell's layer as the stage file places it.
std::vector<std::int8_t> g_vecStageLayers;
std::map<std::string, double> g_mapMs;

// --- the stage, written into the game folder before the start ---

cCharaEffectData KindEntry(int kind) {
  cCharaEffectData e;
  e.m_strName = g_CharaEffectNames[kind - 1];
  e.m_nKind = kind;
  for (int slot = 0; slot < EFFECT_PARAM_COUNT; ++slot) e.m_nParam[slot] = g_CharaEffectParams[kind][slot].m_sDefault;
  return e;
}

// One character effect of every kind at its parameters' defaults, after the sample's own.
bool AddEffectKinds() {
  if (!g_Database.LoadFiles()) return false;
  g_nFirstKindEntry = static_cast<int>(g_Database.m_vecCharaEffect.size());
  for (int kind = 1; kind <= CHARA_EFFECT_KIND_MAX; ++kind) g_Database.m_vecCharaEffect.push_back(KindEntry(kind));
  return g_Database.SaveFiles() != 0;
}

// Every cell a block of the stage's ground, on layer 0 and 1 in a chequer; the stage's own ground
// stays solid under the hero, the rest lets everything through.
bool FillMap(cStageData& s) {
  if (s.m_vecBlock.empty() || s.m_nWidth <= 0 || s.m_nHeight <= 0) return false;
  const cBlockData ground = s.m_vecBlock.front();
  std::vector<bool> solid(static_cast<std::size_t>(s.m_nWidth * s.m_nHeight));
  for (const cBlockData& b : s.m_vecBlock) solid[static_cast<std::size_t>(b.m_sCellY * s.m_nWidth + b.m_sCellX)] = true;
  s.m_vecBlock.clear();
  for (int y = 0; y < s.m_nHeight; ++y)
    for (int x = 0; x < s.m_nWidth; ++x) {
      cBlockData b = ground;
      if (!solid[static_cast<std::size_t>(y * s.m_nWidth + x)]) b.m_cHit = BLOCKHIT_NONE;
      b.m_cLayer = static_cast<std::int8_t>((x + y) % 2);
      b.m_sCellX = static_cast<std::int16_t>(x);
      b.m_sCellY = static_cast<std::int16_t>(y);
      s.m_vecBlock.push_back(b);
    }
  return true;
}

// kCharas still, harmless flyers over the first screen above the hero's row, then the hero.
bool PlaceCharas(cStageData& s) {
  const cCharaData* flyer = nullptr;
  const cCharaData* hero = nullptr;
  for (const cCharaData& c : s.m_vecChara) {
    if (c.m_cOperatedBy != 0 && c.m_cFlying != 0 && !flyer) flyer = &c;
    if (c.m_cOperatedBy == 0 && !hero) hero = &c;
  }
  if (!flyer || !hero) return false;
  cCharaData still = *flyer;
  still.m_vecFlow.clear();
  still.m_nBodyPower = 0;
  still.m_cBodyImpact = 0;
  still.m_cAppearEffectMode = 0;
  still.m_bAppearEffectLoop = 1;
  std::vector<cCharaData> placed;
  for (int i = 0; i < kCharas; ++i) {
    cCharaData c = still;
    const int variant = i % kVariants;
    c.m_sAppearEffect = static_cast<std::int16_t>(variant == 0 ? 0 : g_nFirstKindEntry + variant - 1);
    c.m_cEnlarge = static_cast<std::int8_t>(i % 2 == 0 ? 1 : 2 + i / 2 % 2);
    c.m_sCellX = static_cast<std::int16_t>(i % kCharaColumns);
    c.m_sCellY = static_cast<std::int16_t>(kCharaTopRow + i / kCharaColumns);
    placed.push_back(c);
  }
  placed.push_back(*hero);
  s.m_vecChara = std::move(placed);
  return true;
}

// The look's sky fill, then its hills and clouds: hills, clouds drifting sideways and clouds
// drifting both ways behind the stage, clouds drifting the other way in front.
bool SetLayers(cStageData& s, const cStageData& look) {
  std::vector<cBackgroundData> fills, pictures;
  for (const cBackgroundData& layer : look.m_vecBackground) (layer.m_bFill ? fills : pictures).push_back(layer);
  if (fills.empty() || pictures.size() < 2) return false;
  auto layer = [](cBackgroundData l, int pass, double autoX, double autoY) {
    l.m_nPass = pass;
    l.m_dScrollRateX = l.m_dScrollRateY = 0.5;
    l.m_bAutoScrollX = autoX != 0 ? 1 : 0;
    l.m_bAutoScrollY = autoY != 0 ? 1 : 0;
    l.m_dAutoSpeedX = autoX;
    l.m_dAutoSpeedY = autoY;
    return l;
  };
  s.m_vecBackground = {fills.front(), layer(pictures[0], 0, 0, 0), layer(pictures[1], 0, 0.5, 0),
                       layer(pictures[1], 0, 0.3, 0.2), layer(pictures[1], 1, -1.0, 0)};
  return true;
}

bool WriteStage() {
  cStageData stage, look;
  if (!AddEffectKinds() || !g_CommonPalette.LoadFromFile(g_PathTable[PATH_COMMONPALETTE])) return false;
  if (!stage.LoadFromFile(kStageFile) || !look.LoadFromFile(kLookFile)) return false;
  if (!FillMap(stage) || !PlaceCharas(stage) || !SetLayers(stage, look)) return false;
  return stage.SaveToFile(kStageFile);
}

// --- timing ---

// Every cell on `layer`, or with -1 on the layer the stage file gives it.
void SetMapLayers(int layer) {
  for (std::size_t i = 0; i < g_lpRun->Stage().MapBlocks().size() && i < g_vecStageLayers.size(); ++i)
    g_lpRun->Stage().MapBlocks()[i].m_cLayer = layer < 0 ? g_vecStageLayers[i] : static_cast<std::int8_t>(layer);
}

// Runs `draw` as the benchmark's loop; the milliseconds of one call.
double TimeLoop(benchmark::State& state, const std::function<void()>& draw) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) draw();
  return MsPerIteration(state, start);
}

void Report(benchmark::State& state, const std::string& name, double ms) {
  ReportFrameShare(state, ms);
  g_mapMs[name] = ms;
}

void BM_Draw(benchmark::State& state) {
  cStageScene& scene = *g_lpRun->Scene();
  SetMapLayers(-1);
  Report(state, "Draw", TimeLoop(state, [&] { scene.ShowFrame({.bPlay = true, .bHint = false}); }));
}

struct Pass {
  const char* name;
  int mapLayer;  // every cell's layer while the pass runs; -1 as the stage has them
  std::function<void(cStageScene&)> draw;
};

const std::vector<Pass>& Passes() {
  static const std::vector<Pass> passes = {
      {"backgrounds_back", -1,
       [](cStageScene& s) {
         s.StepBackgroundScroll();
         s.DrawBackgrounds(&BackBuffer, 0);
       }},
      {"map_layer_0", 0,
       [](cStageScene& s) {
         s.AdvanceMapLayer(0);
         s.DrawMapLayer(&BackBuffer, 0);
       }},
      {"hero", -1,
       [](cStageScene& s) {
         ObjectBatch batch;
         s.m_Stage.AdvanceHero(false, s.m_nFramesShown);
         s.DrawHero();
       }},
      {"items", -1,
       [](cStageScene&) {
         ObjectBatch batch;
         for (cItem& item : g_lpRun->Stage().Items()) {
           if (!item.m_bExist) continue;
           item.Advance(0);
           item.Draw(&BackBuffer);
         }
       }},
      {"characters", -1,
       [](cStageScene& s) {
         ObjectBatch batch;
         for (cChara& chara : g_lpRun->Stage().Charas()) {
           s.m_Stage.AdvanceChara(chara, false, s.m_nFramesShown);
           s.DrawChara(chara);
         }
       }},
      {"shots", -1,
       [](cStageScene& s) {
         ObjectBatch batch;
         for (cShot& shot : s.m_Stage.Shots()) {
           if (!shot.m_bOnScreen) continue;
           shot.Advance(0);
           shot.Draw(&BackBuffer);
         }
       }},
      {"map_layer_1", 1,
       [](cStageScene& s) {
         s.AdvanceMapLayer(1);
         s.DrawMapLayer(&BackBuffer, 1);
       }},
      {"front_layers", -1, [](cStageScene& s) { s.DrawBackgrounds(&BackBuffer, 1); }},
      {"distance_marks", -1,
       [](cStageScene& s) { DrawDistanceConds(s.m_Stage, &BackBuffer, AdvanceDistanceConds(s.m_Stage)); }},
      {"pictures", -1,
       [](cStageScene& s) {
         for (const int side : {0, 1}) {
           s.AdvancePictures(side, 0);
           s.DrawPictures(&BackBuffer, side);
         }
       }},
      {"effects", -1,
       [](cStageScene& s) {
         s.AdvanceEffects(0);
         s.DrawEffects(&BackBuffer);
       }},
      {"status_bar", -1, [](cStageScene& s) { s.DrawStatusBar(&BackBuffer); }},
      {"time_limit", -1,
       [](cStageScene& s) {
         s.AdvanceTimeLimit(1);
         s.DrawTimeLimit(&BackBuffer);
       }},
      {"palette_cycle", -1, [](cStageScene&) { CyclePalette(); }},
  };
  return passes;
}

void BM_Pass(benchmark::State& state, const Pass* pass) {
  cStageScene& scene = *g_lpRun->Scene();
  SetMapLayers(pass->mapLayer);
  Report(state, pass->name, TimeLoop(state, [&] { pass->draw(scene); }));
  SetMapLayers(-1);
}

int VariantOf(const cChara& chara) {
  const int entry = chara.m_CharaData.m_sAppearEffect;
  return entry == 0 ? 0 : entry - g_nFirstKindEntry + 1;
}

// One character's draw, averaged over the characters of the variant at the size asked.
void BM_CharaKind(benchmark::State& state, int variant, bool enlarged) {
  cStageScene& scene = *g_lpRun->Scene();
  std::vector<cChara*> charas;
  for (cChara& chara : g_lpRun->Stage().Charas())
    if (VariantOf(chara) == variant && (chara.m_CharaData.m_cEnlarge > 1) == enlarged) charas.push_back(&chara);
  if (charas.empty()) {
    state.SkipWithError("no character of this kind and size");
    return;
  }
  const double ms = TimeLoop(state, [&] {
    ObjectBatch batch;
    for (cChara* chara : charas) {
      scene.m_Stage.AdvanceChara(*chara, false, scene.m_nFramesShown);
      scene.DrawChara(*chara);
    }
  });
  const double us = ms * 1000.0 / static_cast<double>(charas.size());
  state.counters["us_per_chara"] = us;
  state.counters["charas"] = static_cast<double>(charas.size());
  g_mapMs[std::string("kind/") + kVariantNames[variant] + (enlarged ? "/enlarged" : "/x1")] = us / 1000.0;
}

void RegisterAll() {
  benchmark::RegisterBenchmark("Draw", BM_Draw)->Unit(benchmark::kMicrosecond);
  for (const Pass& pass : Passes())
    benchmark::RegisterBenchmark((std::string("Pass/") + pass.name).c_str(), BM_Pass, &pass)
        ->Unit(benchmark::kMicrosecond);
  for (int variant = 0; variant < kVariants; ++variant)
    for (const bool enlarged : {false, true})
      benchmark::RegisterBenchmark(
          (std::string("CharaDraw/") + kVariantNames[variant] + (enlarged ? "/enlarged" : "/x1")).c_str(), BM_CharaKind,
          variant, enlarged)
          ->Unit(benchmark::kMicrosecond);
}

double Got(const std::string& name) {
  const auto it = g_mapMs.find(name);
  return it == g_mapMs.end() ? 0.0 : it->second;
}

void PrintSummary(const char* mode) {
  // A run filtered to some of the benchmarks has no whole summary to give.
  if (g_mapMs.size() != 1 + Passes().size() + 2 * kVariants) return;
  std::printf("\n%s, 32 bits, against the %.0f ms frame (target %.2f):\n", mode, kFrameBudgetMs, kTargetFraction);
  const double frame = Got("Draw");
  std::printf("  Draw, map cells split between the layers  %8.3f ms  %.3f\n", frame, frame / kFrameBudgetMs);
  double sum = 0;
  for (const Pass& pass : Passes()) {
    const double ms = Got(pass.name);
    sum += ms;
    std::printf("    %-38s %8.3f ms  %.3f\n", pass.name, ms, ms / kFrameBudgetMs);
  }
  std::printf("  passes, both map layers full             %8.3f ms  %.3f  %s\n", sum, sum / kFrameBudgetMs,
              std::max(frame, sum) / kFrameBudgetMs <= kTargetFraction ? "within the target" : "OVER the target");
  std::printf("  one character's draw by effect kind (us): x1, enlarged\n");
  for (int variant = 0; variant < kVariants; ++variant) {
    const std::string key = std::string("kind/") + kVariantNames[variant];
    std::printf("    %2d %-16s %8.2f %8.2f\n", variant, kVariantNames[variant], Got(key + "/x1") * 1000.0,
                Got(key + "/enlarged") * 1000.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool directDraw = false;
  for (int i = 1; i < argc; ++i) directDraw = directDraw || std::strcmp(argv[i], "--directdraw") == 0;
  bool written = false;
  StageRun::Options options{.stageFile = kStageFile};
  options.prepare = [&] {
    if (directDraw)
      std::ofstream("System.ini", std::ios::binary)
          << "Direct3D=0\r\nWindowMode=1\r\nBpp=32\r\nVSync=0\r\nShowFps=0\r\nExit\r\n";
    written = WriteStage();
  };
  StageRun run(options);
  if (!written || !run.Started() || !run.ReachPlay()) {
    std::fprintf(stderr, "the stress stage %s:\n%s\n", written ? "does not play" : "could not be written",
                 run.Log().c_str());
    return 1;
  }
  for (const cMapBlock& cell : run.Stage().MapBlocks()) g_vecStageLayers.push_back(cell.m_cLayer);
  int shown = 0;
  for (const cChara& c : run.Stage().Charas()) shown += c.m_bExist && c.m_bOnScreen ? 1 : 0;
  const char* mode = lpDTCon ? "Direct3D" : "DirectDraw";
  std::printf("%s, %d bits: %zu characters, %d on screen; %zu background layers\n", mode, static_cast<int>(nBpp),
              run.Stage().Charas().size(), shown, GameSession().m_StageData.m_vecBackground.size());
  g_lpRun = &run;
  int benchArgc = 0;
  char* benchArgv[8] = {};
  for (int i = 0; i < argc && benchArgc < 8; ++i)
    if (std::strcmp(argv[i], "--directdraw") != 0) benchArgv[benchArgc++] = argv[i];
  RegisterAll();
  benchmark::Initialize(&benchArgc, benchArgv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary(mode);
  g_lpRun = nullptr;
  return 0;
}
