// The stage's object lists and the removal of characters and items from play.
#include "stage/ObjectLists.h"

#include "stage/Chara.h"
#include "stage/Item.h"
#include "stage/PlayScene.h"
#include "stage/Player.h"

cStableVector<cPlayer> g_vecPlayer(kMaxPlayers);
cObjectList<cChara> g_lstChara;
cObjectList<cItem> g_lstItem;

void RemoveChara(cChara& chara) {
  chara.ClearRefs();
  // No longer present: a walk that took it before (the hit passes) passes over it.
  chara.m_bExist = 0;
  g_lstChara.Remove(chara);
}

void RemoveItem(cItem& item) {
  g_lstItem.Remove(item);
}

void CollectRemovedObjects() {
  g_lstChara.Collect();
  g_lstItem.Collect();
  if (g_lpPlayScene) g_lpPlayScene->m_lstShot.Collect();
}

cCharaBase* FindObjectById(int id) {
  for (cPlayer& player : g_vecPlayer)
    if (player.m_nId == id) return &player;
  for (cChara& chara : g_lstChara)
    if (chara.m_nId == id) return &chara;
  return nullptr;
}
