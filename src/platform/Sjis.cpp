// Shift-JIS (CP932) to UTF-8 and back through iconv, one converter pair per thread.
#include "platform/Sjis.h"

#include <iconv.h>

#include <cerrno>

namespace plat {

namespace {

// Owns one iconv descriptor, closed when its thread ends, since each is thread_local below.
// Copying is barred because two owners would close it twice. A failed iconv_open leaves -1 in cd,
// which Convert tests before use.
struct Converter {
  iconv_t cd;
  Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
};

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Any other byte, a stray trail byte included, counts as 1, so a caller skipping by this length
// moves forward.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// Converts s; a byte that cannot be converted becomes '?' and conversion goes on after it.
std::string Convert(Converter& conv, std::string_view s, bool fromUtf8, bool* clean) {
  if (clean) *clean = true;
  if (IsAscii(s)) return std::string(s);
  if (conv.cd == reinterpret_cast<iconv_t>(-1)) {
    if (clean) *clean = false;
    return std::string(s.size(), '?');
  }
  // The descriptor is reused from call to call, so state left by the previous text is reset first.
  iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  out.reserve(s.size() * 3 / 2 + 8);
  char* in = const_cast<char*>(s.data());
  std::size_t inLeft = s.size();
  char buf[256];
  while (inLeft > 0) {
    char* o = buf;
    std::size_t oLeft = sizeof buf;
    std::size_t r = iconv(conv.cd, &in, &inLeft, &o, &oLeft);
    out.append(buf, static_cast<std::size_t>(o - buf));
    // E2BIG only means buf is full: its bytes are already in out, and the next round goes on from
    // the advanced in.
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL (a sequence cut off at the end): skip one character.
      if (clean) *clean = false;
      out.push_back('?');
      // A UTF-8 character is skipped whole: the four bytes F0 9F 98 80 give one '?', not four.
      std::size_t skip = fromUtf8 ? Utf8SequenceLength(static_cast<unsigned char>(*in)) : 1;
      // A sequence cut off at the end may claim more bytes than remain; without the cap inLeft
      // would wrap around.
      if (skip > inLeft) skip = inLeft;
      in += skip;
      inLeft -= skip;
      iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  thread_local Converter conv("UTF-8", "CP932");
  return Convert(conv, sjis, false, nullptr);
}

std::string Utf8ToSjis(std::string_view utf8) {
  thread_local Converter conv("CP932", "UTF-8");
  return Convert(conv, utf8, true, nullptr);
}

bool SjisToUtf8Strict(std::string_view sjis, std::string& out) {
  thread_local Converter conv("UTF-8", "CP932");
  bool clean = false;
  // On false, out still holds the whole text, with '?' for what failed.
  out = Convert(conv, sjis, false, &clean);
  return clean;
}

bool Utf8ToSjisStrict(std::string_view utf8, std::string& out) {
  thread_local Converter conv("CP932", "UTF-8");
  bool clean = false;
  out = Convert(conv, utf8, true, &clean);
  return clean;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    if (c < 0x80)
      n = 0;
    else if (c >= 0xC2 && c <= 0xDF)
      n = 1;
    else if ((c & 0xF0) == 0xE0)
      n = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      n = 3;
    else
      return false;
    // n counts trail bytes. With E3 first in a text of two bytes, n is 2 but only 1 byte follows,
    // so the read below would pass the end.
    if (n > s.size() - i - 1) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace plat
