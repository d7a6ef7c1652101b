// The bytes a record saves to, for the fuzzers' round-trip checks; a save that fails is a finding.
#pragma once

#include <cstdlib>
#include <vector>

#include "data/DataRecord.h"
#include "data/DataRecordFile.h"

inline std::vector<BYTE> Saved(cDataRecord& record) {
  DataFilePtr out = OpenDataBufferWrite();
  if (!record.Save(*out)) std::abort();
  return out->Bytes();
}
