// The play step: one frame of stage play, its clocks and its logic steps in the fixed order of objects.
#include <climits>

#include "data/FlowEnums.h"
#include "data/RankSet.h"
#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/SystemData.h"
#include "flow/Conditions.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "scene/play/StageSeries.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Input.h"
#include "shell/Timing.h"
#include "sound/PlaySe.h"
#include "stage/objects/Chara.h"
#include "stage/objects/Item.h"
#include "stage/objects/Player.h"
#include "stage/shots/ShotList.h"

namespace {

constexpr int kPlayTimeMax = 599999;
constexpr int kTimeMax = 999;

// What a character's step marked it for.
enum Mark { MARK_NONE, MARK_DIE, MARK_REMOVE };

}  // namespace

void cStageScene::Play() {
  if (!m_bStageReady) return;
  if (CheckPauseKey() || CheckReplaySaveKeys()) return;
  ++m_Stage.m_nFrameCount;
  if (!TakePlayInput()) return;

  StepPlayClock();
  if (StepTimeLimit(-1) && !m_Stage.m_vecPlayer.empty() && !m_Stage.m_vecPlayer[0].m_bDead) {
    HeroDies();
    return;
  }

  for (cPlayer& hero : m_Stage.m_vecPlayer) {
    hero.ResetFlowFrameFlags();
    hero.m_bFixScreenX = hero.m_bFixScreenY = 0;
  }
  for (cChara& chara : m_Stage.m_lstChara) {
    if (!chara.m_bDead) chara.ResetFlowFrameFlags();
    chara.m_bFixScreenX = chara.m_bFixScreenY = 0;
  }

  const int steps = m_Stage.Data().m_nStepsPerFrame;
  for (int step = 1; step <= steps; ++step) {
    m_Stage.m_nLogicStep = step;
    const int end = LogicStep();
    // Objects taken out in this step are freed only here, where no walk of the lists runs.
    m_Stage.CollectRemovedObjects();
    if (end != STEP_GO_ON) return;
  }
  ShowFrame(true, false, true, true);
}

void cStageScene::StepPlayClock() {
  if (m_Stage.m_nPlayTime >= kPlayTimeMax) return;
  ++m_Stage.m_nPlayFrames;
  m_Stage.m_nPlayTime = std::min(static_cast<int>(static_cast<long long>(m_Stage.m_nPlayFrames) * 100 / 60), kPlayTimeMax);
}

bool cStageScene::StepTimeLimit(int delta) {
  if (m_Stage.m_bTimeStopped || !CountEvery(m_Stage.m_nSecondCount, 1, 60)) return false;
  m_Stage.m_nTimeLeft = std::min(m_Stage.m_nTimeLeft + delta, kTimeMax);
  if (m_Stage.m_nTimeLeft > 0) return false;
  m_Stage.m_nTimeLeft = 0;
  return true;
}

void cStageScene::UpdateAppearance() {
  for (cPlayer& hero : m_Stage.m_vecPlayer) hero.m_bExist = hero.m_bOnScreen = 1;
  m_Stage.m_vecActiveFlag.assign(m_Stage.kActivationGroups, 0);
  for (cChara& chara : m_Stage.m_lstChara) {
    if (CheckCharaCond(m_Stage, chara)) {
      chara.m_bExist = 1;
      chara.m_bOnScreen = chara.IsOnScreen();
      chara.CheckActiveRange(m_Stage.m_vecActiveFlag);
    } else {
      chara.m_bExist = chara.m_bOnScreen = 0;
    }
  }
  for (cChara& chara : m_Stage.m_lstChara) chara.m_bActing = chara.m_bExist && chara.CheckActing(m_Stage.m_vecActiveFlag);
  for (cItem& item : m_Stage.m_lstItem) {
    item.m_bExist = CheckItemCond(m_Stage, item);
    item.m_bOnScreen = item.m_bExist && item.IsOnScreen();
  }
  for (cShot& shot : m_Stage.m_lstShot) {
    shot.m_bExist = 1;
    shot.m_bOnScreen = shot.IsOnScreen();
  }
}

int cStageScene::HeroDies() {
  PlaySystemSe(SE_HERO_DIES);
  if (!m_Stage.m_vecPlayer.empty() && m_Stage.m_vecPlayer[0].Die() == 1) return ClearStage();
  return STEP_ENDED;
}

int cStageScene::ClearStage() {
  TallyStageEnd();
  m_nStep = 0;
  m_nPhase = PLAYPHASE_RESULT;
  return STEP_ENDED;
}

void cStageScene::FindResultRanks() {
  m_bRankEntered = 0;
  m_bRankPending = 0;
  m_vecResultRank = kNoRankPlaces;
  for (int kind = 0; kind < RANKKIND_COUNT; ++kind) m_vecResultValue[static_cast<std::size_t>(kind)] = g_PlayData.ResultValue(kind);
  // A series is ranked at its last stage; a test play from the editor never ranks.
  const bool ranks = g_bDirectStart ||
                     (cSceneManager::m_bRanking && HasNoNextStage(m_Stage.m_nNextStageNo, m_Stage.m_strNextStage));
  if (!ranks || g_bTestPlay) return;
  const cRankSetting& setting = CheckedAt(g_SystemData.m_vecRankSetting, cSceneManager::m_nPlayMode);
  for (int kind = 0; kind < RANKKIND_COUNT; ++kind) {
    const auto k = static_cast<std::size_t>(kind);
    if (!setting.Enables(kind) || !m_Stage.Data().ShowsResult(kind) || k >= g_RankSet.m_vecTable.size()) continue;
    m_vecResultRank[k] = g_RankSet.m_vecTable[k].FindRank(m_vecResultValue[k]);
    if (m_vecResultRank[k] != -1) m_bRankPending = 1;
  }
}

int cStageScene::StageEndBy(int code) {
  if (code == STAGEEND_CLEAR) return ClearStage();
  if (code == STAGEEND_DEAD) return HeroDies();
  return STEP_GO_ON;
}

// Each shot's own step, its fall and moves; it ends by its movement, outside the view margin of
// its kind (tested in the first step of a frame only, and never for a sword) or on a block.
void cStageScene::StepShots() {
  cShotList shots(m_Stage);
  for (cShot& shot : m_Stage.m_lstShot) {
    if (shot.Move() == 1) {
      shots.Remove(shot);
      continue;
    }
    shot.AddGravity();
    shot.StepY();
    shot.StepX();
    if (m_Stage.m_nLogicStep == 1 && shot.m_bIsShot) {
      const int rule = shot.m_nOperation == 0 ? VIEWMARGIN_SHOT1 : VIEWMARGIN_SHOT2;
      if (shot.IsOutOfRange(m_Stage.Data().m_ViewMargin[rule])) {
        shots.Remove(shot);
        continue;
      }
    }
    if (shot.HitBlock() == 1) shots.Remove(shot);
  }
}

int cStageScene::LogicStep() {
  ++m_Stage.m_nStepCount;
  UpdateAppearance();
  const bool heroLives = !m_Stage.m_vecPlayer.empty() && !m_Stage.m_vecPlayer[0].m_bDead;
  if (heroLives) {
    for (cChara& chara : m_Stage.m_lstChara)
      if (!chara.m_bDead && chara.m_nLife != INT_MAX && --chara.m_nLife < 0) m_Stage.RemoveChara(chara);
    for (cItem& item : m_Stage.m_lstItem)
      if (item.m_nLife != INT_MAX && --item.m_nLife < 0) m_Stage.RemoveItem(item);
  }
  for (cChara& chara : m_Stage.m_lstChara) {
    chara.StepInvincible();
    chara.ClearBlockCharaContact();
    chara.SavePos();
  }
  for (cPlayer& hero : m_Stage.m_vecPlayer) {
    hero.StepInvincible();
    hero.ClearBlockCharaContact();
    hero.SavePos();
    hero.SavePrevDir();
    hero.SavePrevBlock();
  }
  m_Stage.m_ScrollX.StepAuto();
  m_Stage.m_ScrollY.StepAuto();

  if (heroLives) {
    if (int end = StepBlockCharas(); end != STEP_GO_ON) return end;
    if (int end = StepHero(); end != STEP_GO_ON) return end;
    if (int end = StepCharas(); end != STEP_GO_ON) return end;
  }
  // Shots fly on while the hero is gone.
  StepShots();
  if (!heroLives) return STEP_GO_ON;
  if (m_Stage.m_nLogicStep == 1) RemoveOutOfView();
  if (int end = StageEndBy(ApplyBlockItem(m_Stage.m_vecPlayer[0])); end != STEP_GO_ON) return end;
  if (int end = StageEndBy(m_Stage.ProcessHits()); end != STEP_GO_ON) return end;
  return StageEndBy(m_Stage.PickUpItems(m_Stage.m_vecPlayer[0]));
}

// A clear that a flow asked for in the update just run, in a game where a clear ends the logic
// step at once: what has moved stays moved, and nothing after it moves, hits or is hurt in this step.
static bool ClearEndsStep(const cPlayScene& stage) {
  return g_SystemData.m_bClearStopsStep != 0 && stage.m_nStageEnd == STAGEEND_CLEAR;
}

// Pressed from both sides: under the simple contact model any block on both sides crushes, else
// only sides that move toward each other.
static bool IsCrushed(const cCharaBase& c) {
  if (g_SystemData.SimpleContact())
    return (c.m_bBlockedLeft && c.m_bBlockedRight) || (c.m_bBlockedAbove && c.m_bBlockedBelow);
  return c.IsCrushedX() || c.IsCrushedY();
}

// A character's moves with the map collision after each: what they marked it for.
static Mark MoveAndCollide(cStageScene& scene, cChara& chara) {
  Mark mark = MARK_NONE;
  if (chara.MoveX() == 4) mark = MARK_REMOVE;
  if (scene.m_Stage.CollideMapX(chara) == COLLIDE_DIE) mark = MARK_DIE;
  chara.ApplyGravity();
  const int moveY = chara.MoveY();
  if (moveY == 7) mark = MARK_DIE;
  if (moveY == 8) mark = MARK_REMOVE;
  if (scene.m_Stage.CollideMapY(chara) == COLLIDE_DIE) mark = MARK_DIE;
  return mark;
}

// A character whose update reported its HP gone: STEP_ENDED when the frame ends.
static int DieByUpdate(cStageScene& scene, cChara& chara) {
  const int killed = scene.KillChara(chara);
  if (g_SystemData.KeepDeadChara()) {
    if (killed == 1) {
      scene.m_Stage.RemoveChara(chara);
      return STEP_ENDED;
    }
    PlaySystemSe(SE_CHARA_DIES);
  } else {
    scene.m_Stage.RemoveChara(chara);
  }
  return killed != 0 ? STEP_ENDED : STEP_GO_ON;
}

// A character its movement or the collision marked: it dies (and vanishes later) or is removed;
// STEP_ENDED when the frame ends.
static int FinishMarked(cStageScene& scene, cChara& chara, Mark mark) {
  if (mark == MARK_DIE) {
    PlaySystemSe(SE_CHARA_DIES);
    const int killed = scene.KillChara(chara);
    if (killed == 1) scene.m_Stage.RemoveChara(chara);
    return killed != 0 ? STEP_ENDED : STEP_GO_ON;
  }
  if (mark == MARK_REMOVE) {
    scene.m_Stage.RemoveChara(chara);
    return STEP_GO_ON;
  }
  chara.DecayImpactX();
  chara.DecayImpactY();
  return STEP_GO_ON;
}

int cStageScene::StepBlockCharas() {
  for (cChara& chara : m_Stage.m_lstChara) {
    if (!chara.m_CharaData.m_bBlockChara || chara.m_bDead || !chara.m_bExist || !chara.m_bActing) continue;
    chara.RunFlowByTriggerDefault(TRIGGER_ALWAYS);
    const int hpGone = chara.Update(0);
    if (ClearEndsStep(m_Stage)) return ClearStage();
    if (hpGone != 0) {
      if (DieByUpdate(*this, chara) != STEP_GO_ON) return STEP_ENDED;
      continue;
    }
    if (m_Stage.m_bHpChanged && CheckHpAfterStatus()) return STEP_ENDED;
    if (FinishMarked(*this, chara, MoveAndCollide(*this, chara)) != STEP_GO_ON) return STEP_ENDED;
  }
  return STEP_GO_ON;
}

int cStageScene::StepHero() {
  cPlayer& hero = m_Stage.m_vecPlayer[0];
  hero.RunFlowByTriggerDefault(TRIGGER_ALWAYS);
  const int hpGone = hero.Update(0);
  if (ClearEndsStep(m_Stage)) return ClearStage();
  if (hpGone != 0) return HeroDies();
  if (int end = StageEndBy(m_Stage.m_nStageEnd); end != STEP_GO_ON) return end;
  if (m_Stage.m_bHpChanged && CheckHpAfterStatus()) return STEP_ENDED;
  if (int end = StageEndBy(ApplyBlockEffect(hero)); end != STEP_GO_ON) return end;

  if (hero.m_bRiding) m_Stage.CarryRider(hero);
  hero.MoveX();
  m_Stage.KeepInScreenX(hero);
  if (m_Stage.CollideMapX(hero) == COLLIDE_DIE) return HeroDies();
  m_Stage.KeepInScreenX(hero);
  hero.ApplyGravity();
  if (hero.MoveY() == 7) return HeroDies();
  if (m_Stage.KeepInScreenY(hero) == COLLIDE_DIE) return HeroDies();
  if (m_Stage.CollideMapY(hero) == COLLIDE_DIE) return HeroDies();
  if (m_Stage.KeepInScreenY(hero) == COLLIDE_DIE) return HeroDies();

  if ((hero.m_bBlockedLeft && hero.m_bBlockedRight) || (hero.m_bBlockedAbove && hero.m_bBlockedBelow)) {
    if (!hero.CheckCrushGrace()) {
      hero.RestorePos();
      return HeroDies();
    }
  }
  if (m_Stage.CollideBlockCharas(hero) == COLLIDE_DIE && !hero.m_bDead && !hero.CheckCrushGrace()) return HeroDies();
  if ((hero.m_bBlockedLeft || hero.m_bBlockedRight) && m_Stage.CollideMapSides(hero) == COLLIDE_DIE &&
      !hero.CheckCrushGrace())
    return HeroDies();
  if ((hero.m_bBlockedAbove || hero.m_bBlockedBelow) && m_Stage.CollideMapFloorCeiling(hero) == COLLIDE_DIE &&
      !hero.CheckCrushGrace())
    return HeroDies();
  if (IsCrushed(hero) && !hero.CheckCrushGrace()) {
    hero.RestorePos();
    return HeroDies();
  }
  hero.DecayImpactX();
  hero.DecayImpactY();
  return STEP_GO_ON;
}

int cStageScene::StepCharas() {
  for (cChara& chara : m_Stage.m_lstChara) {
    if (chara.m_CharaData.m_bBlockChara || chara.m_bDead || !chara.m_bExist || !chara.m_bActing) continue;
    chara.RunFlowByTriggerDefault(TRIGGER_ALWAYS);
    const int hpGone = chara.Update(0);
    if (ClearEndsStep(m_Stage)) return ClearStage();
    if (hpGone != 0) {
      if (chara.m_bVanish) {
        m_Stage.RemoveChara(chara);
        continue;
      }
      if (DieByUpdate(*this, chara) != STEP_GO_ON) return STEP_ENDED;
      continue;
    }
    if (m_Stage.m_bHpChanged && CheckHpAfterStatus()) return STEP_ENDED;
    if (chara.m_bRiding) m_Stage.CarryRider(chara);
    Mark mark = MoveAndCollide(*this, chara);
    if (m_Stage.CollideBlockCharas(chara) == COLLIDE_DIE) mark = MARK_DIE;
    m_Stage.CollideMapSides(chara);
    m_Stage.CollideMapFloorCeiling(chara);
    if (IsCrushed(chara)) mark = MARK_DIE;
    if (FinishMarked(*this, chara, mark) != STEP_GO_ON) return STEP_ENDED;
  }
  return STEP_GO_ON;
}

void cStageScene::RemoveOutOfView() {
  const cStageData& stage = m_Stage.Data();
  for (cChara& chara : m_Stage.m_lstChara) {
    if (chara.m_bDead || !chara.m_bExist) continue;
    const bool block = chara.m_CharaData.m_bBlockChara != 0;
    if (block ? !m_Stage.m_bRemoveBlockChara : !m_Stage.m_bRemoveChara) continue;
    if (chara.IsOutOfRange(stage.m_ViewMargin[block ? VIEWMARGIN_BLOCKCHARA : VIEWMARGIN_CHARA])) m_Stage.RemoveChara(chara);
  }
  if (!m_Stage.m_bRemoveItem) return;
  for (cItem& item : m_Stage.m_lstItem)
    if (item.IsOutOfRange(stage.m_ViewMargin[VIEWMARGIN_ITEM])) m_Stage.RemoveItem(item);
}
