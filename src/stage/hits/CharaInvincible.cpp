// Invincibility after a hit: against every attacker for a while, and against one attacker's body for a while of its own.
#include <algorithm>
#include <climits>

#include "data/stage/StageData.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// Frames of the stage's setting, player-operated or computer-operated, as logic steps. A
// negative time lasts no step, as 0 does; a huge one saturates.
int Steps(const cCharaBase& chara, int framesOp, int framesCom) {
  const long long frames = chara.m_nOperation == 0 ? framesOp : framesCom;
  return static_cast<int>(std::clamp<long long>(chara.StageData().m_nStepsPerFrame * frames, 0, INT_MAX));
}

}  // namespace

void cCharaBase::StartInvincible() {
  m_nInvincible = Steps(*this, StageData().m_nHitInvincibleOp, StageData().m_nHitInvincibleCom);
}

void cCharaBase::StartInvincibleFrom(int attackerId) {
  StartInvincible();
  m_lstInvincibleFrom.push_back(
      {attackerId, Steps(*this, StageData().m_nBodyInvincibleOp, StageData().m_nBodyInvincibleCom)});
}

void cCharaBase::StepInvincible() {
  if (m_nInvincible > 0) --m_nInvincible;
  for (InvincibleFrom& entry : m_lstInvincibleFrom) --entry.nSteps;
  m_lstInvincibleFrom.remove_if([](const InvincibleFrom& entry) { return entry.nSteps <= 0; });
}

int cCharaBase::IsInvincible() const { return m_nInvincible > 0 ? 1 : 0; }

int cCharaBase::IsInvincibleFrom(int attackerId) const {
  if (IsInvincible()) return 1;
  return std::any_of(m_lstInvincibleFrom.begin(), m_lstInvincibleFrom.end(),
                     [attackerId](const InvincibleFrom& entry) { return entry.nAttackerId == attackerId; })
             ? 1
             : 0;
}
