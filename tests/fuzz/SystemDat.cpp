// Fuzzes the data\System.dat reader: body of every version, extras, nested records and upgrades.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/system/SystemData.h"
#include "fuzz/Saved.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_nCurDataVer = kDataVersion;
  DataFilePtr in = OpenDataBufferRead(std::vector<BYTE>(data, data + size), "System.dat");
  if (!in) return 0;
  cSystemData record;
  if (!record.Load(*in)) return 0;
  if (record.m_nStageCount < 0 || record.m_nStageCount > SYSTEM_STAGECOUNT_MAX) std::abort();
  record.GetRankKindCount(0);

  // Whatever loads (and is upgraded) must save and load back to the same bytes.
  const std::vector<BYTE> first = Saved(record);
  DataFilePtr again = OpenDataBufferRead(first, "System-again.dat");
  cSystemData reloaded;
  if (!again || !reloaded.Load(*again) || Saved(reloaded) != first) std::abort();
  return 0;
}
