// The option record: defaults, layout and the range checks of a loaded file.
#include "data/user/OptionData.h"

#include <algorithm>

cOptionData g_OptionData;

cOptionData::cOptionData() {
  RegisterFields(g_nCurDataVer);
  Clear();
  m_bBgm = 1;
  m_nSeVolume = 7;
  m_strRankingName = "aaa";
}

void cOptionData::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_nPalette);
  AddInt(&m_bBgm);
  AddInt(&m_nSeVolume);
  AddInt(&m_nRankingMode);
  AddString(&m_strRankingName);
}

bool cOptionData::Load(cDataFile& file) {
  if (!cDataRecord::Load(file)) return false;
  // These values index the blend tables, the volume table and the ranking-mode labels; a
  // damaged or hand-edited file would otherwise read outside them.
  m_nPalette = std::clamp(m_nPalette, 0, OPTION_PALETTE_COUNT - 1);
  m_nSeVolume = std::clamp(m_nSeVolume, 0, OPTION_SEVOLUME_MAX);
  m_nRankingMode = std::clamp(m_nRankingMode, 0, OPTION_RANKINGMODE_COUNT - 1);
  return true;
}
