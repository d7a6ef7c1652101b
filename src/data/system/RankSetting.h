// The ranking settings of one play mode and the five ranking kinds.
#pragma once

#include <vector>

#include "data/DataRecord.h"
#include "platform/Types.h"

// Index of cRankSetting::m_vecKind; the label of kind k is screen term 5 + k.
enum RankKind {
  RANKKIND_SCORE,
  RANKKIND_TIMELEFT,
  RANKKIND_CLEARTIME,
  RANKKIND_HPLEFT,
  RANKKIND_SPLEFT,
  RANKKIND_COUNT,
};

class cRankSetting : public cDataRecord {
 public:
  cRankSetting();
  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;

  // Kind k has its table in this mode's rankings (an enable byte the file left out reads as off).
  bool Enables(int kind) const;

  int m_bRanking = 0;           // the play mode keeps rankings
  std::vector<BYTE> m_vecKind;  // one enable byte per RankKind
};
