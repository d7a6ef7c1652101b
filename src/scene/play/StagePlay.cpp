// The play scene's frame of play: the pause and replay keys, the frame's input, the stage's own step and the frame's picture; and a clear's result.
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "scene/play/StageSeries.h"
#include "shell/Checked.h"
#include "shell/Globals.h"

void cStageScene::Play() {
  if (!m_bStageReady) return;
  if (CheckPauseKey() || CheckReplaySaveKeys()) return;
  if (!TakePlayInput()) return;
  // A death or a clear ends the frame without its picture: the hero's vanishing, or the
  // result the clear turned to (StageCleared), follows in the next frames.
  if (m_Stage.Step() == STEP_GO_ON) ShowFrame(kPlayFrame);
}

void cStageScene::StageCleared() {
  TallyStageEnd();
  m_nStep = 0;
  m_nPhase = PLAYPHASE_RESULT;
}

void cStageScene::FindResultRanks() {
  m_bRankEntered = 0;
  m_bRankPending = 0;
  m_vecResultRank = kNoRankPlaces;
  for (int kind = 0; kind < RANKKIND_COUNT; ++kind)
    m_vecResultValue[static_cast<std::size_t>(kind)] = m_Session.m_PlayData.ResultValue(kind);
  // A series is ranked at its last stage; a test play from the editor never ranks.
  const bool ranks = g_bDirectStart ||
                     (m_Session.m_bRanking && HasNoNextStage(m_Stage.Outcome().m_nNextStageNo,
                                                             m_Stage.Outcome().m_strNextStage, m_Session.m_PlayData));
  if (!ranks || g_bTestPlay) return;
  const cRankSetting& setting = CheckedAt(g_SystemData.m_vecRankSetting, m_Session.m_nPlayMode);
  for (int kind = 0; kind < RANKKIND_COUNT; ++kind) {
    const auto k = static_cast<std::size_t>(kind);
    if (!setting.Enables(kind) || !m_Stage.Data().ShowsResult(kind) || k >= g_RankSet.m_vecTable.size()) continue;
    m_vecResultRank[k] = g_RankSet.m_vecTable[k].FindRank(m_vecResultValue[k]);
    if (m_vecResultRank[k] != -1) m_bRankPending = 1;
  }
}
