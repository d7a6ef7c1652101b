// The play after a stage clear: the next numbered stage, the progress the clear leaves and the
// scene that follows.
#include "scene/play/StageSeries.h"

#include <algorithm>
#include <cstddef>

#include "data/PlaySession.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/WorldMapNode.h"
#include "data/stage/StageData.h"
#include "data/stage/StageLoad.h"
#include "data/system/SystemData.h"
#include "data/user/Replay.h"
#include "data/user/SaveData.h"
#include "platform/SjisLiteral.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "shell/Globals.h"
#include "shell/LoadingStop.h"
#include "shell/Paths.h"
#include "shell/Report.h"
#include "shell/Saturated.h"
#include "stage/Stage.h"
#include "stage/objects/chara/Player.h"

namespace {

constexpr const auto& kSeriesChallengeNotSaved = "チャレンジの記録 %s を保存できませんでした！"_sj;

// The world-map entry's action after its last stage: none, start the next lap, back to the title.
enum : int {
  SERIES_LAP_NONE = 0,
  SERIES_LAP_NEXT = 1,
  SERIES_LAP_TITLE = 2,
};

// The entry keeps that action in its spare value, which the world map itself never reads.
int SeriesLapAction(const cStageEntry* entry) { return entry ? entry->m_nValue6 : SERIES_LAP_NONE; }

void SeriesStoreCarryOver(cStage& stage) {
  cPlaySession& session = stage.Session();
  if (!stage.Data().m_bStoreCarryOver) return;
  for (std::size_t i = 0; i < stage.Players().size(); ++i) {
    const cPlayer& player = stage.Players()[i];
    // The effect running on a player at the clear becomes its appear effect in the next stage.
    // The last value is restored as the next stage's music: the music now playing goes on (the
    // life count at start there would name a music record by a number of lives).
    const cCharaEffect& effect = player.m_CharaEffect;
    session.m_PlayData.StoreCarryOverStatus(
        static_cast<int>(i), player.m_CharaData, player.m_nHp, player.m_nSp, effect.m_sIndex, effect.m_nRunMode,
        effect.m_bLoop, stage.TimeLimit().m_nTimeLeft, session.m_PlayData.m_nLives, session.m_PlayData.m_nBgmNo);
  }
}

// What follows a clear in a series: its end, its next stage, or nothing when a close stopped the
// next stage's read (the play ends there, and the clear is neither kept nor saved as the end).
enum class SeriesStep { kEnds, kGoesOn, kStopped };

// The series goes on with the stage the clear named, loaded for play. The play data's series
// number then is that stage's; the caller puts it back when the series does not go on.
SeriesStep SeriesContinue(cStage& stage) {
  cPlaySession& session = stage.Session();
  if (!session.m_PlayData.m_bFirstStageTag || stage.Outcome().m_nNextStageNo == 0) return SeriesStep::kEnds;
  session.m_PlayData.m_nStageNo = stage.Outcome().m_nNextStageNo;
  std::string file;
  if (!GetNextStageFile(file, stage.Outcome().m_nNextStageNo, stage.Outcome().m_strNextStage, session.m_PlayData))
    return SeriesStep::kEnds;
  // The loader has said why a stage could not be read; the clear then ends the series.
  if (!LoadStageForPlay(session, file.c_str(), 0, &session.m_StageDataLoaded, &session.m_HeroCharaData))
    return LoadingStopped() ? SeriesStep::kStopped : SeriesStep::kEnds;
  // The recordings are of the stage just cleared; the next one records afresh.
  session.m_Replay.SetDefaults();
  session.m_Replay2.SetDefaults();
  return SeriesStep::kGoesOn;
}

int SeriesStoryClear(cPlaySession& session) {
  const cStageEntry* entry = session.m_PlayData.StageEntry();
  if (entry) {
    const int flag = entry->m_nClearFlag;
    // A flag number from a damaged map must not write outside the progress flags.
    if (flag >= 0 && static_cast<std::size_t>(flag) < session.m_PlayData.m_MapProgress.size())
      session.m_PlayData.m_MapProgress[static_cast<std::size_t>(flag)] = 1;
    else
      ReportPrintf("Progress flag %d of the cleared stage does not exist; it is not set", flag);
  }
  session.m_PlayData.SetStageScore(session.m_PlayData.m_strStagePath, session.m_PlayData.m_strStageKey,
                                   session.m_PlayData.m_nMapStageFlag, session.m_PlayData.m_nMapStageA,
                                   session.m_PlayData.m_nMapStageB, session.m_PlayData.m_nStageScore);
  switch (SeriesLapAction(entry)) {
    case SERIES_LAP_NEXT: session.m_PlayData.StartNextLap(); return SCENE_WORLDMAP;
    case SERIES_LAP_TITLE:
      // The title comes back with the entry that began this play under the cursor.
      g_MenuCursor.Cur().nRow = session.m_nTitleSel;
      return SCENE_TITLE;
    default: return SCENE_WORLDMAP;
  }
}

// The challenge records: m_StageClear holds one entry per challenge world, m_nStageValue is the
// world being played (from 1), m_nTotalScore the sum of the best results and m_nStageReached the
// highest world open. The clear of a world's last stage is the world's.
int SeriesChallengeClear(cSaveData& play) {
  const int world = play.m_nStageValue;
  const long long index = world - 1LL;
  if (index >= 0 && static_cast<std::size_t>(index) < play.m_StageClear.size()) {
    cPairData& record = play.m_StageClear[static_cast<std::size_t>(index)];
    record.m_bCleared = 1;
    if (play.m_nStageScore > record.m_nBestScore) {
      play.m_nTotalScore =
          SaturatedAdd(play.m_nTotalScore, static_cast<long long>(play.m_nStageScore) - record.m_nBestScore);
      record.m_nBestScore = play.m_nStageScore;
    }
  } else {
    ReportPrintf("Challenge world %d has no record; its clear is not kept", world);
  }
  if (play.m_nStageReached <= world)
    play.m_nStageReached = SaturateInt(std::min<long long>(world, g_SystemData.m_nStageCount - 1LL) + 1);
  // The clear stays in the play data, so a later save can still keep it.
  if (!play.SaveToFile(g_PathTable[PATH_CHALLENGE])) ReportError(kSeriesChallengeNotSaved, g_PathTable[PATH_CHALLENGE]);
  return SCENE_STAGESELECT;
}

}  // namespace

int GetNextStageFile(std::string& name, int seriesNo, const std::string& nextStage, const cSaveData& play) {
  name.clear();
  if (!play.m_bFirstStageTag || seriesNo == 0) return 0;
  const std::string ext = g_ExtTable[EXT_STG4];
  std::string candidate;
  if (!nextStage.empty()) {
    candidate = nextStage;
    RemoveExtStr(candidate);
    candidate += "." + ext;
  } else {
    std::string base = play.m_strStagePath;
    if (!base.empty() && base.back() == '.') base.pop_back();
    candidate = base + "-" + std::to_string(seriesNo) + "." + ext;
  }
  std::string found;
  if (!FindLastNumberedFileStr(found, candidate, ext)) return 0;
  name = found;
  return 1;
}

int HasNoNextStage(int seriesNo, const std::string& nextStage, const cSaveData& play) {
  std::string name;
  return GetNextStageFile(name, seriesNo, nextStage, play) ? 0 : 1;
}

int AdvanceAfterClear(cStage& stage) {
  cPlaySession& session = stage.Session();
  SeriesStoreCarryOver(stage);
  const int seriesNo = session.m_PlayData.m_nStageNo;
  // Whether the play goes on, with the series' next stage or to its end by a close.
  const auto goesOn = [&] {
    const SeriesStep step = SeriesContinue(stage);
    if (step != SeriesStep::kGoesOn) session.m_PlayData.m_nStageNo = seriesNo;
    return step != SeriesStep::kEnds;
  };
  switch (session.m_nTitleSel) {
    case TITLE_NEW_GAME:
    case TITLE_CONTINUE: return goesOn() ? SCENE_PLAY : SeriesStoryClear(session);
    case TITLE_CHALLENGE: return goesOn() ? SCENE_PLAY : SeriesChallengeClear(session.m_PlayData);
    case TITLE_FREE:
      if (!session.m_PlayData.m_bFirstStageTag || g_bDirectStart) {
        // The same stage is played again: a start the clear asked of the next stage is not its.
        session.m_PlayData.m_bClearJump = 0;
        return SCENE_PLAY;
      }
      return goesOn() ? SCENE_PLAY : SCENE_TITLE;
    case TITLE_REPLAY:
      session.m_PlayData.RestoreRestartPoint(1, session.m_nPlayMode, g_bDirectStart);
      return SCENE_PLAY;
    default: return SCENE_STAGESELECT;
  }
}
