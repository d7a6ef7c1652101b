// One item of the status bar (score, stage score, HP and SP gauges, lives) and its low-value test.
#pragma once

#include <string>

#include "data/DataRecord.h"

class cStatusItem : public cDataRecord {
 public:
  cStatusItem();
  void RegisterFields(int version) override;
  bool Load(cDataFile& file) override;

  int m_bShow = 0;
  int m_bIcon = 0;        // a 16 by 16 icon stands in front of the value instead of the label
  int m_nCells = 0;       // width of the value in 16-pixel cells (items 0, 1 and 4)
  int m_bShowNumber = 0;  // the gauge also shows its number (items 2 and 3)
  int m_nThreshold = 0;   // low-value threshold of the gauge
  int m_bPercent = 0;     // the threshold is a percentage of the gauge's maximum
  std::string m_strLabel;
};

// Positions of the five items in the system data's list.
enum StatusItemIndex { STATUSITEM_TOTALSCORE, STATUSITEM_SCORE, STATUSITEM_HP, STATUSITEM_SP, STATUSITEM_LIVES };

// 1 when value counts as low for status item `item` of g_SystemData (the gauges use 2 and 3).
int CheckStatusThreshold(int item, int value, int maximum);
