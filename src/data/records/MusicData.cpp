// Music-track records: the volume that version 814 added.
#include "data/records/MusicData.h"

cBgmData::cBgmData() {
  Clear();
  m_nVolume = 100;
}

void cBgmData::RegisterFields(int version) {
  RegisterNameAndFile(version, 151);
  if (version >= 814) AddInt(&m_nVolume);
}
