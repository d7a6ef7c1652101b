// The condition part of a command: its two blocks, its conditions, maker and copy.
#include "data/flows/CondList.h"

#include "data/RecordList.h"

cCondList::cCondList() { Clear(); }

void cCondList::RegisterFields(int) {
  ClearFieldList();
  AddChar(&m_bEnabled, 1);
  AddChar(&m_cMatchMode, 1);
}

bool cCondList::Load(cDataFile& file) {
  if (!cDataRecord::Load(file)) return false;
  // Files written before 766 hold no conditions.
  return g_nFileDataVer < 766 || LoadRecordList(m_vecCond, file);
}

bool cCondList::Save(cDataFile& file) { return cDataRecord::Save(file) && SaveRecordList(m_vecCond, file); }

void CreateCondList(std::shared_ptr<cCondList>& part) { part = std::make_shared<cCondList>(); }

void CopyCondList(std::shared_ptr<cCondList>& dst, const std::shared_ptr<cCondList>& src) {
  dst.reset();
  if (!src) return;
  CreateCondList(dst);
  *dst = *src;
}
