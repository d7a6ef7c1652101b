// The ranking set: default tables, file layout and the upgrade of old ranking files.
#include "data/user/RankSet.h"

#include "data/RecordList.h"

cRankSet g_RankSet;

namespace {
// Only the clear-time table (kind 2) keeps the lowest values first.
int DefaultHighFirst(std::size_t kind) { return kind == 2 ? 0 : 1; }
}  // namespace

cRankSet::cRankSet() {
  RegisterFields(g_nCurDataVer);
  Reset();
}

void cRankSet::RegisterFields(int) { ClearFieldList(); }

void cRankSet::Reset() {
  Clear();
  m_vecTable.assign(RANKSET_TABLES, cRankTable());
  for (std::size_t i = 0; i < m_vecTable.size(); ++i) m_vecTable[i].m_bHighFirst = DefaultHighFirst(i);
}

bool cRankSet::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadRecordList(m_vecTable, file)) return false;
  if (g_nFileDataVer <= 180) {
    m_vecTable.resize(RANKSET_TABLES);
    m_vecTable[3].m_bHighFirst = 1;
    m_vecTable[4].m_bHighFirst = 1;
  } else if (m_vecTable.size() < RANKSET_TABLES) {
    // Every ranking kind addresses its table by index; a damaged file with fewer tables would
    // close the program at the first ranking shown. The missing ones get their default order.
    const std::size_t stored = m_vecTable.size();
    m_vecTable.resize(RANKSET_TABLES);
    for (std::size_t i = stored; i < RANKSET_TABLES; ++i) m_vecTable[i].m_bHighFirst = DefaultHighFirst(i);
  }
  return true;
}

bool cRankSet::Save(cDataFile& file) { return cDataRecord::Save(file) && SaveRecordList(m_vecTable, file); }
