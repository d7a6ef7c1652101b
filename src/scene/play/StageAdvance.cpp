// The step of the stage picture: in the order the picture is drawn, all that drawing the stage
// changes moves on and what the frame shows is readied for Draw; the hero's death, which its
// vanishing finishes, takes a life and restarts the stage from here.
#include "data/SaveData.h"
#include "data/SystemData.h"
#include "flow/Conditions.h"
#include "scene/CyclePalette.h"
#include "scene/play/ObjectPasses.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "stage/objects/Chara.h"
#include "stage/draw/DistanceDisplay.h"
#include "stage/objects/Item.h"
#include "stage/objects/Player.h"

void cStageScene::ShowFrame(bool bPlay, bool bFrozen, bool bStatus, bool bHint) {
  Advance(bPlay, bFrozen, bStatus);
  Draw(bPlay, bHint);
}

bool cStageScene::ShowsBackOnly(bool bPlay) const {
  return m_nPhase == PLAYPHASE_PAUSE && !bPlay && g_SystemData.m_bPauseBackOnly;
}

void cStageScene::Advance(bool bPlay, bool bFrozen, bool bStatus) {
  int frozen = bFrozen ? 1 : 0;
  ++m_nFramesShown;
  StepBackgroundScroll();
  if (ShowsBackOnly(bPlay)) {
    CyclePalette();
    m_Stage.StepScreenColor(frozen);
    return;
  }
  AdvancePictures(0, frozen);
  AdvanceMapLayer(0);
  // A stage built again in this frame starts still, whichever way its start came: a replay shows
  // its attempt's first step as the attempt had it.
  if (AdvanceObjects(bFrozen)) frozen = 1;
  AdvanceMapLayer(1);
  m_nShownMarkCounter = AdvanceDistanceConds(m_Stage);
  AdvancePictures(1, frozen);
  AdvanceEffects(frozen);
  AdvanceMessages(frozen);
  m_Stage.RunScrEffect(frozen);
  AdvanceTimeLimit(bStatus ? 1 : 0);
  // The flash colours the cells were readied with are those of the colour cycle's last turn.
  CyclePalette();
  m_Stage.StepScreenColor(frozen);
}

bool cStageScene::AdvanceObjects(bool bFrozen) {
  bool builtAgain = false;
  const int passes = ObjectPasses(m_Stage.Data());
  for (int pass = 0; pass < passes; ++pass) {
    if (!m_Stage.m_vecPlayer.empty() && OnPass(m_Stage.m_vecPlayer[0].m_CharaData.m_cZOrder, passes, pass) &&
        AdvanceHero(bFrozen))
      builtAgain = bFrozen = true;
    const int noAdvance = bFrozen ? 1 : 0;
    if (pass == 0)
      for (cItem& item : m_Stage.m_lstItem) {
        if (!item.m_bExist) continue;
        item.Advance(noAdvance);
        item.m_nShownFrame = m_nFramesShown;
      }
    for (cChara& chara : m_Stage.m_lstChara)
      if (OnPass(chara.m_CharaData.m_cZOrder, passes, pass) && AdvanceChara(chara, bFrozen)) m_Stage.RemoveChara(chara);
    for (cShot& shot : m_Stage.m_lstShot) {
      if (!shot.m_bOnScreen || !OnPass(shot.m_EdShot.m_cLayer, passes, pass)) continue;
      shot.Advance(noAdvance);
      shot.m_nShownFrame = m_nFramesShown;
    }
  }
  return builtAgain;
}

bool cStageScene::AdvanceHero(bool bFrozen) {
  if (m_Stage.m_vecPlayer.empty()) return false;
  cPlayer& hero = m_Stage.m_vecPlayer[0];
  const int noAdvance = bFrozen ? 1 : 0;
  hero.m_nShownFrame = m_nFramesShown;
  if (!hero.m_bDead) {
    hero.Advance(noAdvance);
    hero.AdvanceHitFrames();
    hero.AdvanceGauges();
    return false;
  }
  if (!hero.AdvanceVanish(noAdvance)) return false;
  if (ReplayPlaysBack()) {
    RestartReplay();
    return true;
  }
  if (!TakeLife(g_PlayData)) {
    m_nPhase = PLAYPHASE_GAMEOVER;
    return false;
  }
  // A stage that starts with carried statuses drops those a miss loses.
  if (m_Stage.Data().m_bRestoreCarryOver) g_PlayData.ClearCarryOverMarks();
  g_PlayData.RestoreRestartPoint(0, cSceneManager::m_nPlayMode, g_bDirectStart);
  if (cSceneManager::m_nPlayMode == PLAYMODE_STORY && !g_bDirectStart && g_SystemData.m_bStoryContinue) {
    m_nStep = 0;
    m_nPhase = PLAYPHASE_CONTINUE;
    return false;
  }
  // The stage built again: the objects this frame's step has not reached yet are those of the new
  // stage, and only what the step readies is drawn.
  RestartStage(false);
  return true;
}

bool cStageScene::AdvanceChara(cChara& chara, bool bFrozen) {
  const int noAdvance = bFrozen ? 1 : 0;
  if (chara.m_bDead) {
    chara.m_nShownFrame = m_nFramesShown;
    return chara.AdvanceVanish(noAdvance) == 1;
  }
  if (!chara.m_bExist) return false;
  // Out of its appear conditions a character acting goes on animating unseen.
  if (!CheckCharaCond(m_Stage, chara)) {
    chara.UpdateAnime(noAdvance);
    chara.StepCharaEffect(noAdvance);
    return false;
  }
  chara.m_nShownFrame = m_nFramesShown;
  chara.Advance(noAdvance);  // a hidden character only advances
  chara.AdvanceGauges();
  if (!chara.m_bHidden) chara.AdvanceCarriedItem();
  return false;
}
