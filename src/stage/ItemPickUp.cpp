// Items reaching the hero: touched on the stage, yielded by a block or a shot, carried by a defeated character.
#include "data/flows/FlowEnums.h"
#include "data/records/ItemData.h"
#include "data/records/PaletteData.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "stage/hits/HitWalk.h"
#include "stage/objects/Item.h"
#include "stage/objects/chara/Player.h"

int ApplyItem(const cItem* item, cPlayer& taker) {
  if (!item || !item->m_bExist) return 0;
  const cItemData& data = item->m_ItemData;
  if (data.m_sGraphic == 0 || data.m_cPickUp == ITEMPICKUP_NEVER) return 0;
  if (data.m_bPopup) taker.ShowItemPopup(data.m_cGraphicKind, data.m_sGraphic, data.m_sGraphicRow);
  PlayUserSe(data.m_sPickUpSound);
  return taker.RunCmdList(data.m_vecCmd);
}

int cStage::ApplyPaletteItem(int kind, int index, cPlayer& taker) {
  const cItemData* definition = GetPaletteItem(kind, static_cast<std::int16_t>(index), m_Session.m_lpStagePalette);
  if (!definition) return 0;
  // An item of no list: set up as carried, so it is present without being placed or scaled.
  cItem item;
  item.m_lpStage = this;
  cItemData data = *definition;
  item.Setup(m_Ids.m_nNextItemId, data, 1);
  return ApplyItem(&item, taker);
}

int cStage::PickUpItems(cPlayer& hero) {
  for (cItem& item : m_lstItem) {
    const int take = item.m_ItemData.m_cPickUp;
    if (!item.m_bExist || take == ITEMPICKUP_NEVER) continue;
    if (!BoxesTouch(hero.m_ItemHitBox.dLeft, hero.m_ItemHitBox.dTop, hero.m_ItemHitBox.dRight,
                    hero.m_ItemHitBox.dBottom, item.m_dX, item.m_dY, item.m_dRight, item.m_dBottom)) {
      // Stepping off lets a touch item be taken again.
      if (take == ITEMPICKUP_ALWAYS) hero.EndItemTouch(item.m_nId);
      continue;
    }
    hero.RunFlowByTriggerDefault(TRIGGER_HIT_ITEM);
    if (take == ITEMPICKUP_ALWAYS) {
      if (!hero.IsNewItemTouch(item.m_nId)) continue;
      hero.m_lstTouchItem.push_back(item.m_nId);
    }
    const int result = ApplyItem(&item, hero);
    if (take == ITEMPICKUP_ONCE) RemoveItem(item);
    if (result != 0) return result;
  }
  return 0;
}
