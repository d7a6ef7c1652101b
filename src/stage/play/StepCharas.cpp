// The characters' part of a logic step: the block characters first, then the others, each with its flows, moves, the map collision and its death.
#include "data/flows/FlowEnums.h"
#include "data/system/SystemData.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "stage/objects/chara/Chara.h"
#include "stage/play/StepRules.h"

namespace {

// What a character's step marked it for.
enum CharaMark { CHARAMARK_NONE, CHARAMARK_DIE, CHARAMARK_REMOVE };

// A character's moves with the map collision after each: what they marked it for.
CharaMark MoveAndCollide(cStage& stage, cChara& chara) {
  CharaMark mark = CHARAMARK_NONE;
  if (chara.MoveX() == 4) mark = CHARAMARK_REMOVE;
  if (stage.CollideMapX(chara) == COLLIDE_DIE) mark = CHARAMARK_DIE;
  chara.ApplyGravity();
  const int moveY = chara.MoveY();
  if (moveY == 7) mark = CHARAMARK_DIE;
  if (moveY == 8) mark = CHARAMARK_REMOVE;
  if (stage.CollideMapY(chara) == COLLIDE_DIE) mark = CHARAMARK_DIE;
  return mark;
}

// A character whose update reported its HP gone: STEP_ENDED when the frame ends.
int DieByUpdate(cStage& stage, cChara& chara) {
  const int killed = stage.KillChara(chara);
  if (g_SystemData.KeepDeadChara()) {
    if (killed == 1) {
      stage.RemoveChara(chara);
      return STEP_ENDED;
    }
    PlaySystemSe(SE_CHARA_DIES);
  } else {
    stage.RemoveChara(chara);
  }
  return killed != 0 ? STEP_ENDED : STEP_GO_ON;
}

// A character its movement or the collision marked: it dies (and vanishes later) or is removed;
// STEP_ENDED when the frame ends.
int FinishMarked(cStage& stage, cChara& chara, CharaMark mark) {
  if (mark == CHARAMARK_DIE) {
    PlaySystemSe(SE_CHARA_DIES);
    const int killed = stage.KillChara(chara);
    if (killed == 1) stage.RemoveChara(chara);
    return killed != 0 ? STEP_ENDED : STEP_GO_ON;
  }
  if (mark == CHARAMARK_REMOVE) {
    stage.RemoveChara(chara);
    return STEP_GO_ON;
  }
  chara.DecayImpactX();
  chara.DecayImpactY();
  return STEP_GO_ON;
}

}  // namespace

int cStage::StepBlockCharas() {
  for (cChara& chara : m_lstChara) {
    if (!chara.m_CharaData.m_bBlockChara || chara.m_bDead || !chara.m_bExist || !chara.m_bActing) continue;
    chara.RunFlowByTriggerDefault(TRIGGER_ALWAYS);
    const int hpGone = chara.Update(0);
    if (ClearEndsStep(*this)) return ClearStage();
    if (hpGone != 0) {
      if (DieByUpdate(*this, chara) != STEP_GO_ON) return STEP_ENDED;
      continue;
    }
    if (m_StepFlags.m_bHpChanged && CheckHpAfterStatus()) return STEP_ENDED;
    if (FinishMarked(*this, chara, MoveAndCollide(*this, chara)) != STEP_GO_ON) return STEP_ENDED;
  }
  return STEP_GO_ON;
}

int cStage::StepCharas() {
  for (cChara& chara : m_lstChara) {
    if (chara.m_CharaData.m_bBlockChara || chara.m_bDead || !chara.m_bExist || !chara.m_bActing) continue;
    chara.RunFlowByTriggerDefault(TRIGGER_ALWAYS);
    const int hpGone = chara.Update(0);
    if (ClearEndsStep(*this)) return ClearStage();
    if (hpGone != 0) {
      if (chara.m_bVanish) {
        RemoveChara(chara);
        continue;
      }
      if (DieByUpdate(*this, chara) != STEP_GO_ON) return STEP_ENDED;
      continue;
    }
    if (m_StepFlags.m_bHpChanged && CheckHpAfterStatus()) return STEP_ENDED;
    if (chara.m_bRiding) CarryRider(chara);
    CharaMark mark = MoveAndCollide(*this, chara);
    if (CollideBlockCharas(chara) == COLLIDE_DIE) mark = CHARAMARK_DIE;
    CollideMapSides(chara);
    CollideMapFloorCeiling(chara);
    if (IsCrushed(chara)) mark = CHARAMARK_DIE;
    if (FinishMarked(*this, chara, mark) != STEP_GO_ON) return STEP_ENDED;
  }
  return STEP_GO_ON;
}
