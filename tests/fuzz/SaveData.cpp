// Fuzzes the play progress reader (story slots, Challenge.dat): body of every version, extras, carried definitions, upgrades and repair.
#include "data/user/SaveData.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/records/WorldMapData.h"
#include "fuzz/Saved.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_nCurDataVer = kDataVersion;
  cSaveData record;
  record.m_nScore = 17;
  record.m_CommonVar[3] = 5;
  const std::vector<BYTE> before = Saved(record);
  DataFilePtr in = OpenDataBufferRead(std::vector<BYTE>(data, data + size), "Story01.dat");
  if (!in) return 0;
  if (!record.Load(*in)) {
    // A file that does not load leaves the record exactly as it was.
    if (Saved(record) != before) std::abort();
    return 0;
  }
  // Whatever loads is repaired: positions on the map, lists long enough for their fixed indexes.
  if (record.m_nMapX < 0 || record.m_nMapX >= g_WorldMap.m_nWidth || record.m_nMapY < 0 ||
      record.m_nMapY >= g_WorldMap.m_nHeight)
    std::abort();
  if (record.m_CarryStored.size() < SAVE_CARRYGROUP_COUNT || record.m_MapProgress.size() < SAVE_MAPPROGRESS_COUNT ||
      record.m_CommonVar.size() < SAVE_COMMONVAR_COUNT || record.m_nRankKind < 0 || record.m_nRankKind > 4)
    std::abort();
  // ... and saves and loads back to the same bytes.
  const std::vector<BYTE> first = Saved(record);
  DataFilePtr again = OpenDataBufferRead(first, "Story01-again.dat");
  cSaveData reloaded;
  if (!again || !reloaded.Load(*again) || Saved(reloaded) != first) std::abort();
  return 0;
}
