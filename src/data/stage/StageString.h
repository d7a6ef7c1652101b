// One entry of a stage's string list, kept and copied with the stage's settings.
#pragma once

#include <string>

#include "data/DataRecord.h"

class cStringData : public cDataRecord {
 public:
  cStringData() {
    RegisterFields(g_nCurDataVer);
    Clear();
  }
  void RegisterFields(int) override {
    ClearFieldList();
    AddString(&m_strText);
  }

  std::string m_strText;
};
