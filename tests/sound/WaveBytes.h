// WAV file images built chunk by chunk, sound or deliberately broken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wave_bytes {

inline std::string Le(std::uint32_t value, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((value >> (8 * i)) & 0xFF);
  return s;
}

// A chunk whose header declares `declared` bytes (by default what it holds), padded to even.
inline std::string Chunk(const char* id, const std::string& body, std::int64_t declared = -1) {
  std::string s = std::string(id, 4) +
                  Le(declared < 0 ? static_cast<std::uint32_t>(body.size()) : static_cast<std::uint32_t>(declared), 4) +
                  body;
  if (body.size() % 2) s += '\0';
  return s;
}

// The 16 bytes of a format block.
inline std::string FmtBody(int tag, int channels, int rate, int bits) {
  const int align = channels * bits / 8;
  return Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(bits, 2);
}

inline std::string Riff(const std::string& children, std::int64_t declared = -1) {
  return Chunk("RIFF", "WAVE" + children, declared);
}

inline std::string Pcm(int channels, int rate, int bits, const std::string& samples) {
  return Riff(Chunk("fmt ", FmtBody(1, channels, rate, bits)) + Chunk("data", samples));
}

inline std::string Samples16(const std::vector<std::int16_t>& values) {
  std::string s;
  for (std::int16_t v : values) s += Le(static_cast<std::uint16_t>(v), 2);
  return s;
}

}  // namespace wave_bytes
