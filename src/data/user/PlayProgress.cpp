// Play progress operations: the stage name and key, best stage scores, the restart point, laps and the ranking kind.
#include "data/user/PlayProgress.h"

#include <algorithm>

#include "data/records/WorldMapData.h"
#include "data/records/WorldMapNode.h"
#include "data/system/SystemData.h"
#include "data/user/RankTable.h"
#include "data/user/SaveData.h"
#include "shell/Checked.h"
#include "shell/Report.h"
#include "shell/Saturated.h"

void MakeNumberedStageName(std::string& name, int flag, int n, int m) {
  // The suffix goes at the end of the name, so a final dot is taken off first and put back
  // afterwards; a name without one just ends in the suffix, as World01 with 5 and 2 becomes
  // World01_c005_2.
  if (!flag) return;
  const bool dot = !name.empty() && name.back() == '.';
  if (dot) name.pop_back();
  std::string number;
  IntToText(number, n, 3, 1, 0);
  name += "_c" + number + "_" + std::to_string(m);
  if (dot) name += '.';
}

// Cuts the path to its stem with a final dot, then derives the stage key from that stem.
// World01-1.dat and World01.dat both give World01. but only the first sets m_bFirstStageTag; with
// map values 5 and 2 the key becomes World01_c005_2. while m_strStagePath stays unnumbered.
void cSaveData::SetStageName(const std::string& path, int mapFlag, int mapA, int mapB) {
  m_strStagePath = path;
  m_nMapStageFlag = mapFlag;
  m_nMapStageA = mapA;
  m_nMapStageB = mapB;
  m_bFirstStageTag = 0;
  // None of '-', '1' and '.' is a Shift-JIS trail byte, so a byte search finds only characters.
  const std::size_t tag = m_strStagePath.rfind("-1");
  if (tag != std::string::npos) {
    m_bFirstStageTag = 1;
    m_strStagePath.resize(tag);
    m_strStagePath += '.';
  } else {
    const std::size_t dot = m_strStagePath.rfind('.');
    // A path with neither tag nor dot becomes empty, and so does its key unless mapFlag adds the
    // numbers.
    m_strStagePath.resize(dot == std::string::npos ? 0 : dot + 1);
  }
  m_strStageKey = m_strStagePath;
  if (mapFlag) MakeNumberedStageName(m_strStageKey, mapFlag, mapA, mapB);
}

// The key alone decides whether a record exists; path and map values are kept in a new record
// because RecalcTotalScore looks the stage up by them.
void cSaveData::SetStageScore(const std::string& path, const std::string& key, int mapFlag, int mapA, int mapB,
                              int value) {
  for (cStageProgress& progress : m_StageProgress) {
    if (progress.m_strStageKey != key) continue;
    if (progress.m_nBestScore < value) {
      // Only the gain enters the total: a best of 300 beaten by 500 adds 200. The subtraction is
      // done in long long because the gap between a negative and a large positive score may not
      // fit an int.
      m_nTotalScore = SaturatedAdd(m_nTotalScore, static_cast<long long>(value) - progress.m_nBestScore);
      progress.m_nBestScore = value;
    }
    return;
  }
  cStageProgress progress;
  progress.m_strStagePath = path;
  progress.m_strStageKey = key;
  progress.m_nMapStageFlag = mapFlag;
  progress.m_nMapStageA = mapA;
  progress.m_nMapStageB = mapB;
  progress.m_nBestScore = value;
  m_StageProgress.push_back(std::move(progress));
  m_nTotalScore = SaturatedAdd(m_nTotalScore, value);
}

int cSaveData::GetStageScore(const std::string& key) const {
  for (const cStageProgress& progress : m_StageProgress)
    if (progress.m_strStageKey == key) return progress.m_nBestScore;
  return 0;
}

// Rebuilds the total from the records whose stage the world map finds; the others stay in the list
// but do not count.
void cSaveData::RecalcTotalScore() {
  m_nTotalScore = 0;
  for (const cStageProgress& progress : m_StageProgress)
    if (g_WorldMap.FindStageEntry(progress.m_strStagePath, progress.m_nMapStageFlag, progress.m_nMapStageA,
                                  progress.m_nMapStageB))
      m_nTotalScore = SaturatedAdd(m_nTotalScore, progress.m_nBestScore);
}

void cSaveData::StoreRestartPoint() {
  m_RestartVar = m_CommonVar;
  m_nRetryLives = m_nLives;
  m_nRetryStageScore = m_nStageScore;
  // RestoreRestartPoint refuses to copy anything until this mark is set.
  m_bRestartStored = 1;
}

int cSaveData::RestoreRestartPoint(int full, int playMode, int directStart) {
  // Without a stored point the copy would be empty or another play's: every common variable
  // would be lost or replaced.
  if (!m_bRestartStored) {
    ReportPrintf("Restart point restored before one was stored; the play is left as it is");
    return m_nStageScore;
  }
  // A full restore takes back variables, lives and score. Otherwise lives stay as they are and a
  // system switch decides about the variables; a direct start is tested before the play mode, and
  // a mode not named here restores them.
  bool restoreVars = true;
  if (!full) {
    if (directStart)
      restoreVars = g_SystemData.m_bDirectRestoreOnRetry != 0;
    else if (playMode == PLAYMODE_STORY)
      restoreVars = g_SystemData.m_bStoryRestoreOnRetry != 0;
    else if (playMode == PLAYMODE_CHALLENGE)
      restoreVars = g_SystemData.m_bChallengeRestoreOnRetry != 0;
    else if (playMode == PLAYMODE_FREE)
      restoreVars = g_SystemData.m_bFreeRestoreOnRetry != 0;
  }
  if (restoreVars) m_CommonVar = m_RestartVar;
  if (full) m_nLives = m_nRetryLives;
  m_nStageScore = m_nRetryStageScore;
  return m_nStageScore;
}

void cSaveData::StartNextLap() {
  m_nLap = SaturatedAdd(m_nLap, 1);
  // The list is cleared but never shortened, so element 0 exists for the next line and flags
  // beyond the usual count stay addressable.
  m_MapProgress.assign(std::max<std::size_t>(m_MapProgress.size(), SAVE_MAPPROGRESS_COUNT), 0);
  m_MapProgress[0] = 1;
  m_nMapX = g_WorldMap.m_nStartX;
  m_nMapY = g_WorldMap.m_nStartY;
}

// Moves m_nRankKind by count enabled kinds, wrapping at both ends. With kinds 0 and 2 enabled and
// 0 current, a count of 1 passes over 1 and stops at 2, and a count of 2 goes on round to 0.
void cSaveData::StepRankKind(int playMode, int count) {
  const cRankSetting& setting = CheckedAt(g_SystemData.m_vecRankSetting, playMode);
  bool any = false;
  for (int k = 0; k < RANKKIND_COUNT; ++k) any = any || setting.Enables(k);
  // With no kind enabled the searches below would never end.
  if (!any) return;
  auto step = [this](int direction) {
    m_nRankKind += direction;
    if (m_nRankKind < 0) m_nRankKind = RANKKIND_COUNT - 1;
    if (m_nRankKind >= RANKKIND_COUNT) m_nRankKind = 0;
  };
  // A count of 0 keeps the current kind if it is enabled, else moves forward to the next enabled
  // one.
  if (count == 0) {
    while (!setting.Enables(m_nRankKind)) step(1);
    return;
  }
  const int direction = count > 0 ? 1 : -1;
  // Counted in long long, since negating the lowest int would overflow.
  for (long long i = 0; i < (count > 0 ? static_cast<long long>(count) : -static_cast<long long>(count)); ++i) {
    do step(direction);
    while (!setting.Enables(m_nRankKind));
  }
}

// The pointer leads into g_WorldMap's own list, so it must not be kept across a change of that
// list; null when either index is out of range.
const cStageEntry* cSaveData::StageEntry() const {
  const std::vector<cWorldNode>& nodes = g_WorldMap.m_vecNode;
  if (m_StageEntry.nNode < 0 || static_cast<std::size_t>(m_StageEntry.nNode) >= nodes.size()) return nullptr;
  const std::vector<cStageEntry>& entries = nodes[static_cast<std::size_t>(m_StageEntry.nNode)].m_vecEntry;
  if (m_StageEntry.nEntry < 0 || static_cast<std::size_t>(m_StageEntry.nEntry) >= entries.size()) return nullptr;
  return &entries[static_cast<std::size_t>(m_StageEntry.nEntry)];
}

bool cSaveData::IsStageMarked() const {
  const cStageEntry* entry = StageEntry();
  if (!entry) return false;
  // The clear flag is an index into m_MapProgress; one outside the list counts as not marked.
  const int flag = entry->m_nClearFlag;
  return flag >= 0 && static_cast<std::size_t>(flag) < m_MapProgress.size() &&
         m_MapProgress[static_cast<std::size_t>(flag)] != 0;
}

bool cSaveData::IsChallengeCleared() const {
  // Stage values count from 1, so value 1 reads element 0 and value 0 gives -1, which is not
  // cleared.
  const long long index = m_nStageValue - 1LL;
  return index >= 0 && static_cast<std::size_t>(index) < m_StageClear.size() &&
         m_StageClear[static_cast<std::size_t>(index)].m_bCleared != 0;
}

// Resets the same five counters that ResultValue hands out by ranking kind.
void cSaveData::ClearStageCounters() { m_nStageScore = m_nResult2 = m_nResultTime = m_nResult4 = m_nResult5 = 0; }

int cSaveData::ResultValue(int kind) const {
  switch (kind) {
    case RANKKIND_SCORE: return m_nStageScore;
    case RANKKIND_TIMELEFT: return m_nResult2;
    case RANKKIND_CLEARTIME: return m_nResultTime;
    case RANKKIND_HPLEFT: return m_nResult4;
    case RANKKIND_SPLEFT: return m_nResult5;
    default: return 0;
  }
}
