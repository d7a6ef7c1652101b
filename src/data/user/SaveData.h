// The play progress record (cSaveData) and its sub-records: stored as story slots, the challenge file and inside replays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "data/records/CharaData.h"
#include "platform/LocalTime.h"

class cStageData;
class cStageEntry;

// A stage entry of the world map named by its place, node and entry index (-1: none). It is
// looked up each time it is used, so a map read again or changed never leaves it dangling.
struct StageEntryRef {
  int nNode = -1;
  int nEntry = -1;
};

constexpr int SAVE_CARRYGROUP_COUNT = 25;              // carry-over status groups
constexpr int SAVE_CARRY_HP = 11, SAVE_CARRY_SP = 12;  // the groups of the carried HP and SP values
constexpr int SAVE_MAPPROGRESS_COUNT = 1000;           // world-map progress flags
constexpr int SAVE_COMMONVAR_COUNT = 1001;             // common variables C1 to C1000 (index 0 unused)
constexpr int SAVE_UNLIMITED_LIVES = 999999;

// The play modes, the index of the system data's per-mode settings.
enum PlayMode : int {
  PLAYMODE_STORY = 0,
  PLAYMODE_CHALLENGE = 1,
  PLAYMODE_FREE = 2,
  PLAYMODE_REPLAY = 3,
};

// Two int32 for one stage of the stage list (the registration cBootData also uses).
class cPairData : public cDataRecord {
 public:
  cPairData();
  void RegisterFields(int version) override;

  int m_bCleared;
  int m_nBestScore;
};

// The best result of one stage, keyed by its name and world-map location.
class cStageProgress : public cDataRecord {
 public:
  cStageProgress();
  void RegisterFields(int version) override;
  // Files older than 759 have no key: it becomes the path.
  bool Load(cDataFile& file) override;

  std::string m_strStagePath;
  std::string m_strStageKey;
  int m_nMapStageFlag;
  int m_nMapStageA;
  int m_nMapStageB;
  int m_nBestScore;
};

// One character's status carried to the next stage: five caller values and a whole definition.
class cSaveChara : public cDataRecord {
 public:
  cSaveChara();
  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;

  int m_nValue1;  // group 11
  int m_nValue2;  // group 12
  int m_nValue3;  // group 22: time limit in seconds
  int m_nValue4;  // group 23: lives
  int m_nValue5;  // group 24: stage music
  cCharaData m_Chara;
};

class cSaveData : public cDataRecord {
 public:
  // Registered for the current version, then Reset(0).
  cSaveData();
  void RegisterFields(int version) override;
  // The body of the file's version, the extras, the upgrades of older versions and Repair. A
  // damaged file leaves the record as it was.
  bool Load(cDataFile& file) override;
  // Repair, then the body and the extras for the current version.
  bool Save(cDataFile& file) override;

  // A new play: every stored member cleared, then the defaults of each list and value.
  void Reset(int stageCount);
  // Brings world-map positions, the per-stage list and the fixed-size lists into range.
  void Repair();

  // Reads the challenge file; 0 (record unchanged) when it cannot be read. Then the lives rule.
  int LoadChallenge();
  // Story slot i (0 to 98): the save time becomes now, the file is written and the slot list
  // updated. 1 when the file was written.
  int SaveStorySlot(int i);
  // Reads story slot i, then the lives rule; 0 (record unchanged) when nothing was read.
  int LoadStorySlot(int i);

  // Play progress operations.
  void SetStageName(const std::string& path, int mapFlag, int mapA, int mapB);
  void SetStageScore(const std::string& path, const std::string& key, int mapFlag, int mapA, int mapB, int value);
  int GetStageScore(const std::string& key) const;
  void RecalcTotalScore();
  void StoreRestartPoint();
  // full = 1: variables, lives and stage score as stored; full = 0: the variables only when the
  // play mode's retry switch (directStart: the start file's switch) says so, and the stage
  // score. Answers the stage score. Refused (nothing changes) without a stored restart point.
  int RestoreRestartPoint(int full, int playMode, int directStart);
  void StoreCarryOverStatus(int n, const cCharaData& chara, int value11, int value12, int value4a, int value4b,
                            int value4c, int value22, int value23, int value24);
  // Groups 22 and 24 go into the stage being set up (time limit, music), 23 into the lives.
  void RestoreCarryOverStatus(int n, cCharaData& chara, cStageData& stage);
  void GetCarryOverValues(int n, int& value11, int& value12) const;
  // The value of group SAVE_CARRY_HP or SAVE_CARRY_SP that player n carries into a stage; none
  // when that group is not carried (or for another group).
  std::optional<int> CarriedValue(int n, int group) const;
  void ClearCarryOverMarks();
  void StartNextLap();
  void StepRankKind(int playMode, int count);
  // The stage result's value of ranking kind k (a RankKind): the stage score, then the time
  // left, clear time in hundredths, HP and SP left summed over its stages; 0 for another kind.
  int ResultValue(int kind) const;
  // The progress flag of the world-map stage being played is set (false without one), and the
  // challenge world being played was cleared.
  bool IsStageMarked() const;
  bool IsChallengeCleared() const;
  // The entry of g_WorldMap that m_StageEntry names; null for none or a place the map lacks.
  const cStageEntry* StageEntry() const;
  // The stage result's five values (ResultValue's), summed over the stages of a series.
  void ClearStageCounters();

  // Record body, in file order.
  int m_bCarryOver;
  int m_nMapX;
  int m_nMapY;
  std::int32_t m_nStageEntrySlot;  // the file's 32-bit place of the stage entry; never read back
  int m_nLap;
  int m_nMapStageFlag;
  int m_nMapStageA;
  int m_nMapStageB;
  int m_nStageNo;     // the stage of a numbered series being played, from 1 (the caption's number)
  int m_nStageValue;  // world number (a story play: the entry's stage id; a challenge: the world,
                      // whose record it names; a stage file: 1)
  int m_nLives2;
  int m_nLives;
  int m_nScore;
  int m_nStageScore;
  int m_nTotalScore;
  int m_nResult2;
  int m_nResultTime;
  int m_nResult4;
  int m_nResult5;
  int m_bFirstStageTag;
  int m_nBgmNo;
  int m_bBgmLoop;
  int m_nMapValue1;  // the hero's facing on the world map: 0 down, 1 up, 2 left, 3 right
  int m_nMapValue2;  // retreat flag: the play was left for the map without a clear (give-up mark)
  int m_nMapValue3;  // the world map's previous position (the cell before the last step): x
  int m_nMapValue4;  // and y
  int m_nStageReached;
  int m_nSaveSlot;
  int m_bAutoSave;
  int m_nMenuValue;  // ranking-panel flag of the world map and the stage select
  int m_nRankKind;
  int m_bClearJump;
  int m_nClearJumpA;
  int m_nClearJumpB;
  int m_nClearJumpC;
  std::string m_strStagePath;
  std::string m_strStageKey;
  std::string m_strName;

  // Extras, in file order.
  SYSTEMTIME m_SaveTime;
  std::vector<std::int32_t> m_CarryStored;
  std::vector<cSaveChara> m_SaveChara;
  std::vector<cStageProgress> m_StageProgress;
  std::vector<cPairData> m_StageClear;
  std::vector<std::int32_t> m_MapProgress;
  std::vector<std::int32_t> m_CommonVar;

  // Run-time only: a place in the world map has no meaning in another run, so it lives beside
  // its file slot. Also known as m_pStageEntry.
  StageEntryRef m_StageEntry;
  std::vector<std::int32_t> m_RestartVar;
  int m_nRetryLives = 0;
  int m_nRetryStageScore = 0;
  int m_bRestartStored = 0;  // StoreRestartPoint has run since the last Reset

 private:
  bool LoadParts(cDataFile& file);
  void Upgrade(int version);
  // Unlimited lives of the play mode, or its starting lives in place of a stale unlimited value.
  void ApplyLivesRule(int playMode);
  // Group `group` of entry n was stored and both it and the system data allow restoring it.
  bool CarryRestorable(int n, int group) const;
  // LoadFromFile that leaves the whole record, run-time members included, as it was on failure.
  int LoadWhole(const char* path);
};
