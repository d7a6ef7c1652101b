// The status-bar item record and the gauges' low-value test.
#include "data/system/StatusItem.h"

#include "data/system/SystemData.h"
#include "shell/Checked.h"

cStatusItem::cStatusItem() {
  RegisterFields(g_nCurDataVer);
  Clear();
}

void cStatusItem::RegisterFields(int version) {
  ClearFieldList();
  AddInt(&m_bShow);
  AddInt(&m_bIcon);
  AddInt(&m_nCells);
  if (version >= 204) AddInt(&m_bShowNumber);
  if (version >= 587) {
    AddInt(&m_nThreshold);
    AddInt(&m_bPercent);
  }
  AddString(&m_strLabel);
}

bool cStatusItem::Load(cDataFile& file) {
  if (!cDataRecord::Load(file)) return false;
  if (g_nFileDataVer < 204) m_bShowNumber = 1;
  return true;
}

int CheckStatusThreshold(int item, int value, int maximum) {
  const cStatusItem& status = CheckedAt(g_SystemData.m_vecStatusItem, item);
  if (!status.m_bPercent) return value <= status.m_nThreshold ? 1 : 0;
  // The double quotient for a maximum of 0, without dividing: +inf and NaN are never at or below
  // a threshold, -inf always is.
  if (maximum == 0) return value < 0 ? 1 : 0;
  return status.m_nThreshold >= static_cast<double>(value) * 100.0 / maximum ? 1 : 0;
}
