// The stage's play frame: its clocks, the frame's flags and its logic steps in the fixed order of objects.
#include <algorithm>
#include <climits>

#include "data/stage/StageData.h"
#include "shell/Timing.h"
#include "sound/PlaySe.h"
#include "stage/Stage.h"
#include "stage/StageEnds.h"
#include "stage/objects/Item.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/Player.h"

namespace {

// Advances the stage by one frame: the clocks first, then the logic steps, stopping at the first
// one that ends the stage. Inside a logic step, codes from flows, hits and items pass through
// StageEndBy to HeroDies or ClearStage, which return STEP_ENDED. FrameEnd then works out from the
// clear flag and the hero's state what to report to the caller.
constexpr int kPlayTimeMax = 599999;
constexpr int kTimeLeftMax = 999;

}  // namespace

StepResult cStage::Step() {
  ++m_Clock.m_nFrameCount;
  StepPlayClock();
  // Time running out kills the hero before any logic step runs; the dead test keeps a later expiry
  // from killing him again.
  if (StepTimeLimit(-1) && !m_vecPlayer.empty() && !m_vecPlayer[0].m_bDead) {
    HeroDies();
    return FrameEnd();
  }

  for (cPlayer& hero : m_vecPlayer) {
    hero.ResetFlowFrameFlags();
    hero.m_bFixScreenX = hero.m_bFixScreenY = 0;
  }
  for (cChara& chara : m_lstChara) {
    if (!chara.m_bDead) chara.ResetFlowFrameFlags();
    chara.m_bFixScreenX = chara.m_bFixScreenY = 0;
  }

  const int steps = Data().m_nStepsPerFrame;
  for (int step = 1; step <= steps; ++step) {
    const int end = LogicStep(step);
    // Objects taken out in this step are freed only here, where no walk of the lists runs.
    CollectRemovedObjects();
    if (end != STEP_GO_ON) return FrameEnd();
  }
  return STEP_GO_ON;
}

// The clear is tested first because a death can itself clear the stage, leaving the hero dead and
// the flag set.
StepResult cStage::FrameEnd() const {
  if (m_bClearedInStep) return STEP_CLEARED;
  return Hero() && Hero()->m_bDead ? STEP_HERO_DIED : STEP_ENDED;
}

// Time is in hundredths of a second at 60 frames a second: 90 frames give 150. Frame 360000 would
// give 600000, is held to 599999, and from then on both counters stand still.
void cStage::StepPlayClock() {
  if (m_Clock.m_nPlayTime >= kPlayTimeMax) return;
  ++m_Clock.m_nPlayFrames;
  m_Clock.m_nPlayTime =
      std::min(static_cast<int>(static_cast<long long>(m_Clock.m_nPlayFrames) * 100 / 60), kPlayTimeMax);
}

// True only on a counted second that leaves no time: with 1 left and a delta of -1, the time
// becomes 0.
bool cStage::StepTimeLimit(int delta) {
  if (m_TimeLimit.m_bTimeStopped || !CountEvery(m_TimeLimit.m_nSecondCount, 1, 60)) return false;
  m_TimeLimit.m_nTimeLeft = std::min(m_TimeLimit.m_nTimeLeft + delta, kTimeLeftMax);
  if (m_TimeLimit.m_nTimeLeft > 0) return false;
  m_TimeLimit.m_nTimeLeft = 0;
  return true;
}

int cStage::LogicStep(int step) {
  m_Clock.m_nLogicStep = step;
  ++m_Clock.m_nStepCount;
  UpdateAppearance();
  // With the hero dead, lifetimes, character steps and hits stop, while auto-scroll and shots go
  // on.
  const bool heroLives = !m_vecPlayer.empty() && !m_vecPlayer[0].m_bDead;
  if (heroLives) {
    // INT_MAX means no limit. A life of 2 lasts two steps and ends in the third, when it falls
    // below 0.
    for (cChara& chara : m_lstChara)
      if (!chara.m_bDead && chara.m_nLife != INT_MAX && --chara.m_nLife < 0) RemoveChara(chara);
    for (cItem& item : m_lstItem)
      if (item.m_nLife != INT_MAX && --item.m_nLife < 0) RemoveItem(item);
  }
  for (cChara& chara : m_lstChara) {
    chara.StepInvincible();
    chara.ClearBlockCharaContact();
    chara.SavePos();
  }
  for (cPlayer& hero : m_vecPlayer) {
    hero.StepInvincible();
    hero.ClearBlockCharaContact();
    hero.SavePos();
    hero.SavePrevDir();
    hero.SavePrevBlock();
  }
  m_Camera.m_ScrollX.StepAuto();
  m_Camera.m_ScrollY.StepAuto();

  if (heroLives) {
    // Block characters move first, so the hero's contact test meets them where they now stand.
    if (int end = StepBlockCharas(); end != STEP_GO_ON) return end;
    if (int end = StepHero(); end != STEP_GO_ON) return end;
    if (int end = StepCharas(); end != STEP_GO_ON) return end;
  }
  // Shots fly on while the hero is gone.
  StepShots();
  if (!heroLives) return STEP_GO_ON;
  if (m_Clock.m_nLogicStep == 1) RemoveOutOfView();
  if (int end = StageEndBy(ApplyBlockItem(m_vecPlayer[0])); end != STEP_GO_ON) return end;
  if (int end = StageEndBy(ProcessHits()); end != STEP_GO_ON) return end;
  return StageEndBy(PickUpItems(m_vecPlayer[0]));
}

int cStage::StageEndBy(int code) {
  if (code == STAGEEND_CLEAR) return ClearStage();
  if (code == STAGEEND_DEAD) return HeroDies();
  return STEP_GO_ON;
}

int cStage::HeroDies() {
  PlaySystemSe(SE_HERO_DIES);
  if (!m_vecPlayer.empty() && m_vecPlayer[0].Die() == 1) return ClearStage();
  return STEP_ENDED;
}

int cStage::ClearStage() {
  m_bClearedInStep = true;
  if (m_lpEnds) m_lpEnds->StageCleared();
  return STEP_ENDED;
}
