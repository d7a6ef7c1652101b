// Deaths the play step settles: a character killed outside the hit passes, and HP that a status change took to 0.
#include "data/system/SystemData.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"

int cStage::KillChara(cCharaBase& chara) {
  const int result = HandleCharaDeath(chara);
  if (result == STAGEEND_CLEAR) {
    ClearStage();
  } else if (result == STAGEEND_DEAD) {
    HeroDies();
  }
  return result;
}

int cStage::CheckHpAfterStatus() {
  // The request is served here; a status change after this check asks again.
  m_StepFlags.m_bHpChanged = 0;
  if (!m_vecPlayer.empty() && m_vecPlayer[0].m_nHp <= 0) {
    HeroDies();
    return 1;
  }
  for (cChara& chara : m_lstChara) {
    if (chara.m_bVanish) {
      RemoveChara(chara);
      continue;
    }
    // A character already dead is vanishing: its death was settled and sounded once.
    if (chara.m_nHp > 0 || chara.m_bDead) continue;
    const int result = KillChara(chara);
    // m_bKeepDeadChara: a character killed here stays to vanish, unless its death ended the stage.
    if (g_SystemData.KeepDeadChara()) {
      if (result == STAGEEND_CLEAR) {
        RemoveChara(chara);
        return 1;
      }
      PlaySystemSe(SE_CHARA_DIES);
    } else {
      RemoveChara(chara);
    }
    if (result != 0) return 1;
  }
  return 0;
}
