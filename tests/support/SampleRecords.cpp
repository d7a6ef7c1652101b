// The sample record classes of the tests, fuzzers and benchmarks.
#include "support/SampleRecords.h"

// Keeps each record's stored members as a list of fields in file order, chosen by data version, on
// which the base record's Load and Save work. The container adds its three lists after that body,
// in the same order both ways.
cSampleRecord::cSampleRecord() {
  RegisterFields(g_nCurDataVer);
  Clear();
  // Set after Clear, so that Clear cannot overwrite the default.
  m_nAdded = 55;
}

void cSampleRecord::RegisterFields(int version) {
  ClearFieldList();
  AddInt(&m_nValue);
  AddShort(m_asPair, 2);
  AddChar(&m_cFlag);
  if (version >= 155) AddInt(&m_nAdded);
  if (version < 62) AddIntSink<2>();
  AddDouble(&m_dSpeed);
  AddString(&m_strName);
  if (version >= 200) AddString(&m_strNote);
}

cSampleContainer::cSampleContainer() {
  RegisterFields(g_nCurDataVer);
  Clear();
}

void cSampleContainer::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_nId);
}

bool cSampleContainer::Load(cDataFile& file) {
  // Reading stops at the first part that fails, and what was read before it stays in the object.
  if (!cDataRecord::Load(file) || !LoadRecordList(m_vecChild, file) || !LoadPlacementList(m_vecPlaced, file))
    return false;
  if (g_nFileDataVer < 300) {
    m_vecCell = {1, 2};
    return true;
  }
  return LoadIntList(m_vecCell, file);
}

bool cSampleContainer::Save(cDataFile& file) {
  return cDataRecord::Save(file) && SaveRecordList(m_vecChild, file) && SavePlacementList(m_vecPlaced, file) &&
         SaveIntList(m_vecCell, file);
}
