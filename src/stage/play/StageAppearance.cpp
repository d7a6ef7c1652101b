// Who is in play in a logic step: the objects present, on screen and acting by their appear conditions and activation groups, and those gone out of their view margin.
#include "data/stage/StageData.h"
#include "stage/Stage.h"
#include "stage/StageFlows.h"
#include "stage/objects/Item.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"

// Sets the exist, on-screen and acting flags that the rest of a logic step goes by, and removes
// characters and items beyond their view margins. UpdateAppearance runs early in LogicStep, before
// anything moves. RemoveOutOfView comes after the moves and skips characters those flags call
// absent.
void cStage::UpdateAppearance() {
  for (cPlayer& hero : m_vecPlayer) hero.m_bExist = hero.m_bOnScreen = 1;
  m_vecActiveFlag.assign(kActivationGroups, 0);
  for (cChara& chara : m_lstChara) {
    if (Flows().CharaAppears(*this, chara)) {
      chara.m_bExist = 1;
      chara.m_bOnScreen = chara.IsOnScreen();
      chara.CheckActiveRange(m_vecActiveFlag);
    } else {
      chara.m_bExist = chara.m_bOnScreen = 0;
    }
  }
  // Needs its own walk: every present character must have had its turn at the group flags before
  // one is asked whether it acts, or the answer would depend on list order.
  for (cChara& chara : m_lstChara) chara.m_bActing = chara.m_bExist && chara.CheckActing(m_vecActiveFlag);
  for (cItem& item : m_lstItem) {
    item.m_bExist = Flows().ItemAppears(*this, item);
    item.m_bOnScreen = item.m_bExist && item.IsOnScreen();
  }
  for (cShot& shot : m_lstShot) {
    shot.m_bExist = 1;
    shot.m_bOnScreen = shot.IsOnScreen();
  }
}

void cStage::RemoveOutOfView() {
  const cStageData& stage = Data();
  for (cChara& chara : m_lstChara) {
    if (chara.m_bDead || !chara.m_bExist) continue;
    const bool block = chara.m_CharaData.m_bBlockChara != 0;
    // Build turns these switches off for a kind whose four margins are all zero.
    if (block ? !m_bRemoveBlockChara : !m_bRemoveChara) continue;
    if (chara.IsOutOfRange(stage.m_ViewMargin[block ? VIEWMARGIN_BLOCKCHARA : VIEWMARGIN_CHARA])) RemoveChara(chara);
  }
  if (!m_bRemoveItem) return;
  for (cItem& item : m_lstItem)
    if (item.IsOutOfRange(stage.m_ViewMargin[VIEWMARGIN_ITEM])) RemoveItem(item);
}
