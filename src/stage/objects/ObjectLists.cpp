// The stage's objects: their making, lookup, removal from play and freeing.
#include "stage/PlayScene.h"

cPlayScene::cPlayScene(cStageData& data, const cStageFlows& flows, cPlaySession& session)
    : m_lpFlows(&flows), m_Data(data), m_Session(session), m_vecPlayer(kMaxPlayers) {}

cPlayScene::~cPlayScene() = default;

cPlayer* cPlayScene::NewPlayer() {
  cPlayer* player = m_vecPlayer.Append();
  if (player) player->m_lpStage = this;
  return player;
}

cChara& cPlayScene::NewChara() {
  cChara& chara = m_lstChara.Append();
  chara.m_lpStage = this;
  return chara;
}

cItem& cPlayScene::NewItem() {
  cItem& item = m_lstItem.Append();
  item.m_lpStage = this;
  return item;
}

cCharaBase* cPlayScene::FindObjectById(int id) {
  for (cPlayer& player : m_vecPlayer)
    if (player.m_nId == id) return &player;
  for (cChara& chara : m_lstChara)
    if (chara.m_nId == id) return &chara;
  return nullptr;
}

void cPlayScene::RemoveItem(cItem& item) { m_lstItem.Remove(item); }

void cPlayScene::CollectRemovedObjects() {
  m_lstChara.Collect();
  m_lstItem.Collect();
  m_lstShot.Collect();
}
