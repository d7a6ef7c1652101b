// Guarded element access: a bad index is logged and closes the program instead of crashing.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <list>
#include <vector>

namespace detail {
// Logs the fault ("err V[...]" or "err L[...]") and posts WM_CLOSE to the main window.
void ReportBadIndex(char kind, long long index, std::size_t count, std::size_t elementSize);

// A value-initialised fallback per element type and thread, zeroed again on every hand-out: what
// an earlier caller wrote into it must not reach the next one, nor another thread's.
template <class T>
T& CheckedFallback() {
  thread_local T fallback{};
  fallback = T{};
  return fallback;
}
}  // namespace detail

template <class T, class A>
T& CheckedAt(std::vector<T, A>& v, long long index) {
  if (index >= 0 && static_cast<std::size_t>(index) < v.size()) return v[static_cast<std::size_t>(index)];
  detail::ReportBadIndex('V', index, v.size(), sizeof(T));
  // An empty vector yields the fallback: a throw nobody catches would end the process at once,
  // without the orderly close that the posted WM_CLOSE gives.
  if (v.empty()) return detail::CheckedFallback<T>();
  return v[0];
}
template <class T, class A>
const T& CheckedAt(const std::vector<T, A>& v, long long index) {
  return CheckedAt(const_cast<std::vector<T, A>&>(v), index);
}

// The element, or null after the bad index has been reported as CheckedAt reports it: for a
// caller that does nothing rather than act on a stand-in element.
template <class T, class A>
const T* CheckedFind(const std::vector<T, A>& v, long long index) {
  if (index >= 0 && static_cast<std::size_t>(index) < v.size()) return &v[static_cast<std::size_t>(index)];
  detail::ReportBadIndex('V', index, v.size(), sizeof(T));
  return nullptr;
}

template <class T, std::size_t N>
T& CheckedAt(std::array<T, N>& a, long long index) {
  if (index >= 0 && static_cast<std::size_t>(index) < N) return a[static_cast<std::size_t>(index)];
  detail::ReportBadIndex('V', index, N, sizeof(T));
  return a[0];
}
template <class T, std::size_t N>
const T& CheckedAt(const std::array<T, N>& a, long long index) {
  return CheckedAt(const_cast<std::array<T, N>&>(a), index);
}

template <class T, class A>
T& CheckedListAt(std::list<T, A>& l, long long index) {
  if (index >= 0 && static_cast<std::size_t>(index) < l.size()) return *std::next(l.begin(), index);
  detail::ReportBadIndex('L', index, l.size(), sizeof(T));
  return detail::CheckedFallback<T>();
}
