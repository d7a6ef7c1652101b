// The key-input condition record: its blocks and the key-state list after them.
#include "data/flows/KeyCond.h"

cKeyCond::cKeyCond() { Clear(); }

void cKeyCond::Clear() {
  cDataRecord::Clear();
  m_vecKeyState.resize(KEY_COUNT, 0);
}

void cKeyCond::RegisterFields(int) {
  ClearFieldList();
  AddChar(&m_bMirrorByFacing, 1);
  AddShort(&m_sHoldMin, 1);
  AddShort(&m_sHoldMax, 1);
  AddChar(&m_bAnyHold, 1);
  AddChar(&m_cMatchMode, 1);
}

bool cKeyCond::Load(cDataFile& file) {
  std::int32_t count = 0;
  if (!cDataRecord::Load(file) || !file.ReadInt(count)) return false;
  // A count of 0 or less stores no states and leaves the list as it was.
  if (count <= 0) return true;
  // Unchecked, a damaged count would make the list grow to gigabytes before the read fails.
  if (static_cast<std::size_t>(count) > file.Remaining())
    return file.Fail("key-state count beyond the end of the file");
  m_vecKeyState.resize(static_cast<std::size_t>(count), 0);
  return file.Read(m_vecKeyState.data(), m_vecKeyState.size());
}

bool cKeyCond::Save(cDataFile& file) {
  if (!cDataRecord::Save(file)) return false;
  file.WriteInt(static_cast<std::int32_t>(m_vecKeyState.size()));
  file.Write(m_vecKeyState.data(), m_vecKeyState.size());
  return file.Ok();
}
