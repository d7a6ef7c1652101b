// The edit filter: limits per line and lines, double-byte counting, binding cuts, the backspace join.
#include <gtest/gtest.h>

#include <string>

#include "platform/SjisLiteral.h"
#include "shell/ui/EditFilter.h"

namespace {

// Each of these characters takes two bytes in Shift-JIS, so lengths and caret positions in the
// table advance by two for each of them.
constexpr const auto& kA = "あ"_sj;
constexpr const auto& kI = "い"_sj;
constexpr const auto& kU = "う"_sj;
constexpr const auto& kE = "え"_sj;
// A character whose trail byte has the value of a lead byte.
constexpr const auto& kRo = "ロ"_sj;

std::string S(std::initializer_list<const char*> parts) {
  std::string s;
  for (const char* p : parts) s += p;
  return s;
}

// One change to an edit control: text and selection as they stand after the change, previous as
// the text before it. Selections are byte offsets, and a line break counts as two bytes. A refused
// change gives back previous.
struct FilterCase {
  const char* name;
  std::string text;
  int selStart, selEnd;
  std::string previous;
  EditLimits limits;
  // binding marks a value put in by the program, which is cut to fit where typed text would be
  // refused. backspace marks a deletion that may have removed a line break.
  bool binding, backspace;
  std::string expected;
  int expectStart, expectEnd;
};

TEST(EditFilter, Table) {
  // The fields are the length of a line, the number of lines, and whether length counts characters
  // (1) or bytes (0). A length and line count of 0 set no limit.
  const EditLimits name{3, 1, 1};       // the ranking name: three characters, one line
  const EditLimits nameBytes{3, 1, 0};  // the same counted in bytes
  const EditLimits twoLines{3, 2, 1};
  // Two results worth tracing: "abcd" with two lines of three becomes "abc", CR LF, "d", and the
  // inserted break moves the caret from 4 to 6. After a refused fourth letter the caret at 4 lies
  // beyond the restored "abc" and is drawn back to 3, whereas a caret already at 3 stays. The
  // character with the lead-like trail byte checks that the cut walks from the start of the text:
  // "a" and two pairs make 5 bytes.
  const FilterCase cases[] = {
      {"third character accepted", "abc", 3, 3, "ab", name, false, false, "abc", 3, 3},
      {"fourth character refused, caret kept within the text", "abcd", 4, 4, "abc", name, false, false, "abc", 3, 3},
      {"three double-byte characters are three", S({kA, kI, kU}), 6, 6, S({kA, kI}), name, false, false,
       S({kA, kI, kU}), 6, 6},
      {"a fourth double-byte character refused", S({kA, kI, kU, kE}), 8, 8, S({kA, kI, kU}), name, false, false,
       S({kA, kI, kU}), 6, 6},
      {"refused mid-text: the caret stays where the keystroke left it", S({"a", kA, "bc"}), 3, 3, "abc", name, false,
       false, "abc", 3, 3},
      {"counted in bytes a double-byte pair is two", S({kA, kI}), 4, 4, kA, nameBytes, false, false, kA, 2, 2},
      {"pasting a longer text refused", "abcdef", 6, 6, "ab", name, false, false, "ab", 2, 2},
      {"binding cuts an over-long value", "abcdef", 0, 0, "abcdef", name, true, false, "abc", 0, 0},
      {"binding cuts whole double-byte characters", S({kA, kI, kU, kE}), 0, 0, S({kA, kI, kU, kE}), name, true, false,
       S({kA, kI, kU}), 0, 0},
      {"binding never leaves half a character", S({"a", kRo, kI, kU}), 0, 0, S({"a", kRo, kI, kU}), name, true, false,
       S({"a", kRo, kI}), 0, 0},
      {"a long line wraps onto a second", "abcd", 4, 4, "abc", twoLines, false, false, "abc\r\nd", 6, 6},
      {"a double-byte line wraps between characters", S({kA, kI, kU, kE}), 8, 8, S({kA, kI, kU}), twoLines, false,
       false, S({kA, kI, kU, "\r\n", kE}), 10, 10},
      {"wrapping into a third line refused", "abc\r\ndefg", 9, 9, "abc\r\ndef", twoLines, false, false, "abc\r\ndef", 8,
       8},
      {"the caret never rests between CR and LF", "ab\r\ncd", 3, 3, "ab\r\nc", twoLines, false, false, "ab\r\ncd", 4,
       4},
      {"backspace may not join a line onto a full one", "abcd", 3, 3, "abc\r\nd", twoLines, false, true, "abc\r\nd", 3,
       3},
      {"backspace joins onto a line with room", "abd", 2, 2, "ab\r\nd", twoLines, false, true, "abd", 2, 2},
      {"the same change without backspace wraps instead", "abcd", 3, 3, "abc\r\nd", twoLines, false, false, "abc\r\nd",
       5, 5},
      {"no line limits: anything goes", "abcdefgh", 8, 8, "", EditLimits{0, 0, 1}, false, false, "abcdefgh", 8, 8},
  };
  for (const FilterCase& c : cases) {
    // The filter changes text and selection in place, so it works on copies of the constant table
    // row.
    std::string text = c.text;
    int start = c.selStart, end = c.selEnd;
    FilterEditText(text, start, end, c.previous, c.limits, c.binding, c.backspace);
    EXPECT_EQ(text, c.expected) << c.name;
    EXPECT_EQ(start, c.expectStart) << c.name;
    EXPECT_EQ(end, c.expectEnd) << c.name;
  }
}

}  // namespace
