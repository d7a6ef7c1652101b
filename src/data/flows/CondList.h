// The condition part of a command: a switch, a join mode and a list of conditions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/DataRecord.h"
#include "data/flows/Cond.h"

class cCondList : public cDataRecord {
 public:
  cCondList();

  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;

  std::int8_t m_bEnabled = 0;    // 0: the command ignores its conditions
  std::int8_t m_cMatchMode = 0;  // CondJoin
  std::vector<cCond> m_vecCond;
};

// Points `part` at a new default cCondList.
void CreateCondList(std::shared_ptr<cCondList>& part);
// `dst` gets its own copy of `src`'s part, or none when `src` has none.
void CopyCondList(std::shared_ptr<cCondList>& dst, const std::shared_ptr<cCondList>& src);
