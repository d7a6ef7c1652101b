// Small record classes that exercise every kind of member, version gate, sink and child list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "data/RecordList.h"

// Layout by version: int32 value, int16[2] pair, int8 flag, from 155 int32 added (default 55),
// before 62 two int32 dropped into the sink, double speed; strings: name, from 200 note.
class cSampleRecord : public cDataRecord {
 public:
  cSampleRecord();
  void RegisterFields(int version) override;

  std::int32_t m_nValue;
  std::int16_t m_asPair[2];
  std::int8_t m_cFlag;
  std::int32_t m_nAdded;
  double m_dSpeed;
  std::string m_strName;
  std::string m_strNote;
  int m_nRunTime = 99;  // not stored
};

// A record with one int32, a child list and a placement list after its body, and an int32
// list; files before 300 lack the int32 list, which Load then fills with {1, 2}.
class cSampleContainer : public cDataRecord {
 public:
  cSampleContainer();
  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;

  std::int32_t m_nId;
  std::vector<cSampleRecord> m_vecChild;
  std::vector<cSampleRecord> m_vecPlaced;
  std::vector<std::int32_t> m_vecCell;
};
