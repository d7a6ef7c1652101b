// The stage's objects: their making, lookup, removal from play and freeing.
#include "stage/Stage.h"

// Makes the stage's objects inside lists the stage owns and gives each its pointer back to the
// stage, which its later set-up and movement need. Lookup by id tries players before characters.
cStage::cStage(cStageData& data, const cStageFlows& flows, cPlaySession& session, const std::atomic<int>& closeDecided)
    : m_lpFlows(&flows), m_bCloseDecided(closeDecided), m_Data(data), m_Session(session), m_vecPlayer(kMaxPlayers) {}

cStage::~cStage() = default;

cPlayer* cStage::NewPlayer() {
  cPlayer* player = m_vecPlayer.Append();
  // A fifth player yields null, as the storage holds four.
  if (player) player->m_lpStage = this;
  return player;
}

cChara& cStage::NewChara() {
  cChara& chara = m_lstChara.Append();
  chara.m_lpStage = this;
  return chara;
}

cItem& cStage::NewItem() {
  cItem& item = m_lstItem.Append();
  item.m_lpStage = this;
  return item;
}

cCharaBase* cStage::FindObjectById(int id) {
  for (cPlayer& player : m_vecPlayer)
    if (player.m_nId == id) return &player;
  for (cChara& chara : m_lstChara)
    if (chara.m_nId == id) return &chara;
  return nullptr;
}

void cStage::RemoveItem(cItem& item) { m_lstItem.Remove(item); }

// Ends the life of removed objects, so references to them must be gone by now.
void cStage::CollectRemovedObjects() {
  m_lstChara.Collect();
  m_lstItem.Collect();
  m_lstShot.Collect();
}
