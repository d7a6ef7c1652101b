// What the block, character and item definitions share: the head of their body, their extras on disk and the name and appear-condition groups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataRecord.h"
#include "data/DataRecordFile.h"
#include "data/flows/Cond.h"

// Base of the block, character and item definitions: the members every palette entry stores.
class cPaletteEntry : public cDataRecord {
 public:
  std::int16_t m_sCellX = 0;       // placement column
  std::int16_t m_sCellY = 0;       // placement row
  std::int8_t m_cPaletteKind = 0;  // PaletteKind of the parent
  std::int16_t m_sPaletteIndex = 0;
  std::vector<std::uint8_t> m_vecInherit;  // one flag per property group
  std::string m_strName;
  std::vector<cCond> m_vecCond;  // appear conditions
  std::int8_t m_cCondMode = 0;   // 0: all must hold; 1: at least one
  std::int8_t m_cCondLatch = 0;  // once met, the entry appears and stays

 protected:
  // Empties the descriptor lists and declares the five members every body starts with.
  void RegisterEntryHead();
  // The extras after the body: placement cell, the placement value (characters only),
  // inherit flags (int32 n, then n bytes; n of 0 or below keeps the flags held) and appear
  // conditions. False for a damaged file.
  bool LoadEntryExtras(cDataFile& file, std::int32_t* lpPlaceValue = nullptr);
  bool SaveEntryExtras(cDataFile& file, const std::int32_t* lpPlaceValue = nullptr);
};

// One row of an inheritance table: copies the given members from the parent.
template <class T, auto... Members>
void CopyGroup(T& record, const T& parent) {
  ((record.*Members = parent.*Members), ...);
}
// The copy of one group named by its members alone: `InheritGroup<&T::a, &T::b>`.
template <class>
struct MemberOwner;
template <class T, class M>
struct MemberOwner<M T::*> {
  using type = T;
};
template <auto First, auto... Rest>
constexpr auto InheritGroup = &CopyGroup<typename MemberOwner<decltype(First)>::type, First, Rest...>;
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
