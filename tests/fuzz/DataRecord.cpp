// Fuzzes the record reader: bodies, strings, record lists, placement lists and int32 lists.
#include "data/DataRecord.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/Saved.h"
#include "support/SampleRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_nCurDataVer = kDataVersion;
  g_bStripCR = size % 2;
  cSampleContainer record;
  record.m_nId = 3;
  record.m_vecChild.resize(2);
  record.m_vecChild[1].m_strName = "kept\r";
  record.m_vecCell = {4};
  const std::vector<BYTE> before = Saved(record);
  if (!record.LoadFromData(OpenDataBufferRead(std::vector<BYTE>(data, data + size), "fuzz.dat"))) {
    // A file that does not load leaves the record exactly as it was.
    if (Saved(record) != before) std::abort();
    return 0;
  }
  // Whatever loads must save and load back to the same bytes.
  const std::vector<BYTE> first = Saved(record);
  cSampleContainer reloaded;
  if (!reloaded.LoadFromData(OpenDataBufferRead(first, "fuzz-again.dat")) || Saved(reloaded) != first) std::abort();
  return 0;
}
