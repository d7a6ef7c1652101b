// "..."_sj: a UTF-8 text in source, turned into its Shift-JIS (CP932) bytes by the compiler.
// The program's own texts (messages, labels, menu words, file names) are Shift-JIS in memory as
// on disk; writing them readably here and converting at compile time keeps one source for each
// text, costs nothing at run time and refuses, at build time, a character CP932 cannot hold.
// The result is a constant char array (with its terminating zero), usable in constant tables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sjis_literal {

// (code point << 16 | Shift-JIS code) for every character above ASCII, in code point order,
// written at build time from the system's own CP932 converter.
inline constexpr std::uint32_t kCodes[] = {
#include "Cp932Codes.inc"
};

template <std::size_t N>
struct Utf8 {
  char s[N];
  constexpr Utf8(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) s[i] = text[i];
  }
};

constexpr std::uint32_t ShiftJisOf(char32_t cp) {
  std::size_t lo = 0, hi = sizeof kCodes / sizeof kCodes[0];
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    const char32_t at = kCodes[mid] >> 16;
    if (at == cp) return kCodes[mid] & 0xFFFF;
    if (at < cp)
      lo = mid + 1;
    else
      hi = mid;
  }
  throw "a character that Shift-JIS (CP932) cannot hold";  // stops the build
}

// Converts the text into out (when given); returns the byte count without the final zero.
template <std::size_t N>
constexpr std::size_t Convert(const Utf8<N>& text, char* out) {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 1 < N;) {
    const unsigned char lead = text.s[i];
    std::size_t len = 1;
    char32_t cp = lead;
    if (lead >= 0xC2 && lead < 0xE0)
      len = 2, cp = lead & 0x1F;
    else if (lead >= 0xE0 && lead < 0xF0)
      len = 3, cp = lead & 0x0F;
    else if (lead >= 0xF0 && lead < 0xF5)
      len = 4, cp = lead & 0x07;
    else if (lead >= 0x80)
      throw "not UTF-8";
    if (i + len >= N) throw "a cut UTF-8 sequence";
    for (std::size_t k = 1; k < len; ++k) {
      const unsigned char trail = text.s[i + k];
      if ((trail & 0xC0) != 0x80) throw "not UTF-8";
      cp = cp << 6 | (trail & 0x3F);
    }
    i += len;
    const std::uint32_t code = cp < 0x80 ? cp : ShiftJisOf(cp);
    if (code > 0xFF) {
      if (out) out[n] = static_cast<char>(code >> 8);
      ++n;
    }
    if (out) out[n] = static_cast<char>(code & 0xFF);
    ++n;
  }
  return n;
}

template <std::size_t M>
struct Bytes {
  char s[M];
};

template <Utf8 Text>
struct Converted {
  static constexpr std::size_t kLength = Convert(Text, nullptr);
  static constexpr Bytes<kLength + 1> kValue = [] {
    Bytes<kLength + 1> bytes{};
    Convert(Text, bytes.s);
    return bytes;
  }();
};

}  // namespace sjis_literal

template <sjis_literal::Utf8 Text>
constexpr const auto& operator""_sj() {
  return sjis_literal::Converted<Text>::kValue.s;
}
