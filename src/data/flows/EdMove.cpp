// The movement part: its layout by data version, upgrades of old files, maker and copy.
#include "data/flows/EdMove.h"

// Movement settings are read from and written to a data file through a list of fields whose
// make-up depends on the data version. A new part starts from SetDefaults; Load then reads the
// fields and gives those that an old file lacks the values that suit it. These can differ from the
// defaults of a new part.
cEdMove::cEdMove() { SetDefaults(); }

// The defaults are set after Clear so that they stand over the cleared values.
void cEdMove::SetDefaults() {
  Clear();
  m_cMoveOption2 = 1;
  m_cMoveOption3 = 1;
  m_cMoveOption4 = 1;
  static constexpr std::int8_t kFlagDefaults[7] = {1, 0, 0, 1, 0, 1, 0};
  for (int i = 0; i < 7; ++i) m_cFlag[i] = kFlagDefaults[i];
  m_sMoveValue1 = 10;
  m_dMoveScale = 1.0;
}

// The order of the Add calls is the byte order in the file, so a new field needs a version test
// and must not move the others.
void cEdMove::RegisterFields(int version) {
  ClearFieldList();
  AddChar(&m_cMoveMode, 1);
  AddChar(&m_cMoveOption1, 1);
  AddShort(&m_sAngle, 1);
  AddShort(&m_sAngleStep, 1);
  if (version >= 158) AddChar(&m_cMoveOption2, 1);
  AddChar(&m_cMoveOption3, 1);
  AddChar(&m_cMoveOption4, 1);
  AddShort(&m_sTargetX, 1);
  AddShort(&m_sTargetY, 1);
  AddShort(&m_sTargetDotX, 1);
  AddShort(&m_sTargetDotY, 1);
  AddChar(&m_cMoveOption5, 1);
  if (version >= 891) AddChar(&m_cMoveOption6, 1);
  if (version >= 892) AddChar(&m_cMoveOption7, 1);
  // The seven flags are seven blocks of one byte, not one block of seven.
  for (auto& flag : m_cFlag) AddChar(&flag, 1);
  if (version >= 162) AddChar(&m_cFlag8, 1);
  AddChar(&m_cPrepareMode, 1);
  AddShort(&m_sMoveValue1, 1);
  AddShort(&m_sMoveValue2, 1);
  AddShort(&m_sDistance, 1);
  AddShort(&m_sDistanceStep, 1);
  if (version >= 159) AddChar(&m_cMoveOption8, 1);
  AddShort(&m_sHomingSlack, 1);
  AddShort(&m_sHomingSlackStep, 1);
  AddChar(&m_cMoveOption9, 1);
  AddShort(&m_sMoveValue3, 1);
  AddDouble(&m_dMoveScale, 1);
  if (version >= 162) AddChar(&m_cMoveOption10, 1);
  if (version >= 767) AddChar(&m_cMoveOption11, 1);
}

bool cEdMove::Load(cDataFile& file) {
  if (!cDataRecord::Load(file)) return false;
  const auto ver = g_nFileDataVer;
  // A new part has 1 here, but files before 158 have no such byte and get 0.
  if (ver < 158) m_cMoveOption2 = 0;
  if (ver < 159) m_cMoveOption8 = 0;
  if (ver < 162) {
    m_cFlag8 = 0;
    m_cMoveOption10 = 0;
  }
  // Runs after the reset above, so files before 162 stay at 0; only a 1 stored by versions 162 to
  // 829 becomes 2.
  if (ver < 830 && m_cMoveOption10 == 1) m_cMoveOption10 = 2;
  return true;
}

void CreateEdMove(std::shared_ptr<cEdMove>& part) { part = std::make_shared<cEdMove>(); }

void CopyEdMove(std::shared_ptr<cEdMove>& dst, const std::shared_ptr<cEdMove>& src) {
  // Emptied before `src` is read, so the two arguments must not be the same pointer variable.
  dst.reset();
  if (!src) return;
  CreateEdMove(dst);
  *dst = *src;
}
