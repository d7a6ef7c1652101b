// The edit filter: line wrapping, the line limit and the backspace join rule.
#include "shell/ui/EditFilter.h"

#include <algorithm>
#include <cstring>

#include "shell/Strings.h"

namespace {
// A changed text is first checked for a Backspace that joined two lines, then wrapped, then
// counted against the line limit, and last its selection is brought back inside the text. Wrapping
// comes before counting because a line that is too long shows up as one line too many. Refusing a
// change means putting back the previous text, so the caller must pass the last accepted one.
constexpr int kMaxCut = 999999;

int LineCount(const std::string& text) {
  return text.empty() ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Drops bytes from the end until the text is within the per-line limit.
void CutToLimit(std::string& text, const EditLimits& limits) {
  for (int n = 0; n < kMaxCut && !text.empty() && MeasureEditLine(text, limits.doubleByte) > limits.maxLineChars; ++n)
    text.pop_back();
}

// With a limit of 4, "abcdef\r\ngh" gets a break at byte 4 and loses the old one after "ef",
// giving "abcd\r\nefgh". Selection bounds at or after the cut move by the two bytes inserted. The
// next pass starts on the remainder, so an overflow runs on from line to line.
void Wrap(std::string& text, int& selStart, int& selEnd, const EditLimits& limits) {
  std::size_t lineStart = 0;
  for (int line = 0; line < limits.maxLines && limits.maxLineChars > 0; ++line) {
    const std::size_t cr = text.find('\r', lineStart);
    const std::size_t lineEnd = cr == std::string::npos ? text.size() : cr;
    std::string keep = text.substr(lineStart, lineEnd - lineStart);
    if (MeasureEditLine(keep, limits.doubleByte) > limits.maxLineChars) {
      CutToLimit(keep, limits);
      const std::size_t cut = lineStart + keep.size();
      text.insert(cut, "\r\n");
      if (selStart >= static_cast<int>(cut)) selStart += 2;
      if (selEnd >= static_cast<int>(cut)) selEnd += 2;
      // The remainder joins the line after it.
      const std::size_t next = text.find("\r\n", lineEnd + 2);
      if (next != std::string::npos) text.erase(next, 2);
    }
    const std::size_t nextCr = text.find('\r', lineStart);
    if (nextCr == std::string::npos) break;
    lineStart = nextCr + 2;
  }
}

void SettleBound(int& bound, const std::string& text) {
  const int size = static_cast<int>(text.size());
  // The caret never stays between CR and LF.
  if (bound >= 0 && bound < size && text[static_cast<std::size_t>(bound)] == '\n') ++bound;
  bound = std::clamp(bound, 0, size);
}
}  // namespace

int MeasureEditLine(const std::string& line, int doubleByte) {
  return doubleByte ? MbsCharCount(line.c_str()) : static_cast<int>(std::strlen(line.c_str()));
}

void FilterEditText(std::string& text, int& selStart, int& selEnd, const std::string& previous,
                    const EditLimits& limits, bool binding, bool backspaceHeld) {
  if (limits.maxLineChars <= 0 && limits.maxLines <= 0) return;
  const int origStart = selStart, origEnd = selEnd;
  // Two bytes and one line fewer mean that Backspace removed a CR LF. The caret now stands where
  // the break was, so head ends with the line being joined onto. With a limit of 4, "abcd\r\nef"
  // turned into "abcdef" with the caret at 4 measures "abcd" as full and is put back.
  if (backspaceHeld && selStart == selEnd && previous.size() == text.size() + 2 &&
      LineCount(text) < LineCount(previous)) {
    const std::string head =
        previous.substr(0, std::min(previous.size(), static_cast<std::size_t>(std::max(selStart, 0))));
    const std::size_t lf = head.rfind('\n');
    const std::string joined = lf == std::string::npos ? head : head.substr(lf + 1);
    if (MeasureEditLine(joined, limits.doubleByte) >= limits.maxLineChars) {
      text = previous;
      return;
    }
  }
  Wrap(text, selStart, selEnd, limits);
  if (LineCount(text) > limits.maxLines) {
    if (binding) {
      // The whole value is measured as a single line here.
      text = previous;
      CutToLimit(text, limits);
      return;
    }
    // One line of 3: "abc" typed on to "abcd" wraps to "abc\r\nd" and moves the caret from 4 to 6.
    // The text returns to "abc", the caret to 4, and SettleBound brings it to 3.
    text = previous;
    selStart = origStart;
    selEnd = origEnd;
  }
  SettleBound(selStart, text);
  SettleBound(selEnd, text);
}
