// The steps of a character's per-logic-step update that the hero and the stage characters share, and its way into the stage's flows.
#include <algorithm>

#include "stage/Stage.h"
#include "stage/StageFlows.h"
#include "stage/objects/chara/CharaBase.h"

// Resets the marks and requests that last one logic step, and passes a character's flow work to
// the stage's flow object along with the character itself. Without a stage no flow runs, and the
// calls that return a result give 0.
void cCharaBase::ResetFlowFrameFlags() {
  for (cFlowRun& run : m_vecFlowRun) run.m_bTriedThisFrame = run.m_bStartedThisFrame = 0;
  std::fill(m_vecGroupStarted.begin(), m_vecGroupStarted.end(), 0);
}

// Requests hold for one step only, so whatever wants a move cancelled, a brake off or an animation
// must ask again after this call. The step counter stops at 0.
void cCharaBase::BeginUpdate() {
  m_bMoveCancelled = 0;
  m_bBrakeX = m_bBrakeY = 1;
  m_bHidden = 0;
  m_bAnimeReq = m_nAnimeReq = m_nAnimeReqPrio = 0;
  if (m_nStepCounter > 0) --m_nStepCounter;
}

int cCharaBase::StepFlows(int dying, bool vanishEnds) {
  return m_lpStage ? m_lpStage->Flows().StepFlows(*this, dying, vanishEnds) : 0;
}

void cCharaBase::FinishFlows(const std::vector<cFlowCmd>& queuedChanges) {
  if (m_lpStage) m_lpStage->Flows().FinishFlows(*this, queuedChanges);
}

void cCharaBase::RunFlowByTrigger(int trigger, cCharaBase* other, int flowId) {
  if (m_lpStage) m_lpStage->Flows().RunTrigger(*this, trigger, other, flowId);
}

void cCharaBase::RunFlowByTriggerDefault(int trigger) { RunFlowByTrigger(trigger, nullptr, 0); }

int cCharaBase::SetFlowList(const std::vector<cFlow>& flows, int insert, int pos) {
  return m_lpStage ? m_lpStage->Flows().InstallFlows(*this, flows, insert, pos) : 0;
}

// A request wins. Otherwise only a character without movement speed on both axes is given an
// animation here.
void cCharaBase::SetBaseAnime() {
  if (m_bAnimeReq)
    m_Anime.Change(m_nAnimeReq, 1);
  else if (m_dMoveSpeedX == 0.0 && m_dMoveSpeedY == 0.0)
    m_Anime.Change(m_bFly ? 2 : 0, 1);
}
