// A character's flow list: installing flows with their runs, re-linking, replacing and removing them.
#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

#include "data/Flow.h"
#include "shell/Checked.h"
#include "stage/objects/CharaBase.h"
#include "stage/FlowInstall.h"
#include "stage/LoopCmds.h"
#include "stage/PlayScene.h"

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

int cCharaBase::SetFlowList(const std::vector<cFlow>& flows, int insert, int pos) {
  RetireFlowsInUse();
  std::vector<cFlow>& list = m_CharaData.m_vecFlow;
  const std::size_t count = flows.size();
  std::size_t first = 0;
  if (insert) {
    std::vector<cFlow> added = flows;
    for (cFlow& flow : added) ExpandLoopCmds(flow.m_vecCmd);
    // Only a real flow index places them there: any other position, -1 among them, appends.
    first = pos >= 0 && static_cast<std::size_t>(pos) < list.size() ? static_cast<std::size_t>(pos) : list.size();
    const auto at = static_cast<std::ptrdiff_t>(first);
    list.insert(list.begin() + at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    m_vecFlowRun.insert(m_vecFlowRun.begin() + at, count, cFlowRun());
  } else {
    if (&flows != &list) list = flows;
    for (cFlow& flow : list) ExpandLoopCmds(flow.m_vecCmd);
    m_vecFlowRun.assign(count, cFlowRun());
  }
  for (std::size_t j = first; j < first + count; ++j) {
    cFlowRun& run = m_vecFlowRun[j];
    cFlow& flow = list[j];
    run.m_nSerial = m_nFlowSerial++;
    run.m_vecCmdRun.assign(flow.m_vecCmd.size(), cCmdRun());
    LinkRun(run, static_cast<int>(j), flow);
    for (std::size_t k = 0; k < flow.m_vecCmd.size(); ++k) PrepareCmdRun(*this, flow.m_vecCmd[k], run.m_vecCmdRun[k]);
    // An edge flow installed while its keys are held waits until they are released.
    if (insert && !flow.m_bKeyContinuous) run.m_bKeyLatch = 1;
  }
  if (insert) RelinkFlowRuns();
  for (std::size_t j = first; j < first + count; ++j) BuildAnimeSchedule(StageData(), m_vecFlowRun[j]);
  return static_cast<int>(count);
}

void cCharaBase::RelinkFlowRuns() {
  for (std::size_t i = 0; i < m_vecFlowRun.size(); ++i)
    LinkRun(m_vecFlowRun[i], static_cast<int>(i), CheckedAt(m_CharaData.m_vecFlow, static_cast<long long>(i)));
}

void cCharaBase::SetFlowRuns(const std::vector<cFlowRun>& runs) {
  RetireFlowsInUse();
  m_vecFlowRun = runs;
  RelinkFlowRuns();
}

void cCharaBase::RemoveFlowAnime(int serial) {
  m_lstAnimeRun.remove_if([serial](const cAnimeRun& anime) { return anime.m_nSerial == serial; });
}

void cCharaBase::RemoveFlow(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_vecFlowRun.size()) {
    // Reported; erasing the first flow in its place would take away a flow nobody named.
    CheckedAt(m_vecFlowRun, index);
    return;
  }
  RetireFlowsInUse();
  const auto i = static_cast<std::size_t>(index);
  m_vecFlowRun[i].End(*this);
  RemoveFlowAnime(m_vecFlowRun[i].m_nSerial);
  if (i < m_CharaData.m_vecFlow.size()) m_CharaData.m_vecFlow.erase(m_CharaData.m_vecFlow.begin() + index);
  m_vecFlowRun.erase(m_vecFlowRun.begin() + index);
  RelinkFlowRuns();
}

int cCharaBase::RemoveFlowsById(int id) {
  RetireFlowsInUse();
  if (id == 0) {
    for (std::size_t i = 0; i < m_vecFlowRun.size(); ++i) m_vecFlowRun[i].End(*this);
    m_CharaData.m_vecFlow.clear();
    m_vecFlowRun.clear();
    m_lstAnimeRun.clear();
    RelinkFlowRuns();
    return 0;
  }
  int first = -1;
  for (std::size_t i = 0; i < m_vecFlowRun.size();) {
    const cFlow* flow = m_vecFlowRun[i].m_pFlow;
    if (!flow || flow->m_cFlowId == 0 || flow->m_cFlowId != id) {
      ++i;
      continue;
    }
    if (first < 0) first = static_cast<int>(i);
    RemoveFlow(static_cast<int>(i));
  }
  return first;
}

void cCharaBase::RetireFlowsInUse() {
  if (m_nFlowCallDepth == 0) return;
  // The records move to the retired list whole (their buffers stay where they are); the live
  // lists become copies that the change may reallocate.
  RetiredFlows& retired = m_lstRetiredFlows.emplace_back();
  retired.vecFlow.swap(m_CharaData.m_vecFlow);
  retired.vecFlowRun.swap(m_vecFlowRun);
  m_CharaData.m_vecFlow = retired.vecFlow;
  m_vecFlowRun = retired.vecFlowRun;
  RelinkFlowRuns();
}

void cCharaBase::DropRetiredFlows() {
  if (m_nFlowCallDepth == 0) m_lstRetiredFlows.clear();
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

int cCharaBase::CallFlowRun(std::size_t index, int (*call)(cFlowRun& run, cCharaBase& owner), int* liveIndex) {
  cFlowRun& run = m_vecFlowRun[index];
  ++m_nFlowCallDepth;
  const int result = call(run, *this);
  --m_nFlowCallDepth;
  *liveIndex = SettleRun(m_vecFlowRun, m_CharaData.m_vecFlow, run);
  if (*liveIndex >= 0 && !m_lstRetiredFlows.empty()) RelinkFlowRuns();
  DropRetiredFlows();
  return result;
}
