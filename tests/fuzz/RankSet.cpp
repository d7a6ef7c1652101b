// Fuzzes the ranking file reader: the set, its tables and entries, the upgrade of old files, entering values.
#include "data/user/RankSet.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/Saved.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_nCurDataVer = kDataVersion;
  cRankSet set;
  if (!set.LoadFromData(OpenDataBufferRead(std::vector<BYTE>(data, data + size), "Stage.rkg"))) return 0;
  // Every ranking kind has its table.
  if (set.m_vecTable.size() < RANKSET_TABLES) std::abort();
  const std::vector<BYTE> first = Saved(set);
  cRankSet reloaded;
  if (!reloaded.LoadFromData(OpenDataBufferRead(first, "Stage-again.rkg")) || Saved(reloaded) != first) std::abort();
  // Every table read has twenty places, and entering a value keeps them.
  for (cRankTable& table : set.m_vecTable) {
    if (table.m_vecEntry.size() != RANKTABLE_PLACES) std::abort();
    table.Insert("fuzz", static_cast<int>(size));
    if (table.m_vecEntry.size() != RANKTABLE_PLACES) std::abort();
  }
  return 0;
}
