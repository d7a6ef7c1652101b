// Filling a row of pixels with one value.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/Types.h"

// Stores `value` into `count` pixels of `bytes` bytes each from `row`, as a store of a pixel of
// that size does. The first pixel is written and then copied in doubling blocks: the copies go
// a cache line at a time where a loop of stores would go a pixel at a time.
inline void FillPixelRow(BYTE* row, int count, int bytes, DWORD value) {
  if (count <= 0) return;
  switch (bytes) {
    case 1: std::memset(row, static_cast<int>(value & 0xFF), static_cast<std::size_t>(count)); return;
    case 2: *reinterpret_cast<WORD*>(row) = WORD(value); break;
    case 4: *reinterpret_cast<DWORD*>(row) = value; break;
    default:
      for (int k = 0; k < bytes; ++k) row[k] = BYTE(value >> (8 * k));
  }
  const std::size_t total = static_cast<std::size_t>(count) * static_cast<std::size_t>(bytes);
  for (std::size_t done = static_cast<std::size_t>(bytes); done < total;) {
    const std::size_t n = std::min(done, total - done);
    std::memcpy(row + done, row, n);
    done += n;
  }
}
