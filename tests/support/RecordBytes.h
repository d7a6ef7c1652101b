// A record as its file stores it, for comparing two records byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/DataRecord.h"
#include "data/DataRecordFile.h"

inline std::vector<std::uint8_t> RecordBytes(cDataRecord& record) {
  DataFilePtr file = OpenDataBufferWrite();
  EXPECT_TRUE(record.Save(*file));
  return file->Bytes();
}
