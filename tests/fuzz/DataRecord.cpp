// Fuzzes the record reader: bodies, strings, record lists, placement lists and int32 lists.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/DataRecord.h"
#include "support/SampleRecords.h"

namespace {
std::vector<BYTE> Saved(cDataRecord& record) {
  DataFilePtr out = OpenDataBufferWrite();
  if (!record.Save(*out)) std::abort();
  return out->Bytes();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_nCurDataVer = kDataVersion;
  g_bStripCR = size % 2;
  DataFilePtr in = OpenDataBufferRead(std::vector<BYTE>(data, data + size), "fuzz.dat");
  if (!in) return 0;
  cSampleContainer record;
  if (!record.Load(*in)) return 0;

  // Whatever loads must save and load back to the same bytes.
  const std::vector<BYTE> first = Saved(record);
  DataFilePtr again = OpenDataBufferRead(first, "fuzz-again.dat");
  cSampleContainer reloaded;
  if (!again || !reloaded.Load(*again) || Saved(reloaded) != first) std::abort();
  return 0;
}
