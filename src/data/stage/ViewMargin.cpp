// The view-margin rule's layout by version.
#include "data/stage/ViewMargin.h"

cViewMargin::cViewMargin() {
  RegisterFields(g_nCurDataVer);
  Clear();
}

void cViewMargin::RegisterFields(int version) {
  ClearFieldList();
  AddInt(&m_bLeft);
  // Before version 125 a rule is five integers, the left switch and then the four margins; from
  // 125 it is eight. Registration order is the stored order, so these three switches must stay
  // between m_bLeft and m_nLeft.
  if (version >= 125) {
    AddInt(&m_bRight);
    AddInt(&m_bTop);
    AddInt(&m_bBottom);
  }
  AddInt(&m_nLeft);
  AddInt(&m_nRight);
  AddInt(&m_nTop);
  AddInt(&m_nBottom);
}

void cViewMargin::Set(std::int32_t bLeft, std::int32_t bRight, std::int32_t bTop, std::int32_t bBottom,
                      std::int32_t nLeft, std::int32_t nRight, std::int32_t nTop, std::int32_t nBottom) {
  m_bLeft = bLeft;
  m_bRight = bRight;
  m_bTop = bTop;
  m_bBottom = bBottom;
  m_nLeft = nLeft;
  m_nRight = nRight;
  m_nTop = nTop;
  m_nBottom = nBottom;
}
