// The end of a cleared stage: the play's totals with their extra lives, the places the result takes in the rankings, and the ranking entry.
#include <algorithm>
#include <chrono>
#include <thread>

#include "data/system/SystemData.h"
#include "data/user/OptionData.h"
#include "data/user/RankSet.h"
#include "data/user/SaveData.h"
#include "data/user/StageRanking.h"
#include "platform/SjisLiteral.h"
#include "scene/SceneManager.h"
#include "scene/play/StageScene.h"
#include "shell/Globals.h"
#include "shell/MainRequest.h"
#include "shell/MainWindow.h"
#include "shell/Report.h"
#include "shell/Saturated.h"
#include "sound/PlaySe.h"
#include "stage/objects/chara/Player.h"

namespace {

constexpr int SE_STAGE_END = 14, SE_EXTEND = 15, SE_RANK_ENTRY = 16;
constexpr int kMaxLives = 99;
constexpr int kExtendFrames = 30;
constexpr const auto& kRankSaveFailed = "ランキングを保存できませんでした！"_sj;

void AddTo(int& total, long long value) { total = SaturatedAdd(total, value); }

}  // namespace

void cStageScene::TallyStageEnd() {
  PlaySystemSe(SE_STAGE_END);
  AddStageTotals();
  FindResultRanks();
}

void cStageScene::AddStageTotals() {
  cSaveData& play = m_Session.m_PlayData;
  const long long old = play.m_nStageScore;
  AddTo(play.m_nStageScore, play.m_nScore);
  if (!m_Stage.TimeLimit().m_bTimeStopped) AddTo(play.m_nResult2, m_Stage.TimeLimit().m_nTimeLeft);
  AddTo(play.m_nResultTime, m_Stage.Clock().m_nPlayTime);
  if (const cPlayer* hero = m_Stage.Hero()) {
    AddTo(play.m_nResult4, hero->m_nHp);
    AddTo(play.m_nResult5, hero->m_nSp);
  }
  const long long step = g_SystemData.m_nExtendScore;
  if (play.m_nLives == SAVE_UNLIMITED_LIVES || !g_SystemData.m_bExtendByScore || step <= 0) return;
  // A small step crossed by a large score must not hold the game for thousands of waits: lives
  // stop at 99, and so do the extends of one tally.
  const long long extends = std::min<long long>(play.m_nStageScore / step - old / step, kMaxLives);
  for (long long i = 0; i < extends; ++i) {
    // An extend never takes lives away: a count a saved play carries in beyond 99 (up to INT_MAX
    // from a damaged file) stays as it is, and only a count below 99 gains one.
    if (play.m_nLives < kMaxLives) ++play.m_nLives;
    PlaySystemSe(SE_EXTEND);
    ShowExtend();
    // A close decided meanwhile drops the rest: it ends this thread.
    if (m_Stage.CloseDecided()) return;
    while (!g_bAppActive.load() && !Stopped()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void cStageScene::ShowExtend() {
  MessageSettings popup;
  popup.nPosMode = MSGPOS_HERO_ABOVE;
  if (const cPlayer* hero = m_Stage.Hero()) popup.nObjectId = hero->m_nId;
  popup.bFixed = 1;
  popup.nDispMode = MSGDISP_TIME;
  popup.nTime = kExtendFrames;
  auto& messages = m_Stage.Messages();
  const auto it = messages.emplace(messages.end(), m_Stage, MSGKIND_ICON, nullptr, popup);
  RunWait(WAITMODE_EXTEND, 0, kExtendFrames, 1, true);
  messages.erase(it);
}

void cStageScene::EnterRanking() {
  if (!m_Session.m_bRanking || !m_bRankPending || m_bRankEntered) return;
  const int mode = g_OptionData.m_nRankingMode;
  if (mode == 1 || mode == 3) {
    m_Stage.Outcome().m_strRankName = g_OptionData.m_strRankingName;
  } else {
    m_Stage.Outcome().m_strRankName = m_Session.m_PlayData.m_strName;
    SendRequest(WMU_NAMEDIALOG, 0, 0);
    m_Session.m_PlayData.m_strName = m_Stage.Outcome().m_strRankName;
  }
  PlaySystemSe(SE_RANK_ENTRY);
  for (std::size_t k = 0; k < g_RankSet.m_vecTable.size() && k < m_vecResultRank.size(); ++k)
    if (m_vecResultRank[k] != -1) g_RankSet.m_vecTable[k].Insert(m_Stage.Outcome().m_strRankName, m_vecResultValue[k]);
  // The entry stays in the tables shown now even when the file cannot take it.
  if (!SaveStageRanking(g_RankSet, m_Session.m_nPlayMode, m_Session.m_PlayData.m_strStagePath,
                        m_Session.m_PlayData.m_nMapStageFlag, m_Session.m_PlayData.m_nMapStageA,
                        m_Session.m_PlayData.m_nMapStageB))
    ReportError("%s", kRankSaveFailed);
  m_bRankEntered = 1;
  ShowRanking();
}
