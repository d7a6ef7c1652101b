// The step of the stage picture: in the order the picture is drawn, all that drawing the stage
// changes moves on and what the frame shows is readied for Draw; the hero's death, whose
// vanishing the stage's objects finish, takes a life and restarts the stage from here.
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "platform/Thread.h"
#include "scene/CyclePalette.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "stage/draw/DistanceDisplay.h"

void cStageScene::ShowFrame(const FrameShow& show) {
  Advance(show.bPlay);
  Draw(show.bPlay, show.bHint);
}

bool cStageScene::Stopped() const { return m_Stage.CloseDecided() || plat::IsStopRequested(); }

bool cStageScene::ShowsBackOnly(bool bPlay) const {
  return m_nPhase == PLAYPHASE_PAUSE && !bPlay && g_SystemData.m_bPauseBackOnly;
}

void cStageScene::Advance(bool bPlay) {
  int frozen = bPlay ? 0 : 1;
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
  if (m_Stage.AdvanceObjects(!bPlay, m_nFramesShown)) frozen = 1;
  AdvanceMapLayer(1);
  m_nShownMarkCounter = AdvanceDistanceConds(m_Stage);
  AdvancePictures(1, frozen);
  AdvanceEffects(frozen);
  AdvanceMessages(frozen);
  m_Stage.RunScrEffect(frozen);
  AdvanceTimeLimit(bPlay ? 1 : 0);
  // The flash colours the cells were readied with are those of the colour cycle's last turn.
  CyclePalette();
  m_Stage.StepScreenColor(frozen);
}

bool cStageScene::HeroVanished() {
  if (ReplayPlaysBack()) {
    RestartReplay();
    return true;
  }
  if (!TakeLife(m_Session.m_PlayData)) {
    m_nPhase = PLAYPHASE_GAMEOVER;
    return false;
  }
  // A stage that starts with carried statuses drops those a miss loses.
  if (m_Stage.Data().m_bRestoreCarryOver) m_Session.m_PlayData.ClearCarryOverMarks();
  m_Session.m_PlayData.RestoreRestartPoint(0, m_Session.m_nPlayMode, g_bDirectStart);
  if (m_Session.m_nPlayMode == PLAYMODE_STORY && !g_bDirectStart && g_SystemData.m_bStoryContinue) {
    m_nStep = 0;
    m_nPhase = PLAYPHASE_CONTINUE;
    return false;
  }
  // The stage built again: the objects this frame's step has not reached yet are those of the new
  // stage, and only what the step readies is drawn.
  RestartStage(false);
  return true;
}
