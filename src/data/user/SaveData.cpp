// The play progress record: layout by data version, reset, load with upgrades, repair, the challenge file.
#include "data/user/SaveData.h"

#include <algorithm>

#include "data/RecordList.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/WorldMapData.h"
#include "data/system/SystemData.h"
#include "shell/Checked.h"
#include "shell/Report.h"

namespace {

bool LoadSaveTime(SYSTEMTIME& time, cDataFile& file) {
  WORD fields[8];
  if (!file.Read(fields, sizeof fields)) return false;
  time = SYSTEMTIME{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7]};
  return true;
}

void SaveSaveTime(const SYSTEMTIME& time, cDataFile& file) {
  const WORD fields[8] = {time.wYear, time.wMonth,  time.wDayOfWeek, time.wDay,
                          time.wHour, time.wMinute, time.wSecond,    time.wMilliseconds};
  file.Write(fields, sizeof fields);
}

// Grows a list that is addressed by fixed indexes to at least count entries (new ones 0).
void PadTo(std::vector<std::int32_t>& list, std::size_t count) {
  if (list.size() < count) list.resize(count, 0);
}

}  // namespace

cPairData::cPairData() {
  RegisterFields(g_nCurDataVer);
  Clear();
}

void cPairData::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_bCleared);
  AddInt(&m_nBestScore);
}

cStageProgress::cStageProgress() {
  RegisterFields(g_nCurDataVer);
  Clear();
}

void cStageProgress::RegisterFields(int version) {
  ClearFieldList();
  AddString(&m_strStagePath);
  if (version >= 759) {
    AddString(&m_strStageKey);
    AddInt(&m_nMapStageFlag);
    AddInt(&m_nMapStageA);
    AddInt(&m_nMapStageB);
  }
  AddInt(&m_nBestScore);
}

bool cStageProgress::Load(cDataFile& file) {
  if (!cDataRecord::Load(file)) return false;
  if (g_nFileDataVer < 759) m_strStageKey = m_strStagePath;
  return true;
}

cSaveChara::cSaveChara() {
  RegisterFields(g_nCurDataVer);
  Clear();
}

void cSaveChara::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_nValue1);
  AddInt(&m_nValue2);
  AddInt(&m_nValue3);
  AddInt(&m_nValue4);
  AddInt(&m_nValue5);
}

bool cSaveChara::Load(cDataFile& file) { return cDataRecord::Load(file) && m_Chara.Load(file); }

bool cSaveChara::Save(cDataFile& file) { return cDataRecord::Save(file) && m_Chara.Save(file); }

cSaveData::cSaveData() {
  RegisterFields(g_nCurDataVer);
  Reset(0);
}

void cSaveData::RegisterFields(int version) {
  ClearFieldList();
  AddInt(&m_bCarryOver);
  AddInt(&m_nMapX);
  AddInt(&m_nMapY);
  AddInt(&m_nStageEntrySlot);
  AddInt(&m_nLap);
  if (version >= 758) {
    AddInt(&m_nMapStageFlag);
    AddInt(&m_nMapStageA);
    AddInt(&m_nMapStageB);
  }
  AddInt(&m_nStageNo);
  AddInt(&m_nStageValue);
  AddInt(&m_nLives2);
  AddInt(&m_nLives);
  AddInt(&m_nScore);
  AddInt(&m_nStageScore);
  AddInt(&m_nTotalScore);
  AddInt(&m_nResult2);
  AddInt(&m_nResultTime);
  if (version >= 182) {
    AddInt(&m_nResult4);
    AddInt(&m_nResult5);
  }
  AddInt(&m_bFirstStageTag);
  AddInt(&m_nBgmNo);
  if (version >= 166) AddInt(&m_bBgmLoop);
  if (version >= 194) AddInt(&m_nMapValue1);
  if (version >= 190) AddInt(&m_nMapValue2);
  if (version >= 191) {
    AddInt(&m_nMapValue3);
    AddInt(&m_nMapValue4);
  }
  AddInt(&m_nStageReached);
  AddInt(&m_nSaveSlot);
  if (version >= 169) AddInt(&m_bAutoSave);
  AddInt(&m_nMenuValue);
  AddInt(&m_nRankKind);
  if (version >= 678) {
    AddInt(&m_bClearJump);
    AddInt(&m_nClearJumpA);
    AddInt(&m_nClearJumpB);
  }
  if (version >= 679) AddInt(&m_nClearJumpC);
  AddString(&m_strStagePath);
  if (version >= 724) AddString(&m_strStageKey);
  AddString(&m_strName);
}

void cSaveData::Reset(int stageCount) {
  Clear();
  m_SaveTime = SYSTEMTIME{};
  m_CarryStored.assign(SAVE_CARRYGROUP_COUNT, 0);
  m_SaveChara.assign(1, cSaveChara());
  m_MapProgress.assign(SAVE_MAPPROGRESS_COUNT, 0);
  m_MapProgress[0] = 1;
  m_CommonVar.assign(SAVE_COMMONVAR_COUNT, 0);
  m_StageProgress.clear();
  m_StageClear.assign(static_cast<std::size_t>(std::max(stageCount, 0)), cPairData());
  m_nStageReached = 1;
  m_nSaveSlot = -1;
  m_strName = "aaa";
  // A new play refers to no stage entry and has no restart point yet.
  m_StageEntry = StageEntryRef{};
  m_bRestartStored = 0;
}

bool cSaveData::Load(cDataFile& file) {
  // Read into a copy so that a file damaged half-way changes nothing here.
  cSaveData loaded(*this);
  if (!loaded.LoadParts(file)) return false;
  *this = std::move(loaded);
  return true;
}

bool cSaveData::LoadParts(cDataFile& file) {
  const int version = g_nFileDataVer;
  if (!cDataRecord::Load(file) || !LoadSaveTime(m_SaveTime, file)) return false;
  if (version > 500 && !LoadIntList(m_CarryStored, file)) return false;
  if (!LoadRecordList(m_SaveChara, file) || !LoadRecordList(m_StageProgress, file) ||
      !LoadRecordList(m_StageClear, file) || !LoadIntList(m_MapProgress, file) || !LoadIntList(m_CommonVar, file))
    return false;
  Upgrade(version);
  Repair();
  return true;
}

void cSaveData::Upgrade(int version) {
  if (version < 166) m_bBgmLoop = 1;
  if (version < 169) m_bAutoSave = 0;
  if (version < 182) m_nResult4 = m_nResult5 = 0;
  if (version < 190) m_nMapValue2 = 0;
  if (version <= 190) m_nMapValue3 = m_nMapValue4 = 0;
  if (version < 194) m_nMapValue1 = 0;
  if (version <= 500) m_CarryStored.assign(SAVE_CARRYGROUP_COUNT, 1);
  if (version < 754) {
    // These files held 1000 variables; cutting to 1000 would leave C1000 without a place.
    m_CommonVar.resize(SAVE_COMMONVAR_COUNT, 0);
    m_RestartVar.assign(SAVE_COMMONVAR_COUNT, 0);
    m_bRestartStored = 0;
  }
  if (version < 804) {
    PadTo(m_MapProgress, SAVE_MAPPROGRESS_COUNT);
    m_MapProgress[0] = 1;
  }
}

bool cSaveData::Save(cDataFile& file) {
  Repair();
  if (!cDataRecord::Save(file)) return false;
  SaveSaveTime(m_SaveTime, file);
  return SaveIntList(m_CarryStored, file) && SaveRecordList(m_SaveChara, file) &&
         SaveRecordList(m_StageProgress, file) && SaveRecordList(m_StageClear, file) &&
         SaveIntList(m_MapProgress, file) && SaveIntList(m_CommonVar, file);
}

void cSaveData::Repair() {
  // Negative positions were left alone and made the world-map scene address cells outside
  // the map; they are repaired like positions past its end.
  if (m_nMapX < 0 || m_nMapX >= g_WorldMap.m_nWidth) m_nMapX = g_WorldMap.m_nStartX;
  if (m_nMapY < 0 || m_nMapY >= g_WorldMap.m_nHeight) m_nMapY = g_WorldMap.m_nStartY;
  const int stageCount = std::clamp(g_SystemData.m_nStageCount, 0, SYSTEM_STAGECOUNT_MAX);
  m_StageClear.resize(static_cast<std::size_t>(stageCount));
  m_nStageReached = std::min(m_nStageReached, stageCount);
  // Lists the play addresses by fixed indexes: a damaged or hand-made file with shorter ones
  // would make every later access past their end close the program.
  PadTo(m_CarryStored, SAVE_CARRYGROUP_COUNT);
  PadTo(m_MapProgress, SAVE_MAPPROGRESS_COUNT);
  PadTo(m_CommonVar, SAVE_COMMONVAR_COUNT);
  // The ranking kind selects one of the five tables.
  if (m_nRankKind < 0 || m_nRankKind >= RANKKIND_COUNT) m_nRankKind = 0;
}

int cSaveData::LoadWhole(const char* path) {
  // The record layer rolls a failed load back through the stored members only; the copy also
  // keeps the run-time ones (restart point, stage entry).
  cSaveData before(*this);
  if (LoadFromFile(path)) return 1;
  *this = std::move(before);
  return 0;
}

void cSaveData::ApplyLivesRule(int playMode) {
  if (CheckedAt(g_SystemData.m_vecUnlimitedLives, playMode)) {
    m_nLives2 = m_nLives = SAVE_UNLIMITED_LIVES;
  } else if (m_nLives == SAVE_UNLIMITED_LIVES) {
    m_nLives = CheckedAt(g_SystemData.m_vecInitialLives, playMode);
  }
}

int cSaveData::LoadChallenge() {
  if (!LoadWhole(g_PathTable[PATH_CHALLENGE])) return 0;
  ApplyLivesRule(PLAYMODE_CHALLENGE);
  return 1;
}
