// World-map nodes and the stage entries that can be entered at them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataRecord.h"

// What a stage entry is.
enum StageEntryKind : std::int32_t {
  STAGEENTRY_STAGE = 0,  // "ワールド"
  STAGEENTRY_ROAD = 1,   // "道"
  STAGEENTRY_WALL = 2,   // "壁": the cursor cannot move onto the node
};

// One entry of a node; the first whose conditions hold is the node's current entry.
class cStageEntry : public cDataRecord {
 public:
  cStageEntry();
  void RegisterFields(int version) override;
  // The body; files before 209 get no total-score condition.
  bool Load(cDataFile& file) override;

  // Registered members cleared, first number of a numbered stage 1.
  void SetDefaults();

  std::int32_t m_nKind;         // StageEntryKind
  std::int32_t m_nIconRow;      // row of the node sheet (32-pixel rows)
  std::int32_t m_nClearFlag;    // world-map progress flag set when the stage is cleared
  std::int32_t m_nClearSwitch;  // tested by the world-map scene with the cleared flag
  std::int32_t m_nValue5;
  std::int32_t m_nValue6;
  std::int32_t m_nNeedFlag;  // progress flag that must be set (0: none)
  std::int32_t m_nCondVar;   // common variable that must pass the test (0: none)
  std::int32_t m_nCondValue;
  std::int32_t m_nCondCompare;     // 0 to 7, the comparisons of g_szCompareLabel
  std::int32_t m_nNeedTotalScore;  // from 209
  std::int32_t m_bNumbered;        // from 758
  std::int32_t m_nNumberA;         // from 758
  std::int32_t m_nNumberB;         // from 758
  std::string m_strStageName;
  std::string m_strStagePath;  // without the numbered extension
};

class cWorldNode : public cDataRecord {
 public:
  // Registered members cleared, no entries.
  cWorldNode();
  void RegisterFields(int version) override;
  // Body, then the entries.
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;

  // Cleared, with exactly one default entry.
  void SetDefaults();

  std::int32_t m_nX;  // column
  std::int32_t m_nY;  // row
  std::string m_strText;
  std::vector<cStageEntry> m_vecEntry;
};
