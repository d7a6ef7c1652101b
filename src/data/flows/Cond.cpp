// The condition record: its layout by data version and the renumbering of old files.
#include "data/flows/Cond.h"

#include "data/flows/FlowEnums.h"

cCond::cCond() { Clear(); }

void cCond::RegisterFields(int version) {
  ClearFieldList();
  AddChar(&m_cKind, 1);
  AddInt(&m_nConst, 1);
  if (version >= 110) {
    AddInt(&m_nRandMin, 1);
    AddInt(&m_nRandMax, 1);
    AddChar(&m_cLeftSubject, 1);
    AddChar(&m_cLeftStatus, 1);
    AddChar(&m_cLeftSource, 1);
    AddChar(&m_cLeftScope, 1);
    AddShort(&m_sVarIndex, 1);
    AddChar(&m_cOperandKind, 1);
    AddChar(&m_cRightSubject, 1);
    AddChar(&m_cRightStatus, 1);
    AddChar(&m_cRightScope, 1);
    AddShort(&m_sRightVarIndex, 1);
  } else {
    // Two 16-bit values of the first layout, read and dropped.
    AddShortSink();
    AddShortSink();
  }
  AddChar(&m_cCompare, 1);
  if (version >= 43) AddChar(&m_cCondOption, 1);
  if (version >= 883) {
    AddChar(&m_cLeftCoord, 1);
    AddChar(&m_cRightCoord, 1);
  }
  if (version >= 893) {
    AddChar(&m_cLeftOption, 1);
    AddChar(&m_cRightOption, 1);
  }
  AddChar(&m_cCondOption2, 1);
}

namespace {
void RaiseIfAtLeast(std::int8_t& value, int threshold, int by) {
  if (value >= threshold) value = static_cast<std::int8_t>(value + by);
}

// A status of the tested value or of a status operand moved up when statuses were added
// in front of it; the subject `fixedSubject` (the system's values) kept its numbering.
void RaiseStatuses(cCond& c, int fixedSubject, int threshold, int by) {
  if (c.m_cLeftSource == 0 && c.m_cLeftSubject != fixedSubject) RaiseIfAtLeast(c.m_cLeftStatus, threshold, by);
  if (c.m_cOperandKind == OPERAND_STATUS && c.m_cRightSubject != fixedSubject)
    RaiseIfAtLeast(c.m_cRightStatus, threshold, by);
}
}  // namespace

bool cCond::Load(cDataFile& file) {
  if (!cDataRecord::Load(file)) return false;
  const auto ver = g_nFileDataVer;
  if (ver < 160) RaiseIfAtLeast(m_cKind, 5, 2);
  if (ver < 161 && m_cKind == COND_STATUS3 && m_cLeftStatus == 2) m_cCompare ^= 1;
  if (ver < 168 && m_cKind == COND_STATUS) RaiseStatuses(*this, 2, 10, 1);
  if (ver < 203 && m_cKind == COND_STATUS) RaiseStatuses(*this, 2, 5, 1);
  if (ver < 210 && m_cKind == COND_STATUS2 && m_cLeftSubject != 2) RaiseIfAtLeast(m_cLeftStatus, 6, 1);
  if (ver < 657 && m_cKind == COND_DISTANCE) m_cLeftSubject = 0;
  if (ver < 745 && m_cKind == COND_DISTANCE) m_cLeftSource = 0;
  if (ver < 746 && m_cKind == COND_DISTANCE) {
    m_cOperandKind = 1;
    m_cRightSubject = 1;
  }
  // The system subject moved from 2 to 5 when targets 2 to 4 appeared.
  if (ver < 767 && (m_cKind == COND_STATUS || m_cKind == COND_STATUS2)) {
    RaiseIfAtLeast(m_cLeftSubject, 2, 3);
    RaiseIfAtLeast(m_cRightSubject, 2, 3);
  }
  if (ver < 883 && m_cKind == COND_STATUS) {
    m_cLeftCoord = 0;
    m_cRightCoord = 0;
    RaiseStatuses(*this, SUBJ_SYSTEM, 6, 2);
  }
  if (ver < 892 && m_cKind == COND_STATUS) {
    m_cLeftOption = 0;
    m_cRightOption = 0;
  }
  return true;
}
