// One ranking table of twenty places and its entries, and the number texts of the ranking screens.
#pragma once

#include <string>
#include <vector>

#include "data/DataRecord.h"

constexpr int RANKTABLE_PLACES = 20;

class cRankEntry : public cDataRecord {
 public:
  cRankEntry();
  void RegisterFields(int version) override;

  int m_bValid;           // 0 = an empty place
  std::string m_strName;  // Shift-JIS
  int m_nValue;
};

class cRankTable : public cDataRecord {
 public:
  // 20 empty places, lowest values first.
  cRankTable();
  void RegisterFields(int version) override;
  // The sort flag, then the entry count and the entries; whatever the count stored, the table
  // then has exactly 20 places (extra ones dropped, missing ones empty).
  bool Load(cDataFile& file) override;
  bool Save(cDataFile& file) override;

  // Sort flag 0 and exactly 20 places: extra ones dropped, missing ones added empty.
  void Reset();
  // The place a value would take: the first empty place or the first entry it beats (an equal
  // value does not beat); -1 when it takes none.
  int FindRank(int value) const;
  // Enters a valid entry at FindRank's place and drops the last entry, so the table keeps its
  // length; a value that takes no place changes nothing.
  void Insert(const std::string& name, int value);

  std::vector<cRankEntry> m_vecEntry;
  int m_bHighFirst;  // 1 = highest values first, 0 = lowest first
};

// The text of value with at least `width` digits; leading zeros become spaces (all but the
// last character) unless bZeroPad; a negative value gets "-", a non-negative one "+" when bPlus.
void IntToText(std::string& out, int value, int width, int bZeroPad, int bPlus);
// "mm:ss.hh" of a time in hundredths of a second, the minutes with at least two digits
// (599999 is 99:59.99); a negative time reads as 0.
void FormatTime(std::string& out, int hundredths);
// The decimal digits of the value's magnitude, 1 to 10.
int CountDigits(int value);
