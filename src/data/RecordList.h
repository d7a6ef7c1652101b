// Record lists as data files store them: count-prefixed lists of record bodies, placement lists and int32 lists.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/DataRecord.h"
#include "shell/LoadingStop.h"

namespace detail {
// Reads a list count and checks it against what remains of the file, each element taking at
// least minElementBytes; false (file damaged) for a negative or impossible count.
bool ReadListCount(cDataFile& file, std::size_t minElementBytes, std::int32_t& count);
// Elements reserved up front; longer lists grow as their elements are read.
constexpr std::size_t kListReserve = 1024;
}  // namespace detail

// Replaces list with the list stored at the file's position; each element starts as a copy of
// prototype (the class defaults) and registers with the file's version itself. On failure the
// list is unchanged and the file is marked damaged.
template <class T>
bool LoadRecordList(std::vector<T>& list, cDataFile& file, const T& prototype) {
  std::int32_t count = 0;
  // An element body holds at least its block count and string count.
  if (!detail::ReadListCount(file, 8, count)) return false;
  std::vector<T> loaded;
  loaded.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), detail::kListReserve));
  for (std::int32_t i = 0; i < count; ++i) {
    loaded.push_back(prototype);
    if (!loaded.back().Load(file)) return false;
  }
  list.swap(loaded);
  return true;
}
template <class T>
bool LoadRecordList(std::vector<T>& list, cDataFile& file) {
  return LoadRecordList(list, file, T());
}

// Writes the element count, then every element's body and extras in list order.
template <class T>
bool SaveRecordList(std::vector<T>& list, cDataFile& file) {
  file.WriteInt(static_cast<std::int32_t>(list.size()));
  for (T& element : list)
    if (!element.Save(file)) return false;
  return file.Ok();
}

// Placement lists (a stage's placed blocks, characters and items): an int32 written as 0 and
// ignored when read stands before every element.
template <class T>
bool LoadPlacementList(std::vector<T>& list, cDataFile& file, const T& prototype) {
  std::int32_t count = 0;
  if (!detail::ReadListCount(file, 12, count)) return false;
  std::vector<T> loaded;
  loaded.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), detail::kListReserve));
  for (std::int32_t i = 0; i < count; ++i) {
    // A large stage places thousands of objects: a close stops its read between two of them, and
    // the list is left as it was.
    if (LoadingStopped()) return false;
    std::int32_t ignored = 0;
    if (!file.ReadInt(ignored)) return false;
    loaded.push_back(prototype);
    if (!loaded.back().Load(file)) return false;
    loaded.back().RegisterFields(g_nCurDataVer);
  }
  list.swap(loaded);
  return true;
}
template <class T>
bool LoadPlacementList(std::vector<T>& list, cDataFile& file) {
  return LoadPlacementList(list, file, T());
}

template <class T>
bool SavePlacementList(std::vector<T>& list, cDataFile& file) {
  file.WriteInt(static_cast<std::int32_t>(list.size()));
  for (T& element : list) {
    file.WriteInt(0);
    if (!element.Save(file)) return false;
  }
  return file.Ok();
}

// An int32 count, then that many int32 values. A count of 0 or below keeps what the list held.
bool LoadIntList(std::vector<std::int32_t>& list, cDataFile& file);
bool SaveIntList(const std::vector<std::int32_t>& list, cDataFile& file);
