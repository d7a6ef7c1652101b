// One System.ini key descriptor of the system data: the key's name and its default.
#pragma once

#include <string>

#include "data/DataRecord.h"

class cSysIniKey : public cDataRecord {
 public:
  cSysIniKey();
  void RegisterFields(int version) override;

  void SetInt(const char* name, int value);
  void SetString(const char* name, const char* text);

  int m_nKeyType = 0;  // 0 integer key, 1 string key
  int m_nDefault = 0;  // default of an integer key
  std::string m_strKeyName;
  std::string m_strDefault;  // default of a string key
};
