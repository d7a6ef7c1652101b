// World-map nodes and stage entries: layouts, defaults and the entry list after each node.
#include "data/records/WorldMapNode.h"

#include "data/RecordList.h"

cStageEntry::cStageEntry() { SetDefaults(); }

void cStageEntry::RegisterFields(int version) {
  ClearFieldList();
  AddInt(&m_nKind);
  AddInt(&m_nIconRow);
  AddInt(&m_nClearFlag);
  AddInt(&m_nClearSwitch);
  AddInt(&m_nValue5);
  AddInt(&m_nValue6);
  AddInt(&m_nNeedFlag);
  AddInt(&m_nCondVar);
  AddInt(&m_nCondValue);
  AddInt(&m_nCondCompare);
  // Fields are declared in file order, so a version test skips exactly the members an older layout
  // lacks; adding one without a test would shift every later read.
  if (version >= 209) AddInt(&m_nNeedTotalScore);
  if (version >= 758) {
    AddInt(&m_bNumbered);
    AddInt(&m_nNumberA);
    AddInt(&m_nNumberB);
  }
  AddString(&m_strStageName);
  AddString(&m_strStagePath);
}

void cStageEntry::SetDefaults() {
  Clear();
  m_nNumberA = 1;
}

bool cStageEntry::Load(cDataFile& file) {
  if (!cDataRecord::Load(file)) return false;
  // The layout before 209 never reads this member, so a reused record would otherwise keep its
  // earlier value.
  if (g_nFileDataVer < 209) m_nNeedTotalScore = 0;
  return true;
}

cWorldNode::cWorldNode() {
  RegisterFields(g_nCurDataVer);
  Clear();
}

void cWorldNode::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_nX);
  AddInt(&m_nY);
  AddString(&m_strText);
}

// The entries follow the body on disk; a failed body read stops here and leaves the entry list
// untouched.
bool cWorldNode::Load(cDataFile& file) { return cDataRecord::Load(file) && LoadRecordList(m_vecEntry, file); }

bool cWorldNode::Save(cDataFile& file) { return cDataRecord::Save(file) && SaveRecordList(m_vecEntry, file); }

void cWorldNode::SetDefaults() {
  // Clear reaches registered members only, so the entry list is replaced separately.
  Clear();
  m_vecEntry.assign(1, cStageEntry());
}
