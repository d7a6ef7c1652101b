// The five ranking tables of the stage and play mode being played (g_RankSet).
#pragma once

#include <vector>

#include "data/user/RankTable.h"

constexpr int RANKSET_TABLES = 5;

class cRankSet : public cDataRecord {
 public:
  // The default set (Reset).
  cRankSet();
  // Registers nothing: the set's body is a zero block count and a zero string count.
  void RegisterFields(int version) override;
  // The empty body, the table count and the tables; files of version 180 or older are brought
  // to five tables (missing ones lowest-first) and tables 3 and 4 become highest-first.
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;

  // Exactly five tables of 20 empty places; only table 2 (clear time) is lowest-first.
  void Reset();

  std::vector<cRankTable> m_vecTable;
};

extern cRankSet g_RankSet;
