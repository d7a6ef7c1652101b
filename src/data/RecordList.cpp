// Count checks of the stored lists and the int32 list reader and writer.
#include "data/RecordList.h"

bool detail::ReadListCount(cDataFile& file, std::size_t minElementBytes, std::int32_t& count) {
  if (!file.ReadInt(count)) return false;
  // A negative count was taken as a huge unsigned one; both would exhaust memory before the
  // file ran out.
  if (count < 0) return file.Fail("negative list count");
  if (static_cast<std::size_t>(count) > file.Remaining() / minElementBytes)
    return file.Fail("list count larger than the rest of the file");
  return true;
}

bool LoadIntList(std::vector<std::int32_t>& list, cDataFile& file) {
  std::int32_t count = 0;
  if (!file.ReadInt(count)) return false;
  if (count <= 0) return true;
  if (static_cast<std::size_t>(count) > file.Remaining() / sizeof(std::int32_t))
    return file.Fail("list count larger than the rest of the file");
  std::vector<std::int32_t> values(static_cast<std::size_t>(count));
  if (!file.Read(values.data(), values.size() * sizeof(std::int32_t))) return false;
  list.swap(values);
  return true;
}

bool SaveIntList(const std::vector<std::int32_t>& list, cDataFile& file) {
  file.WriteInt(static_cast<std::int32_t>(list.size()));
  if (!list.empty()) file.Write(list.data(), list.size() * sizeof(std::int32_t));
  return file.Ok();
}
