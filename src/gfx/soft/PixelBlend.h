// Blending of 32-bit pixels by source alpha in integer arithmetic, two channels at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/Types.h"

// x / 255 (rounded down) in each of two 16-bit lanes, each at most 65534: exact there, without a
// division.
inline DWORD Div255x2(DWORD x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// Every channel (alpha included) of s over d by the weight a (0 to 255):
// (s * a + d * (255 - a) + 127) / 255, which is at most 65152 in each lane.
inline DWORD BlendByAlpha(DWORD s, DWORD d, DWORD a) {
  const DWORD ia = 255 - a;
  const DWORD rb = Div255x2((s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia + 0x007F007Fu);
  const DWORD ag = Div255x2(((s >> 8) & 0xFF00FFu) * a + ((d >> 8) & 0xFF00FFu) * ia + 0x007F007Fu);
  return rb | ag << 8;
}

// A texel drawn over a pixel by its own alpha: a clear texel leaves the pixel as it was, a solid
// one replaces it, any other is blended; orMask is or-ed into what is written.
inline void PutTexel(DWORD& d, DWORD s, DWORD orMask) {
  const DWORD a = s >> 24;
  if (a == 0) return;
  d = (a == 255 ? s : BlendByAlpha(s, d, a)) | orMask;
}

// Two texels as one word.
inline std::uint64_t TexelPair(const DWORD* texels) {
  std::uint64_t pair;
  std::memcpy(&pair, texels, sizeof pair);
  return pair;
}

// The bits every one of eight texels holds, two texels a word at a time.
inline DWORD GroupAnd(const DWORD* texels) {
  const std::uint64_t both = TexelPair(texels) & TexelPair(texels + 2) & TexelPair(texels + 4) & TexelPair(texels + 6);
  return static_cast<DWORD>(both) & static_cast<DWORD>(both >> 32);
}

// Texels [from, to) of a row as they are, in one go.
inline void CopyTexels(DWORD* dst, const DWORD* src, int from, int to) {
  if (to > from) std::memmove(dst + from, src + from, static_cast<std::size_t>(to - from) * sizeof(DWORD));
}

// A row of n texels each or-ed with `bits` over n pixels. Texels that hold those bits already (a
// picture's own opaque pixels) are copied as they are, a run of them in one go.
inline void OrTexelRow(DWORD* dst, const DWORD* src, int n, DWORD bits) {
  constexpr int kGroup = 8;
  int x = 0, run = 0;  // [run, x): texels copied as they are, once the run ends
  for (; x + kGroup <= n; x += kGroup) {
    if ((GroupAnd(src + x) & bits) == bits) continue;
    CopyTexels(dst, src, run, x);
    run = x + kGroup;
    for (int i = 0; i < kGroup; ++i) dst[x + i] = src[x + i] | bits;
  }
  CopyTexels(dst, src, run, x);
  for (; x < n; ++x) dst[x] = src[x] | bits;
}

// A row of n texels (each or-ed with `opaque` first) drawn over n pixels as PutTexel does.
// Pictures are mostly runs of clear or solid texels (colour-keyed sprites, tiles, backgrounds):
// eight at a time are looked at together and skipped or copied whole. Solid texels that hold
// what the or-ing would add already (a picture's own opaque pixels) come out as they are: their
// run is copied in one go.
inline void PutTexelRow(DWORD* dst, const DWORD* src, int n, DWORD opaque, DWORD orMask) {
  constexpr int kGroup = 8;
  const DWORD kept = 0xFF000000u | opaque | orMask;
  int x = 0, run = 0;  // [run, x): texels copied as they are, once the run ends
  for (; x + kGroup <= n; x += kGroup) {
    DWORD all = GroupAnd(src + x);
    if ((all & kept) == kept) continue;
    CopyTexels(dst, src, run, x);
    run = x + kGroup;
    DWORD any = 0;
    for (int i = 0; i < kGroup; ++i) any |= src[x + i];
    all |= opaque;
    any |= opaque;
    if ((any >> 24) == 0) continue;
    if ((all >> 24) == 255) {
      for (int i = 0; i < kGroup; ++i) dst[x + i] = src[x + i] | opaque | orMask;
      continue;
    }
    for (int i = 0; i < kGroup; ++i) PutTexel(dst[x + i], src[x + i] | opaque, orMask);
  }
  CopyTexels(dst, src, run, x);
  for (; x < n; ++x) PutTexel(dst[x], src[x] | opaque, orMask);
}
