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

const char* const kStageFileUnreadable = "ステージファイル %s が読み込めません！"_sj;

void SetStartLives(cSaveData& play, int playMode, bool unlimited) {
  // A count below 0 from a damaged file is none; a count as high as the unlimited mark is read
  // as that mark everywhere, so it is unlimited from the start.
  const int lives = std::max(CheckedAt(g_SystemData.m_vecInitialLives, playMode), 0);
  if (unlimited || CheckedAt(g_SystemData.m_vecUnlimitedLives, playMode) || lives >= SAVE_UNLIMITED_LIVES) {
    play.m_nLives2 = play.m_nLives = SAVE_UNLIMITED_LIVES;
    return;
  }
  play.m_nLives2 = lives;
  play.m_nLives = std::max(lives - 1, 0);
}

int NewGameStart(cSaveData& play) {
  play.Reset(g_SystemData.m_nStageCount);
  play.m_nMapX = g_WorldMap.m_nStartX;
  play.m_nMapY = g_WorldMap.m_nStartY;
  play.m_nLap = 0;
  SetStartLives(play, PLAYMODE_STORY, false);
  return play.m_nLives;
}

int StartStageFile(cPlaySession& session, const std::string& path, int numbered) {
  // The stage is read before the play data is reset: a stage that cannot be read must not cost
  // the play in progress, which the caller may still go on with.
  if (!LoadStageForPlay(session, path.c_str(), numbered, &session.m_StageDataLoaded, &session.m_HeroCharaData))
    return 0;
  // The whole path: one cut at 260 bytes would start, or later reload, another file.
  session.m_strStageFile = path;

  session.m_PlayData.Reset(g_SystemData.m_nStageCount);
  session.m_PlayData.m_nStageNo = 1;
  session.m_PlayData.m_nStageValue = 1;
  // The free-play rules whatever the play mode; a run begun from a start file never runs out.
  SetStartLives(session.m_PlayData, PLAYMODE_FREE, g_bDirectStart != 0);
  std::string relative = path;
  MakeRelativePathStr(relative);
  session.m_PlayData.SetStageName(relative, 0, 0, 0);
  return 1;
}
