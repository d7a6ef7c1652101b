// Standard MIDI File images built chunk by chunk for the converter's and players' tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace smf_bytes {

using Bytes = std::vector<BYTE>;

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline Bytes Be(std::uint32_t value, int bytes) {
  Bytes b;
  for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<BYTE>(value >> (8 * i)));
  return b;
}

inline Bytes Header(int format, int tracks, int division) {
  return Bytes{'M', 'T', 'h', 'd'} + Be(6, 4) + Be(format, 2) + Be(tracks, 2) + Be(division, 2);
}

// A track chunk with its events (which end with FF 2F 00 where the test wants it).
inline Bytes Track(const Bytes& events) {
  return Bytes{'M', 'T', 'r', 'k'} + Be(static_cast<std::uint32_t>(events.size()), 4) + events;
}

inline const Bytes kEnd = {0xFF, 0x2F, 0x00};

inline Bytes Tempo(std::uint32_t microseconds) { return Bytes{0xFF, 0x51, 0x03} + Be(microseconds, 3); }

// The events of a converted image (after its 22 header bytes).
inline Bytes EventsOf(const std::vector<BYTE>& image) {
  return image.size() < 22 ? Bytes() : Bytes(image.begin() + 22, image.end());
}

}  // namespace smf_bytes
