// One menu entry of the system data's menus, and the lookups over a menu's enabled entries.
#pragma once

#include <string>
#include <vector>

#include "data/DataRecord.h"

class cCmd : public cDataRecord {
 public:
  cCmd();
  void RegisterFields(int version) override;

  // The number of entries of menu that are enabled.
  static int GetEnableNum(const std::vector<cCmd>& menu);
  // The index in menu of its n-th enabled entry, counting from 0; 0 when there is none.
  static int GetCmdNum(int n, const std::vector<cCmd>& menu);

  int m_bEnable = 0;  // the entry is offered
  std::string m_strCaption;
};
