// Shift-JIS aware string helpers.
#include "shell/Strings.h"

#include <cstring>

#include "platform/Sjis.h"

namespace {
// Trail bytes 0x40 to 0x7E are also ASCII characters, so a byte can be classed only by walking
// from the text's start.
bool IsTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }
}  // namespace

bool IsMbsLeadPair(const char* p) {
  return plat::IsSjisLead(static_cast<unsigned char>(p[0])) && p[1] != '\0' &&
         IsTrail(static_cast<unsigned char>(p[1]));
}

int MbsCharCount(const char* text) {
  int count = 0;
  for (const char* p = text; *p;) {
    if (IsMbsLeadPair(p)) {
      p += 2;
      ++count;
    } else {
      // A lead byte without a valid trail lands here and counts as one character.
      if (*p != '\n') ++count;
      ++p;
    }
  }
  return count;
}

std::string MbsLeft(const std::string& text, int count) {
  std::size_t end = 0;
  // A lead byte in last place meets the terminating NUL, is no pair and steps by 1, so end never
  // passes the size.
  for (int taken = 0; taken < count && end < text.size(); ++taken) end += IsMbsLeadPair(text.c_str() + end) ? 2 : 1;
  return text.substr(0, end);
}

int StringGetLength(std::string& text) {
  text.resize(std::strlen(text.c_str()));
  return static_cast<int>(text.size());
}

std::string StringMid(const std::string& text, int start, int count) {
  if (start < 0) {
    // Start -2 with count 5 becomes start 0 with count 3.
    count += start;
    start = 0;
  }
  if (static_cast<std::size_t>(start) >= text.size() || count == 0) return {};
  if (count < 0) return text.substr(static_cast<std::size_t>(start));
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}
