// The ranking-settings record: the rankings flag, then its list of kind bytes.
#include "data/system/RankSetting.h"

#include "data/system/SystemDataLists.h"

cRankSetting::cRankSetting() : m_vecKind(RANKKIND_COUNT, 0) {
  RegisterFields(g_nCurDataVer);
  Clear();
}

void cRankSetting::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_bRanking);
}

bool cRankSetting::Load(cDataFile& file) {
  // A stored count of 0 or less keeps the kinds as they are.
  return cDataRecord::Load(file) && LoadByteList(m_vecKind, file);
}

bool cRankSetting::Save(cDataFile& file) {
  if (!cDataRecord::Save(file)) return false;
  SaveByteList(m_vecKind, file);
  return file.Ok();
}

bool cRankSetting::Enables(int kind) const {
  return kind >= 0 && static_cast<std::size_t>(kind) < m_vecKind.size() && m_vecKind[static_cast<std::size_t>(kind)];
}
