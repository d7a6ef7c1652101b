// Ranking entries and tables: layout, reset, the place a value takes, insertion; number texts.
#include "data/user/RankTable.h"

#include <cstdio>

#include "data/RecordList.h"

cRankEntry::cRankEntry() {
  RegisterFields(g_nCurDataVer);
  Clear();
}

void cRankEntry::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_bValid);
  AddString(&m_strName);
  AddInt(&m_nValue);
}

cRankTable::cRankTable() {
  RegisterFields(g_nCurDataVer);
  Reset();
}

void cRankTable::RegisterFields(int) {
  ClearFieldList();
  AddInt(&m_bHighFirst);
}

bool cRankTable::Load(cDataFile& file) {
  if (!cDataRecord::Load(file) || !LoadRecordList(m_vecEntry, file)) return false;
  // Every table has twenty places: one stored with none would never take an entry (an entry
  // goes in and the last place out), one stored with fewer would hold fewer.
  m_vecEntry.resize(RANKTABLE_PLACES);
  return true;
}

bool cRankTable::Save(cDataFile& file) { return cDataRecord::Save(file) && SaveRecordList(m_vecEntry, file); }

void cRankTable::Reset() {
  Clear();
  m_vecEntry.resize(RANKTABLE_PLACES);
}

int cRankTable::FindRank(int value) const {
  for (std::size_t i = 0; i < m_vecEntry.size(); ++i) {
    const cRankEntry& e = m_vecEntry[i];
    const bool beats = m_bHighFirst ? value > e.m_nValue : value < e.m_nValue;
    if (!e.m_bValid || beats) return static_cast<int>(i);
  }
  return -1;
}

void cRankTable::Insert(const std::string& name, int value) {
  const int place = FindRank(value);
  cRankEntry entry;
  entry.m_bValid = 1;
  entry.m_strName = name;
  entry.m_nValue = value;
  if (place < 0)
    m_vecEntry.push_back(std::move(entry));
  else
    m_vecEntry.insert(m_vecEntry.begin() + place, std::move(entry));
  m_vecEntry.pop_back();
}

void IntToText(std::string& out, int value, int width, int bZeroPad, int bPlus) {
  const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  std::string text = std::to_string(magnitude);
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), bZeroPad ? '0' : ' ');
  if (value < 0)
    out = "-" + text;
  else if (bPlus)
    out = "+" + text;
  else
    out = text;
}

void FormatTime(std::string& out, int hundredths) {
  // A time is never negative; one from a damaged file reads as none.
  const int t = hundredths < 0 ? 0 : hundredths;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d.%02d", t / 6000, t / 100 % 60, t % 100);
  out = text;
}

int CountDigits(int value) {
  int digits = 1;
  // Division truncates toward zero, so a negative value counts the digits of its magnitude.
  while ((value /= 10) != 0 && digits < 10) ++digits;
  return digits;
}
