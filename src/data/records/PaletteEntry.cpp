// The head and the extras the palette definitions share on disk.
#include "data/records/PaletteEntry.h"

#include "data/RecordList.h"

namespace {

bool LoadInheritFlags(std::vector<std::uint8_t>& flags, cDataFile& file) {
  std::int32_t count = 0;
  if (!file.ReadInt(count)) return false;
  if (count <= 0) return true;
  // A count beyond what remains is a damaged file: refuse it before the flags grow to its size.
  if (static_cast<std::size_t>(count) > file.Remaining())
    return file.Fail("inherit flag count larger than the rest of the file");
  flags.resize(static_cast<std::size_t>(count));
  return file.Read(flags.data(), flags.size());
}

}  // namespace

void cPaletteEntry::RegisterEntryHead() {
  ClearFieldList();
  AddChar(&m_cPaletteKind);
  AddShort(&m_sPaletteIndex);
  AddString(&m_strName);
  AddChar(&m_cCondMode);
  AddChar(&m_cCondLatch);
}

bool cPaletteEntry::LoadEntryExtras(cDataFile& file, std::int32_t* lpPlaceValue) {
  return file.Read(&m_sCellX, sizeof m_sCellX) && file.Read(&m_sCellY, sizeof m_sCellY) &&
         (!lpPlaceValue || file.Read(lpPlaceValue, sizeof *lpPlaceValue)) && LoadInheritFlags(m_vecInherit, file) &&
         LoadRecordList(m_vecCond, file);
}

bool cPaletteEntry::SaveEntryExtras(cDataFile& file, const std::int32_t* lpPlaceValue) {
  file.Write(&m_sCellX, sizeof m_sCellX);
  file.Write(&m_sCellY, sizeof m_sCellY);
  if (lpPlaceValue) file.Write(lpPlaceValue, sizeof *lpPlaceValue);
  file.WriteInt(static_cast<std::int32_t>(m_vecInherit.size()));
  if (!m_vecInherit.empty()) file.Write(m_vecInherit.data(), m_vecInherit.size());
  return SaveRecordList(m_vecCond, file);
}
