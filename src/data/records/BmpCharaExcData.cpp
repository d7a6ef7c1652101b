// Dedicated character picture records: the reserved value from 152 and the cell members from 172.
#include "data/records/BmpCharaExcData.h"

cBmpCharaExcData::cBmpCharaExcData() {
  Clear();
  m_bWideCells = 0;
  m_nCellWidth = 2;
}

void cBmpCharaExcData::RegisterFields(int version) {
  RegisterNameAndFile(version, 152);
  if (version >= 172) {
    AddInt(&m_bWideCells);
    AddInt(&m_nCellWidth);
  }
}
