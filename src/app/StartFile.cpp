// The start file of a run.
#include "app/StartFile.h"

#include "data/system/SystemData.h"
#include "data/system/SystemIni.h"
#include "data/user/SaveData.h"
#include "platform/SjisLiteral.h"
#include "scene/SceneManager.h"
#include "scene/play/StageStart.h"
#include "shell/Globals.h"
#include "shell/Paths.h"
#include "shell/Report.h"

namespace {
// Lets a run open on a stage instead of the title. ChooseStartFile gives the file name, which may
// be empty, and StartWithFile finds the newest numbered file, starts it and makes play the current
// scene.
constexpr const auto& kStartFileFailed = "「%s」の読み込みに失敗しました！"_sj;
constexpr int kTitleChoiceFreePlay = 3;
}  // namespace

std::string ChooseStartFile(const std::string& commandLine) {
  if (!g_bTestPlay) return g_SystemIni.FreeStage;
  if (!commandLine.empty()) return commandLine;
  return g_SystemData.m_bOpeningStage ? std::string() : std::string(g_SystemIni.FreeStage);
}

bool StartWithFile(cPlaySession& session, const std::string& file) {
  std::string newest;
  if (!FindLastNumberedFileStr(newest, file, "stg4")) {
    ReportPrintfEcho(kStartFileFailed, file.c_str());
    // The setting no longer names the missing file, and the true below lets start-up go on.
    g_SystemIni.FreeStage[0] = '\0';
    return true;
  }
  g_bDirectStart = 1;
  const bool opening = g_SystemData.m_bOpeningStage && !g_bTestPlay;
  // An opening stage leads back to the title and is unranked; other starts are the reverse.
  session.m_bReturnToTitle = opening;
  session.m_bRanking = !opening;
  if (!StartStageFile(session, newest, 1)) return false;
  // Set only after the stage has started, so a failure leaves the scenes unchanged here.
  session.m_PlayData.m_bFirstStageTag = 0;
  session.m_nPlayMode = PLAYMODE_FREE;
  session.m_nTitleSel = kTitleChoiceFreePlay;
  cSceneManager::m_nPrevScene = SCENE_TITLE;
  cSceneManager::m_nScene = SCENE_PLAY;
  return true;
}
