// The escape language of message texts and the measuring of a text.
#include "stage/objects/screen/MessageText.h"

#include <algorithm>
#include <cstring>

#include "data/user/RankTable.h"
#include "gfx/text/Font.h"
#include "shell/Checked.h"
#include "shell/Strings.h"

namespace {

constexpr int kFirstVar = 1, kLastVar = 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool Is(char c, char upper) { return c == upper || c == upper + ('a' - 'A'); }

// One escape read from the "#" at `start`.
struct Escape {
  std::size_t nLength = 0;  // bytes, the "#" and an ending "." included
  bool bCommon = false, bStage = false;
  int nNumber = 0;
  bool bHasNumber = false;
  int nMinDigits = 0;
  int bPlus = 0, bZero = 0;

  bool Replaced() const { return (bCommon || bStage) && bHasNumber && nNumber >= kFirstVar && nNumber <= kLastVar; }
};

Escape ReadEscape(const std::string& text, std::size_t start) {
  Escape e;
  bool options = false;
  std::size_t i = start + 1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // Digits add up across the letters around them, so "#C12" and "#1C2" both read as common
    // variable 12.
    if (!options && IsDigit(c)) {
      // Held below any number the test could take for one in range, however many digits follow.
      e.nNumber = std::min(e.nNumber * 10 + (c - '0'), kLastVar * 10);
      e.bHasNumber = true;
    } else if (!options && Is(c, 'C')) {
      e.bCommon = true;
    } else if (!options && Is(c, 'S')) {
      e.bStage = true;
    } else if (!options && c == '_') {
      options = true;
    } else if (options && IsDigit(c)) {
      // Each option digit replaces the one before, so "#C5_23" asks for at least 3 digits, not 23.
      e.nMinDigits = c - '0';
    } else if (options && Is(c, 'P')) {
      e.bPlus = 1;
    } else if (options && Is(c, 'Z')) {
      e.bZero = 1;
    } else {
      break;
    }
  }
  // Only one "." is taken. It lets a digit follow the value: "#C1.5" is variable 1 and then a
  // literal 5, while "#C15" is variable 15.
  if (i < text.size() && text[i] == '.') ++i;
  e.nLength = i - start;
  return e;
}

// Characters of the line [p, end): a double-byte pair counts once.
int CharCount(const char* p, const char* end) {
  int count = 0;
  while (p < end) {
    // The bound check keeps a lead byte at the end of the line from pairing with the line feed or
    // terminator after it, so p stops exactly at end.
    p += (p + 1 < end && IsMbsLeadPair(p)) ? 2 : 1;
    ++count;
  }
  return count;
}

}  // namespace

void ExpandMessageVars(std::string& text, const std::vector<int>& commonVars, const std::vector<int>& stageVars) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsMbsLeadPair(text.c_str() + i)) {
      i += 2;
      continue;
    }
    if (text[i] != '#') {
      ++i;
      continue;
    }
    const Escape e = ReadEscape(text, i);
    if (!e.Replaced()) {
      // The length is at least 1 for the "#" itself, so the scan moves on even when nothing
      // follows it.
      i += e.nLength;
      continue;
    }
    // The number indexes the vector directly, so variable 1 is element 1.
    const int value = CheckedAt(e.bCommon ? commonVars : stageVars, e.nNumber);
    std::string digits;
    IntToText(digits, value, e.nMinDigits, e.bZero, e.bPlus);
    text.replace(i, e.nLength, digits);
    // The scan resumes behind the inserted value, which is therefore not read again as text.
    i += digits.size();
  }
}

// With a pitch of 8 and a line height of 16, "ab\nc" has a widest line of 16 and two lines, giving
// 18 x 34.
void GetMessageTextSize(int& width, int& height, const char* text, Font& font) {
  if (!text) text = "";
  int widest = 0, lines = 0;
  const char* const textEnd = text + std::strlen(text);
  for (const char* line = text;; ++lines) {
    const char* lineEnd = std::find(line, textEnd, '\n');
    int w = 0;
    if (font.m_nCharPitch) {
      w = CharCount(line, lineEnd) * font.m_nCharPitch;
    } else {
      int size[2];
      // The copy ends the string at the line feed, since the font measures up to a terminator.
      font.GetTextExtent(size, std::string(line, lineEnd).c_str());
      w = size[0];
    }
    widest = std::max(widest, w);
    if (lineEnd == textEnd) {
      ++lines;
      break;
    }
    line = lineEnd + 1;
  }
  width = widest + 2;
  height = lines * font.m_nLineHeight + 2;
}
