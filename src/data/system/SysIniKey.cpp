// The System.ini key descriptor record.
#include "data/system/SysIniKey.h"

// Describes one key as an integer or a string with its default; each setter fills the name, the
// type and the matching default, leaving the other default untouched.
cSysIniKey::cSysIniKey() {
  RegisterFields(g_nCurDataVer);
  Clear();
}

void cSysIniKey::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_nKeyType);
  AddInt(&m_nDefault);
  AddString(&m_strKeyName);
  AddString(&m_strDefault);
}

void cSysIniKey::SetInt(const char* name, int value) {
  m_strKeyName = name;
  m_nKeyType = 0;
  m_nDefault = value;
}

void cSysIniKey::SetString(const char* name, const char* text) {
  m_strKeyName = name;
  m_nKeyType = 1;
  m_strDefault = text;
}
