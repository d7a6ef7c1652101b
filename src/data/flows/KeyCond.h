// A key-input condition of a flow: hold bounds, join mode and one state per key.
#pragma once

#include <cstdint>
#include <vector>

#include "data/DataRecord.h"

class cKeyCond : public cDataRecord {
 public:
  static constexpr int KEY_COUNT = 19;

  cKeyCond();

  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;
  // The base clear, then exactly KEY_COUNT key states (the first ones kept, new ones 0).
  void Clear();

  std::int8_t m_bMirrorByFacing = 0;
  std::int16_t m_sHoldMin = 0;
  std::int16_t m_sHoldMax = 0;
  std::int8_t m_bAnyHold = 0;
  std::int8_t m_cMatchMode = 0;  // KeyJoin
  // 0 "--", 1 pressed, 2 released; one per key.
  std::vector<std::int8_t> m_vecKeyState;
};
