// The steps of a character's per-logic-step update that the hero and the stage characters share.
#include "stage/objects/CharaBase.h"

#include <algorithm>

namespace {

constexpr int kTriggerDeath = 5;  // "死亡した時"

}  // namespace

void cCharaBase::ResetFlowFrameFlags() {
  for (cFlowRun& run : m_vecFlowRun) run.m_bTriedThisFrame = run.m_bStartedThisFrame = 0;
  std::fill(m_vecGroupStarted.begin(), m_vecGroupStarted.end(), 0);
}

void cCharaBase::BeginUpdate() {
  m_bMoveCancelled = 0;
  m_bBrakeX = m_bBrakeY = 1;
  m_bHidden = 0;
  m_bAnimeReq = m_nAnimeReq = m_nAnimeReqPrio = 0;
  if (m_nStepCounter > 0) --m_nStepCounter;
}

int cCharaBase::StepFlows(int dying, bool vanishEnds) {
  // By index, never by reference across a step: a command may change the flow runs.
  for (std::size_t i = 0; i < m_vecFlowRun.size();) {
    std::size_t next = i + 1;
    cFlowRun& run = m_vecFlowRun[i];
    if (run.m_bRunning && run.m_vecCmdRun.empty()) {
      run.End(*this);
      i = next;
      continue;
    }
    const int trigger = run.m_pFlow ? run.m_pFlow->m_cTrigger : 0;
    if (run.m_bRunning && !run.m_bPaused && !run.m_bStopped && (!dying || trigger == kTriggerDeath)) {
      int live = -1;
      const int finished = CallFlowRun(i, [](cFlowRun& stepped, cCharaBase& owner) { return stepped.Step(owner); }, &live);
      if (finished == 1 && live >= 0) m_vecFlowRun[static_cast<std::size_t>(live)].End(*this);
      // The step's commands may have moved the run, or removed it and let the next one take its place.
      next = live >= 0 ? static_cast<std::size_t>(live) + 1 : i;
    }
    if (vanishEnds && m_bVanish) return 1;
    if (!dying && trigger != kTriggerDeath && m_nHp <= 0) return 1;
    i = next;
  }
  return 0;
}

void cCharaBase::FinishFlows() {
  DropRetiredFlows();
  if (m_bFlowDeletePending) {
    for (std::size_t i = 0; i < m_vecFlowRun.size();) {
      const std::size_t count = m_vecFlowRun.size();
      if (m_vecFlowRun[i].m_bToDelete) RemoveFlow(static_cast<int>(i));
      // The next run moves into a removed one's place; a run left in place must not hold the update.
      if (m_vecFlowRun.size() == count) ++i;
    }
    m_bFlowDeletePending = 0;
  }
  if (m_bGroupEnded) {
    for (std::size_t g = 0; g < m_vecGroupEnded.size() && g < m_vecGroupBusy.size(); ++g) {
      if (!m_vecGroupEnded[g]) continue;
      m_vecGroupBusy[g] = 0;
      m_vecGroupEnded[g] = 0;
    }
    m_bGroupEnded = 0;
  }
}

void cCharaBase::SetBaseAnime() {
  if (m_bAnimeReq)
    m_Anime.Change(m_nAnimeReq, 1);
  else if (m_dMoveSpeedX == 0.0 && m_dMoveSpeedY == 0.0)
    m_Anime.Change(m_bFly ? 2 : 0, 1);
}
