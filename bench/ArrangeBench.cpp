// Benchmark: one frame at 4 logic steps of 200 characters that each queue two arrangements per
// step and start their next shot command, which takes them, and 20 pictures shown again by their
// IDs every frame (a picture kept on a character by showing it each step). Reported as "ms" per
// frame and "budget_fraction", the share of a 16 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchStage.h"
#include "FrameBudget.h"
#include "data/flows/CmdType.h"
#include "data/flows/EdShot.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/records/CharaData.h"
#include "data/records/Database.h"
#include "flow/commands/CmdShowPicture.h"
#include "flow/runs/FlowRun.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/FlowRun.h"
#include "stage/objects/screen/Picture.h"

namespace {

constexpr int kCharas = 200;
constexpr int kPictures = 20;
constexpr const char* kPictureFile = "bmp\\picture\\Sign.bmp";

cFlowCmd ShotCmd() {
  cFlowCmd cmd;
  cmd.m_cType = CMD_SHOT;
  cmd.m_pEdShot = std::make_shared<cEdShot>();
  return cmd;
}

cArrange Arrange(int index, int op) {
  cArrange a;
  a.m_nParam[0] = CMD_SHOT;
  a.m_nParam[1] = index;
  a.m_nParam[2] = op;
  a.m_nParam[3] = 2;  // the character's variable 0
  return a;
}

// Picture 1 at a character's centre under `id`, until the stage ends.
cFlowCmd PictureCmd(int id) {
  cFlowCmd cmd;
  cmd.m_cType = CMD_SHOW_PICTURE;
  cmd.m_vecParam.assign(static_cast<std::size_t>(g_CmdTypeTable[CMD_SHOW_PICTURE].m_nParamCount), 0);
  cmd.m_vecParam[0] = 1;
  cmd.m_vecParam[1] = PICPOS_CHARA_CENTRE;
  cmd.m_vecParam[7] = 100;
  cmd.m_vecParam[8] = PICDISP_STAGE;
  cmd.m_vecParam[12] = 1;
  cmd.m_vecParam[13] = id;
  return cmd;
}

class ArrangeStage : public BenchStage {
 public:
  ArrangeStage() : BenchStage(60, 30, 4) {
    g_Database.m_vecPicture.resize(2);
    g_Database.m_vecPicture[1].m_strFile = kPictureFile;
    m_Flow.m_vecCmd = {ShotCmd()};
    for (int i = 0; i < kCharas; ++i) {
      cCharaData def;
      cChara& c = m_Scene.NewChara();
      c.Setup(i + 2, def, nullptr, 0, 0, 0);
      c.PlaceAtBlock(i % 58 + 1, i / 58 * 3 + 1);
      c.m_bExist = 1;
      c.m_vecVar.assign(4, 3);
      m_Flows.push_back(m_Flow);
    }
    int i = 0;
    for (cChara& c : m_Scene.Charas()) {
      cFlowRun& run = m_Runs.emplace_back();
      run.m_pFlow = &m_Flows[static_cast<std::size_t>(i++)];
      cCmdRun& cmdRun = run.m_vecCmdRun.emplace_back();
      cmdRun.m_pCmd = &run.m_pFlow->m_vecCmd[0];
      m_Charas.push_back(&c);
    }
    // Shown once: a file already loaded under the ID is kept, so the frames only show it again.
    for (int id = 0; id < kPictures; ++id) {
      m_PictureCmds.push_back(PictureCmd(id));
      PictureArgs args;
      args.nPosKind = PICPOS_CHARA_CENTRE;
      args.nPercent = 100;
      args.nDispMode = PICDISP_STAGE;
      args.bHasId = 1;
      args.nPictureId = id;
      ShownPicture& shown = m_Scene.ShownPictures().emplace_back(args);
      std::snprintf(shown.surface.szFile, sizeof shown.surface.szFile, "%s", kPictureFile);
    }
  }
  ~ArrangeStage() {
    m_Scene.ShownPictures().clear();
    m_Scene.Charas().Clear();
  }
  ArrangeStage(const ArrangeStage&) = delete;
  ArrangeStage& operator=(const ArrangeStage&) = delete;

  void Frame() {
    for (int step = 1; step <= m_Data.m_nStepsPerFrame; ++step) {
      for (std::size_t i = 0; i < m_Runs.size(); ++i) {
        cFlowRun& run = m_Runs[i];
        run.m_lstArrange.push_back(Arrange(19, CALCOP_ADD));
        run.m_lstArrange.push_back(Arrange(21, CALCOP_SUB));
        ResetCmdRun(run.m_vecCmdRun[0], *m_Charas[i], run);
      }
    }
    for (int id = 0; id < kPictures; ++id) {
      cCmdRun cmdRun;
      cmdRun.m_pCmd = &m_PictureCmds[static_cast<std::size_t>(id)];
      CmdShowPicture(cFlowContext{m_Scene, *m_Charas[static_cast<std::size_t>(id)], nullptr, cmdRun});
    }
  }
  int Steps() const { return m_Data.m_nStepsPerFrame; }
  int Pictures() const { return static_cast<int>(m_Scene.ShownPictures().size()); }
  int Speed() const { return m_Flows.front().m_vecCmd[0].m_pEdShot->m_sSpeed; }

 private:
  cFlow m_Flow;
  std::vector<cFlow> m_Flows;
  std::vector<cFlowRun> m_Runs;
  std::vector<cChara*> m_Charas;
  std::vector<cFlowCmd> m_PictureCmds;
};

void BM_ArrangementsAndPicturesOfAFrame(benchmark::State& state) {
  ArrangeStage stage;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) stage.Frame();
  const double ms = MsPerIteration(state, start);
  ReportFrameShare(state, ms);
  state.counters["steps"] = stage.Steps();
  state.counters["pictures"] = stage.Pictures();
  state.counters["speed"] = stage.Speed();
}
BENCHMARK(BM_ArrangementsAndPicturesOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
