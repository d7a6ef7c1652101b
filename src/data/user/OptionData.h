// The player's own settings (user_data\Option.dat): palette, music, sound level, ranking entry.
#pragma once

#include <string>

#include "data/DataRecord.h"

// Bounds of the option values that select table rows.
constexpr int OPTION_PALETTE_COUNT = 24;  // colour blend tables "00" to "23"
constexpr int OPTION_SEVOLUME_MAX = 10;   // levels 0 to 9 set a volume, 10 keeps each sound's own
constexpr int OPTION_RANKINGMODE_COUNT = 4;

class cOptionData : public cDataRecord {
 public:
  cOptionData();
  void RegisterFields(int version) override;
  // The base body, then the index values brought into their tables' ranges.
  bool Load(cDataFile& file) override;

  int m_nPalette;                // palette number in 8-bit mode
  int m_bBgm;                    // music on
  int m_nSeVolume;               // sound-effect level 0 to 10
  int m_nRankingMode;            // 0/2 ask for the name, 1/3 use m_strRankingName; 2/3 automatic
  std::string m_strRankingName;  // Shift-JIS
};

extern cOptionData g_OptionData;
