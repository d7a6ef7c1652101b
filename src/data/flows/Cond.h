// One condition of a flow, a condition list or an appear-condition list.
#pragma once

#include <cstdint>

#include "data/DataRecord.h"

class cCond : public cDataRecord {
 public:
  cCond();

  void RegisterFields(int version) override;
  // The body, then the renumbering of older condition kinds and statuses.
  bool Load(cDataFile& file) override;

  std::int8_t m_cKind = 0;  // CondKind
  std::int32_t m_nConst = 0;
  std::int32_t m_nRandMin = 0;
  std::int32_t m_nRandMax = 0;
  std::int8_t m_cLeftSubject = 0;  // StatusSubject
  std::int8_t m_cLeftStatus = 0;   // StatusKind or SysValueKind
  std::int8_t m_cLeftSource = 0;
  std::int8_t m_cLeftScope = 0;
  std::int16_t m_sVarIndex = 0;
  std::int8_t m_cOperandKind = 0;  // OperandKind
  std::int8_t m_cRightSubject = 0;
  std::int8_t m_cRightStatus = 0;
  std::int8_t m_cRightScope = 0;
  std::int16_t m_sRightVarIndex = 0;
  std::int8_t m_cCompare = 0;  // CompareKind
  std::int8_t m_cCondOption = 0;
  std::int8_t m_cLeftCoord = 0;   // CoordMode
  std::int8_t m_cRightCoord = 0;  // CoordMode
  std::int8_t m_cLeftOption = 0;
  std::int8_t m_cRightOption = 0;
  std::int8_t m_cCondOption2 = 0;
};
