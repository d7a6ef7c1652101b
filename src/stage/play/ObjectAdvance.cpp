// The stage objects' part of a frame's picture step: in the order of the drawing passes, each object's animation, effect, gauges and vanishing move on and what it shows is readied, without drawing.
#include "stage/Stage.h"
#include "stage/StageEnds.h"
#include "stage/StageFlows.h"
#include "stage/objects/Item.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"
#include "stage/play/ObjectPasses.h"

bool cStage::AdvanceObjects(bool bFrozen, int shownFrame) {
  bool builtAgain = false;
  const int passes = ObjectPasses(Data());
  for (int pass = 0; pass < passes; ++pass) {
    if (!m_vecPlayer.empty() && OnPass(m_vecPlayer[0].m_CharaData.m_cZOrder, passes, pass) &&
        AdvanceHero(bFrozen, shownFrame))
      builtAgain = bFrozen = true;
    const int noAdvance = bFrozen ? 1 : 0;
    if (pass == 0)
      for (cItem& item : m_lstItem) {
        if (!item.m_bExist) continue;
        item.Advance(noAdvance);
        item.m_nShownFrame = shownFrame;
      }
    for (cChara& chara : m_lstChara)
      if (OnPass(chara.m_CharaData.m_cZOrder, passes, pass) && AdvanceChara(chara, bFrozen, shownFrame))
        RemoveChara(chara);
    for (cShot& shot : m_lstShot) {
      if (!shot.m_bOnScreen || !OnPass(shot.m_EdShot.m_cLayer, passes, pass)) continue;
      shot.Advance(noAdvance);
      shot.m_nShownFrame = shownFrame;
    }
  }
  return builtAgain;
}

bool cStage::AdvanceHero(bool bFrozen, int shownFrame) {
  if (m_vecPlayer.empty()) return false;
  cPlayer& hero = m_vecPlayer[0];
  const int noAdvance = bFrozen ? 1 : 0;
  hero.m_nShownFrame = shownFrame;
  if (!hero.m_bDead) {
    hero.Advance(noAdvance);
    hero.AdvanceHitFrames();
    hero.AdvanceGauges();
    return false;
  }
  if (!hero.AdvanceVanish(noAdvance)) return false;
  return m_lpEnds && m_lpEnds->HeroVanished();
}

bool cStage::AdvanceChara(cChara& chara, bool bFrozen, int shownFrame) {
  const int noAdvance = bFrozen ? 1 : 0;
  if (chara.m_bDead) {
    chara.m_nShownFrame = shownFrame;
    return chara.AdvanceVanish(noAdvance) == 1;
  }
  if (!chara.m_bExist) return false;
  // Out of its appear conditions a character acting goes on animating unseen.
  if (!Flows().CharaAppears(*this, chara)) {
    chara.UpdateAnime(noAdvance);
    chara.StepCharaEffect(noAdvance);
    return false;
  }
  chara.m_nShownFrame = shownFrame;
  chara.Advance(noAdvance);  // a hidden character only advances
  chara.AdvanceGauges();
  if (!chara.m_bHidden) chara.AdvanceCarriedItem();
  return false;
}
