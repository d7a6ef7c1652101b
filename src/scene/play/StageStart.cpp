// The start of a play: a new story game, or a play of one stage file read for play; each
// begins with a fresh play data record.
#include "scene/play/StageStart.h"

#include <algorithm>

#include "data/PlaySession.h"
#include "data/records/WorldMapData.h"
#include "data/stage/StageData.h"
#include "data/stage/StageLoad.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "platform/SjisLiteral.h"
#include "shell/Checked.h"
#include "shell/Globals.h"
#include "shell/Paths.h"

std::string& g_strStageFile = g_PlaySession.m_strStageFile;
const char* const kStageFileUnreadable = "ステージファイル %s が読み込めません！"_sj;

void SetStartLives(int playMode, bool unlimited) {
  // A count below 0 from a damaged file is none; a count as high as the unlimited mark is read
  // as that mark everywhere, so it is unlimited from the start.
  const int lives = std::max(CheckedAt(g_SystemData.m_vecInitialLives, playMode), 0);
  if (unlimited || CheckedAt(g_SystemData.m_vecUnlimitedLives, playMode) || lives >= SAVE_UNLIMITED_LIVES) {
    g_PlayData.m_nLives2 = g_PlayData.m_nLives = SAVE_UNLIMITED_LIVES;
    return;
  }
  g_PlayData.m_nLives2 = lives;
  g_PlayData.m_nLives = std::max(lives - 1, 0);
}

int NewGameStart() {
  g_PlayData.Reset(g_SystemData.m_nStageCount);
  g_PlayData.m_nMapX = g_WorldMap.m_nStartX;
  g_PlayData.m_nMapY = g_WorldMap.m_nStartY;
  g_PlayData.m_nLap = 0;
  SetStartLives(PLAYMODE_STORY, false);
  return g_PlayData.m_nLives;
}

int StartStageFile(const std::string& path, int numbered) {
  // The stage is read before the play data is reset: a stage that cannot be read must not cost
  // the play in progress, which the caller may still go on with.
  if (!LoadStageForPlay(g_PlaySession, path.c_str(), numbered, &g_StageDataLoaded, &g_HeroCharaData)) return 0;
  // The whole path: one cut at 260 bytes would start, or later reload, another file.
  g_strStageFile = path;

  g_PlayData.Reset(g_SystemData.m_nStageCount);
  g_PlayData.m_nStageNo = 1;
  g_PlayData.m_nStageValue = 1;
  // The free-play rules whatever the play mode; a run begun from a start file never runs out.
  SetStartLives(PLAYMODE_FREE, g_bDirectStart != 0);
  std::string relative = path;
  MakeRelativePathStr(relative);
  g_PlayData.SetStageName(relative, 0, 0, 0);
  return 1;
}
