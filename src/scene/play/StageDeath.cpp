// Deaths the play step settles: a character killed outside the hit passes, and HP that a status change took to 0.
#include "data/SystemData.h"
#include "scene/play/StageScene.h"
#include "sound/PlaySe.h"
#include "stage/objects/Chara.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/Player.h"

int cStageScene::KillChara(cCharaBase& chara) {
  const int result = m_Stage.HandleCharaDeath(chara);
  if (result == STAGEEND_CLEAR) {
    ClearStage();
  } else if (result == STAGEEND_DEAD) {
    PlaySystemSe(SE_HERO_DIES);
    if (!m_Stage.m_vecPlayer.empty() && m_Stage.m_vecPlayer[0].Die() == 1) ClearStage();
  }
  return result;
}

int cStageScene::CheckHpAfterStatus() {
  // The request is served here; a status change after this check asks again.
  m_Stage.m_bHpChanged = 0;
  if (!m_Stage.m_vecPlayer.empty() && m_Stage.m_vecPlayer[0].m_nHp <= 0) {
    PlaySystemSe(SE_HERO_DIES);
    if (m_Stage.m_vecPlayer[0].Die() == 1) ClearStage();
    return 1;
  }
  for (cChara& chara : m_Stage.m_lstChara) {
    if (chara.m_bVanish) {
      m_Stage.RemoveChara(chara);
      continue;
    }
    // A character already dead is vanishing: its death was settled and sounded once.
    if (chara.m_nHp > 0 || chara.m_bDead) continue;
    const int result = KillChara(chara);
    // m_bKeepDeadChara: a character killed here stays to vanish, unless its death ended the stage.
    if (g_SystemData.KeepDeadChara()) {
      if (result == STAGEEND_CLEAR) {
        m_Stage.RemoveChara(chara);
        return 1;
      }
      PlaySystemSe(SE_CHARA_DIES);
    } else {
      m_Stage.RemoveChara(chara);
    }
    if (result != 0) return 1;
  }
  return 0;
}
