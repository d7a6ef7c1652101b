// The start of a play of one stage file: the stage read for play, then a fresh play data record.
#include "scene/StageStart.h"

#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/StageLoad.h"
#include "data/SystemData.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Paths.h"

std::string g_strStageFile;

int StartStageFile(const std::string& path, int numbered) {
  // The stage is read before the play data is reset: a stage that cannot be read must not cost
  // the play in progress, which the caller may still go on with.
  if (!LoadStageForPlay(path.c_str(), numbered, &g_StageDataLoaded, &g_HeroCharaData)) return 0;
  // The whole path: one cut at 260 bytes would start, or later reload, another file.
  g_strStageFile = path;

  g_PlayData.Reset(g_SystemData.m_nStageCount);
  g_PlayData.m_nStageNo = 1;
  g_PlayData.m_nStageValue = 1;
  if (g_bTestPlay || CheckedAt(g_SystemData.m_vecUnlimitedLives, PLAYMODE_FREE)) {
    g_PlayData.m_nLives2 = g_PlayData.m_nLives = SAVE_UNLIMITED_LIVES;
  } else {
    // The life in play is not counted among those left.
    const int lives = CheckedAt(g_SystemData.m_vecInitialLives, PLAYMODE_FREE);
    g_PlayData.m_nLives2 = lives;
    g_PlayData.m_nLives = lives - 1;
  }
  std::string relative = path;
  MakeRelativePathStr(relative);
  g_PlayData.SetStageName(relative, 0, 0, 0);
  return 1;
}
