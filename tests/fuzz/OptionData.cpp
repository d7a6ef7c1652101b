// Fuzzes the option file reader: the five members and the ranges of the values used as indexes.
#include "data/user/OptionData.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_nCurDataVer = kDataVersion;
  cOptionData options;
  DataFilePtr in = OpenDataBufferRead(std::vector<BYTE>(data, data + size), "Option.dat");
  if (!in) return 0;
  if (!options.Load(*in)) return 0;
  if (options.m_nPalette < 0 || options.m_nPalette >= OPTION_PALETTE_COUNT || options.m_nSeVolume < 0 ||
      options.m_nSeVolume > OPTION_SEVOLUME_MAX || options.m_nRankingMode < 0 ||
      options.m_nRankingMode >= OPTION_RANKINGMODE_COUNT)
    std::abort();
  return 0;
}
