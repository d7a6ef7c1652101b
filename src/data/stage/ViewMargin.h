// One view-margin rule of a stage: which edges of the view remove objects, and how far beyond them.
#pragma once

#include <cstdint>

#include "data/DataRecord.h"

// The five rules of a stage, in stored order.
enum ViewMarginRule : int {
  VIEWMARGIN_CHARA = 0,
  VIEWMARGIN_BLOCKCHARA = 1,
  VIEWMARGIN_ITEM = 2,
  VIEWMARGIN_SHOT1 = 3,
  VIEWMARGIN_SHOT2 = 4,
  VIEWMARGIN_COUNT = 5,
};

// While an edge is on, an object beyond the view (640 by 480 at the camera) on that side by
// more than its margin, in 32-pixel cells, is removed.
class cViewMargin : public cDataRecord {
 public:
  cViewMargin();
  void RegisterFields(int version) override;

  void Set(std::int32_t bLeft, std::int32_t bRight, std::int32_t bTop, std::int32_t bBottom, std::int32_t nLeft,
           std::int32_t nRight, std::int32_t nTop, std::int32_t nBottom);

  std::int32_t m_bLeft;
  std::int32_t m_bRight;   // from 125
  std::int32_t m_bTop;     // from 125
  std::int32_t m_bBottom;  // from 125
  std::int32_t m_nLeft;
  std::int32_t m_nRight;
  std::int32_t m_nTop;
  std::int32_t m_nBottom;
};
