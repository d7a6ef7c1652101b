// Soundfont images built chunk by chunk: one preset playing one instrument playing one sample.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "WaveBytes.h"

namespace soundfont_bytes {

using wave_bytes::Chunk;
using wave_bytes::Le;

// A name field of `size` bytes, zero-filled.
inline std::string Name(const std::string& name, std::size_t size = 20) {
  std::string s = name.substr(0, size);
  s.resize(size, '\0');
  return s;
}

inline std::string Zeros(std::size_t count) { return std::string(count, '\0'); }

// A generator record: its operator and amount.
inline std::string Generator(int oper, int amount) { return Le(oper, 2) + Le(amount, 2); }

inline std::string List(const char* type, const std::string& children) {
  return Chunk("LIST", std::string(type, 4) + children);
}

// A soundfont whose one sample fills `sampleBytes` of sample data (an even count above 100): every
// other chunk is the same whatever that length, so two such files differ only in their samples.
inline std::string WithSamples(std::size_t sampleBytes) {
  constexpr int kInstrument = 41, kSampleId = 53, kMono = 1;
  const auto points = static_cast<std::uint32_t>(sampleBytes / 2);
  // The sample ends 46 points before the data does, the zero points a soundfont puts after each.
  const std::uint32_t end = points - 46;
  // A sawtooth: each point's high byte climbs, its low byte stays zero.
  std::string samples(2 * std::size_t{points}, '\0');
  for (std::uint32_t i = 0; i < end; ++i) samples[2 * i + 1] = static_cast<char>(i % 64);
  const std::string info = List("INFO", Chunk("ifil", Le(2, 2) + Le(1, 2)) + Chunk("INAM", Name("Slices", 8)));
  const std::string sdta = List("sdta", Chunk("smpl", samples));
  const std::string pdta =
      List("pdta", Chunk("phdr", Name("Tone") + Le(0, 2) + Le(0, 2) + Le(0, 2) + Zeros(12) + Name("EOP") + Le(0, 4) +
                                     Le(1, 2) + Zeros(12)) +
                       Chunk("pbag", Le(0, 2) + Le(0, 2) + Le(1, 2) + Le(0, 2)) + Chunk("pmod", Zeros(10)) +
                       Chunk("pgen", Generator(kInstrument, 0) + Generator(0, 0)) +
                       Chunk("inst", Name("Tone") + Le(0, 2) + Name("EOI") + Le(1, 2)) +
                       Chunk("ibag", Le(0, 2) + Le(0, 2) + Le(1, 2) + Le(0, 2)) + Chunk("imod", Zeros(10)) +
                       Chunk("igen", Generator(kSampleId, 0) + Generator(0, 0)) +
                       Chunk("shdr", Name("Tone") + Le(0, 4) + Le(end, 4) + Le(8, 4) + Le(end - 8, 4) + Le(22050, 4) +
                                         Le(60, 1) + Le(0, 1) + Le(0, 2) + Le(kMono, 2) + Name("EOS") + Zeros(26)));
  return Chunk("RIFF", "sfbk" + info + sdta + pdta);
}

}  // namespace soundfont_bytes
