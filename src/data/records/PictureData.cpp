// Picture records and the shared name-and-file layout of the media records.
#include "data/records/PictureData.h"

cPictureData::cPictureData() { Clear(); }

void cPictureData::RegisterNameAndFile(int version, int reservedFrom) {
  ClearFieldList();
  if (version >= reservedFrom) AddInt(&m_nReserved);
  AddString(&m_strName);
  AddString(&m_strFile);
}

bool cPictureData::Load(cDataFile& file) {
  if (!cDataRecord::Load(file)) return false;
  if (g_nFileDataVer < 153) m_nReserved = 0;
  return true;
}
