// A character's flow list: installing flows with their runs, re-linking, replacing and removing them.
#include "flow/runs/FlowList.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

#include "data/flows/Flow.h"
#include "flow/runs/FlowInstall.h"
#include "flow/runs/FlowRun.h"
#include "flow/runs/LoopCmds.h"
#include "shell/Checked.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// The run of flow `flow` at position `index`, pointed at the flow's own items.
void LinkRun(cFlowRun& run, int index, cFlow& flow) {
  run.m_nIndex = index;
  run.m_pFlow = &flow;
  run.m_vecKeyCond.resize(flow.m_vecKeyCond.size());
  for (std::size_t k = 0; k < run.m_vecKeyCond.size(); ++k) run.m_vecKeyCond[k] = &flow.m_vecKeyCond[k];
  for (std::size_t k = 0; k < run.m_vecCmdRun.size(); ++k)
    run.m_vecCmdRun[k].m_pCmd = &CheckedAt(flow.m_vecCmd, static_cast<long long>(k));
}

}  // namespace

int SetFlowList(cCharaBase& chara, const std::vector<cFlow>& flows, int insert, int pos) {
  RetireFlowsInUse(chara);
  std::vector<cFlow>& list = chara.m_CharaData.m_vecFlow;
  std::vector<cFlowRun>& runs = chara.m_vecFlowRun;
  const std::size_t count = flows.size();
  std::size_t first = 0;
  if (insert) {
    std::vector<cFlow> added = flows;
    for (cFlow& flow : added) ExpandLoopCmds(flow.m_vecCmd);
    // Only a real flow index places them there: any other position, -1 among them, appends.
    first = pos >= 0 && static_cast<std::size_t>(pos) < list.size() ? static_cast<std::size_t>(pos) : list.size();
    const auto at = static_cast<std::ptrdiff_t>(first);
    list.insert(list.begin() + at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    runs.insert(runs.begin() + at, count, cFlowRun());
  } else {
    if (&flows != &list) list = flows;
    for (cFlow& flow : list) ExpandLoopCmds(flow.m_vecCmd);
    runs.assign(count, cFlowRun());
  }
  for (std::size_t j = first; j < first + count; ++j) {
    cFlowRun& run = runs[j];
    cFlow& flow = list[j];
    run.m_nSerial = chara.m_nFlowSerial++;
    run.m_vecCmdRun.assign(flow.m_vecCmd.size(), cCmdRun());
    LinkRun(run, static_cast<int>(j), flow);
    for (std::size_t k = 0; k < flow.m_vecCmd.size(); ++k) PrepareCmdRun(chara, flow.m_vecCmd[k], run.m_vecCmdRun[k]);
    // An edge flow installed while its keys are held waits until they are released.
    if (insert && !flow.m_bKeyContinuous) run.m_bKeyLatch = 1;
  }
  if (insert) RelinkFlowRuns(chara);
  for (std::size_t j = first; j < first + count; ++j) BuildAnimeSchedule(chara.StageData(), runs[j]);
  return static_cast<int>(count);
}

void RelinkFlowRuns(cCharaBase& chara) {
  for (std::size_t i = 0; i < chara.m_vecFlowRun.size(); ++i)
    LinkRun(chara.m_vecFlowRun[i], static_cast<int>(i),
            CheckedAt(chara.m_CharaData.m_vecFlow, static_cast<long long>(i)));
}

void SetFlowRuns(cCharaBase& chara, const std::vector<cFlowRun>& runs) {
  RetireFlowsInUse(chara);
  chara.m_vecFlowRun = runs;
  RelinkFlowRuns(chara);
}

void RemoveFlow(cCharaBase& chara, int index) {
  std::vector<cFlowRun>& runs = chara.m_vecFlowRun;
  if (index < 0 || static_cast<std::size_t>(index) >= runs.size()) {
    // Reported; erasing the first flow in its place would take away a flow nobody named.
    CheckedAt(runs, index);
    return;
  }
  RetireFlowsInUse(chara);
  const auto i = static_cast<std::size_t>(index);
  EndFlowRun(runs[i], chara);
  chara.RemoveFlowAnime(runs[i].m_nSerial);
  std::vector<cFlow>& flows = chara.m_CharaData.m_vecFlow;
  if (i < flows.size()) flows.erase(flows.begin() + index);
  runs.erase(runs.begin() + index);
  RelinkFlowRuns(chara);
}

int RemoveFlowsById(cCharaBase& chara, int id) {
  RetireFlowsInUse(chara);
  std::vector<cFlowRun>& runs = chara.m_vecFlowRun;
  if (id == 0) {
    for (cFlowRun& run : runs) EndFlowRun(run, chara);
    chara.m_CharaData.m_vecFlow.clear();
    runs.clear();
    chara.m_lstAnimeRun.clear();
    RelinkFlowRuns(chara);
    return 0;
  }
  int first = -1;
  for (std::size_t i = 0; i < runs.size();) {
    const cFlow* flow = runs[i].m_pFlow;
    if (!flow || flow->m_cFlowId == 0 || flow->m_cFlowId != id) {
      ++i;
      continue;
    }
    if (first < 0) first = static_cast<int>(i);
    RemoveFlow(chara, static_cast<int>(i));
  }
  return first;
}

void RetireFlowsInUse(cCharaBase& chara) {
  if (chara.m_nFlowCallDepth == 0) return;
  // The records move to the retired list whole (their buffers stay where they are); the live
  // lists become copies that the change may reallocate.
  cCharaBase::RetiredFlows& retired = chara.m_lstRetiredFlows.emplace_back();
  retired.vecFlow.swap(chara.m_CharaData.m_vecFlow);
  retired.vecFlowRun.swap(chara.m_vecFlowRun);
  chara.m_CharaData.m_vecFlow = retired.vecFlow;
  chara.m_vecFlowRun = retired.vecFlowRun;
  RelinkFlowRuns(chara);
}

void DropRetiredFlows(cCharaBase& chara) {
  if (chara.m_nFlowCallDepth == 0) chara.m_lstRetiredFlows.clear();
}

namespace {

// Where a run that a flow change retired during the call stands now; its record and flow copy,
// as the call left them, replace the live ones. -1 when the flow was removed meanwhile.
int SettleRun(std::vector<cFlowRun>& runs, std::vector<cFlow>& flows, const cFlowRun& run) {
  const cFlowRun* begin = runs.data();
  if (std::less_equal<>()(begin, &run) && std::less<>()(&run, begin + runs.size()))
    return static_cast<int>(&run - begin);
  for (std::size_t j = 0; j < runs.size(); ++j) {
    if (runs[j].m_nSerial != run.m_nSerial) continue;
    if (run.m_pFlow) CheckedAt(flows, static_cast<long long>(j)) = *run.m_pFlow;
    runs[j] = run;
    return static_cast<int>(j);
  }
  return -1;
}

}  // namespace

int CallFlowRun(cCharaBase& chara, std::size_t index, const cFlowInterpreter& flows, FlowRunCall call, int* liveIndex) {
  cFlowRun& run = chara.m_vecFlowRun[index];
  ++chara.m_nFlowCallDepth;
  const int result = call(run, flows, chara);
  --chara.m_nFlowCallDepth;
  *liveIndex = SettleRun(chara.m_vecFlowRun, chara.m_CharaData.m_vecFlow, run);
  if (*liveIndex >= 0 && !chara.m_lstRetiredFlows.empty()) RelinkFlowRuns(chara);
  DropRetiredFlows(chara);
  return result;
}
