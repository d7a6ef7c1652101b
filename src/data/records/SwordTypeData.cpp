// Sword-type records: layouts by data version and the step list.
#include "data/records/SwordTypeData.h"

#include <algorithm>

#include "data/RecordList.h"

cSwordTypeEntry::cSwordTypeEntry() {
  Clear();
  m_bMirrorX = 1;
}

void cSwordTypeEntry::RegisterFields(int version) {
  ClearFieldList();
  AddInt(&m_nOffsetX);
  AddInt(&m_nOffsetY);
  if (version >= 138) {
    AddInt(&m_bMirrorX);
    AddInt(&m_bMirrorY);
  }
  AddInt(&m_nAnchor);
  AddInt(&m_nSrcX);
  AddInt(&m_nSrcY);
  AddInt(&m_nWidth);
  AddInt(&m_nHeight);
  AddInt(&m_nTime);
}

cSwordTypeData::cSwordTypeData() { SetDefaults(); }

void cSwordTypeData::RegisterFields(int version) {
  ClearFieldList();
  if (version >= 151) AddInt(&m_nReserved);
  AddString(&m_strName);
  AddString(&m_strLeftFile);
  AddString(&m_strRightFile);
}

void cSwordTypeData::SetDefaults() {
  Clear();
  m_vecEntry.assign(1, cSwordTypeEntry());
  m_vecEntry[0].m_nTime = 1;
}

bool cSwordTypeData::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadRecordList(m_vecEntry, file, cSwordTypeEntry())) return false;
  if (g_nFileDataVer < 153) m_nReserved = 0;
  // A step's size sizes the sword and the grid of points it tests against blocks: a damaged one
  // is held to what a picture can hold.
  for (cSwordTypeEntry& e : m_vecEntry) {
    e.m_nWidth = std::clamp(e.m_nWidth, 0, SWORDTYPE_MAX_SIDE);
    e.m_nHeight = std::clamp(e.m_nHeight, 0, SWORDTYPE_MAX_SIDE);
  }
  return true;
}

bool cSwordTypeData::Save(cDataFile& file) { return cDataRecord::Save(file) && SaveRecordList(m_vecEntry, file); }
