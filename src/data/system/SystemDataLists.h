// The count-prefixed byte and string lists that the system data's records store beside their bodies.
#pragma once

#include <string>
#include <vector>

#include "data/DataRecordFile.h"
#include "platform/Types.h"

// int32 n, then n bytes. A count of 0 or less keeps the list as it is; a count beyond what
// remains of the file is damage.
bool LoadByteList(std::vector<BYTE>& list, cDataFile& file);
void SaveByteList(const std::vector<BYTE>& list, cDataFile& file);

// int32 n, then n strings in the record-string form (int32 length + 1, then the text and its
// NUL unless empty). A negative count, or one that the rest of the file cannot hold, is damage.
bool LoadStringList(std::vector<std::string>& list, cDataFile& file);
void SaveStringList(const std::vector<std::string>& list, cDataFile& file);
