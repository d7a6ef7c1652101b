// A character's death: its death flows, the score it gives, and the death effect it vanishes with, unless the stage is ending.
#include <algorithm>

#include "data/flows/FlowEnums.h"
#include "stage/Stage.h"
#include "stage/objects/Item.h"
#include "stage/objects/chara/CharaBase.h"
#include "stage/objects/chara/Player.h"

namespace {
constexpr long long kMaxScore = 999999;
}  // namespace

int cCharaBase::Die() {
  RunFlowByTriggerDefault(TRIGGER_DEAD);
  // The dying update steps the death flows alone, so they run at once.
  Update(1);
  int& score = m_lpStage->PlayData().m_nScore;
  score = static_cast<int>(std::clamp(static_cast<long long>(score) + m_CharaData.m_nScore, 0LL, kMaxScore));
  // The item a stage character carries goes to the hero; an item that clears the stage leaves
  // the character alive and in place, as a clearing death flow does.
  int itemEnd = 0;
  if (cPlayer* hero = m_lpStage ? m_lpStage->Hero() : nullptr) itemEnd = ApplyItem(GetItem(), *hero);
  if (itemEnd == STAGEEND_CLEAR || (m_lpStage && m_lpStage->Outcome().m_nStageEnd == STAGEEND_CLEAR)) return 1;
  ClearRefs();
  m_bDead = 1;
  if (m_CharaData.m_sDeathEffect != 0)
    m_CharaEffect.Start(m_CharaData.m_sDeathEffect, m_CharaData.m_cDeathEffectMode, 0);
  else
    m_CharaEffect.Clear();
  return 0;
}
