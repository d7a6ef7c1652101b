// What the block, character and item definitions share: inherit flags on disk and the name and appear-condition groups.
#pragma once

#include <cstdint>
#include <vector>

#include "data/DataRecordFile.h"

// The stored inherit flags: int32 n, then n bytes. A count of 0 or below keeps the flags the
// record held. False for a damaged file.
bool LoadInheritFlags(std::vector<std::uint8_t>& flags, cDataFile& file);
void SaveInheritFlags(const std::vector<std::uint8_t>& flags, cDataFile& file);

// One row of an inheritance table: copies the given members from the parent.
template <class T, auto... Members>
void CopyGroup(T& record, const T& parent) {
  ((record.*Members = parent.*Members), ...);
}
// Group 0 of every definition: the name.
template <class T>
void CopyNameGroup(T& record, const T& parent) {
  CopyGroup<T, &T::m_strName>(record, parent);
}
// The appear conditions (the whole list, even an empty one), their mode and latch.
template <class T>
void CopyAppearGroup(T& record, const T& parent) {
  CopyGroup<T, &T::m_vecCond, &T::m_cCondMode, &T::m_cCondLatch>(record, parent);
}
