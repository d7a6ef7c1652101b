// The 8-bit colour blend table and its file.
#include "gfx/pictures/BlendTable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "gfx/device/Device.h"
#include "platform/Path.h"
#include "shell/Report.h"

BYTE BlendTable[kBlendTableSize];

bool DDLoadBlendTable(BYTE* lpTable, const char* szFile) {
  if (lpDTCon) return true;
  if (!lpTable || !szFile) return false;
  std::FILE* fp = plat::OpenFile(szFile, "rb");
  if (!fp) {
    ReportPrintf("%s: the file cannot be read (%s)", szFile, std::generic_category().message(errno).c_str());
    return false;
  }
  std::vector<BYTE> table(kBlendTableSize);
  const std::size_t got = std::fread(table.data(), 1, table.size(), fp);
  std::fclose(fp);
  // A short file would leave a table half of this file and half of the one before, reported as
  // loaded: translucent drawing would then pick wrong colours with nothing saying why.
  if (got != table.size()) {
    ReportPrintf("%s: a blend table of %zu bytes, not %zu", szFile, got, kBlendTableSize);
    return false;
  }
  std::memcpy(lpTable, table.data(), table.size());
  return true;
}

bool DDSaveBlendTable(const BYTE* lpTable, const char* szFile) {
  if (!lpTable || !szFile) return false;
  if (!plat::WriteFileAtomic(szFile, lpTable, kBlendTableSize)) {
    ReportPrintf("%s: the blend table cannot be written (%s)", szFile, std::generic_category().message(errno).c_str());
    return false;
  }
  return true;
}
