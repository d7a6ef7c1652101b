// Fuzzes the System.ini reader with the default key table and with one read from the input.
#include "data/system/SystemIni.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/system/SystemData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const cSystemData defaults;
  SYSTEMINIDATA settings;
  SetSystemIniDefault(settings, defaults.m_vecSysIniKey);
  const int result = ParseSystemIni(data, size, settings, defaults.m_vecSysIniKey);
  if (result != 0 && result != 1) std::abort();
  if (!std::memchr(settings.FreeStage, 0, sizeof settings.FreeStage)) std::abort();

  // Key names taken from the input itself, so that matches happen: the first 11 lines.
  std::vector<cSysIniKey> keys(11);
  std::size_t pos = 0;
  for (cSysIniKey& key : keys) {
    const std::size_t end = std::min(size, pos + 16);
    std::size_t stop = pos;
    while (stop < end && data[stop] != '=' && data[stop] != '\n') ++stop;
    key.m_strKeyName.assign(reinterpret_cast<const char*>(data) + pos, stop - pos);
    pos = stop < size ? stop + 1 : size;
  }
  SetSystemIniDefault(settings, keys);
  ParseSystemIni(data, size, settings, keys);
  if (!std::memchr(settings.FreeStage, 0, sizeof settings.FreeStage)) std::abort();
  return 0;
}
