// The edit control's limits on characters per line and lines, applied to each change of its text.
#pragma once

#include <string>

struct EditLimits {
  int maxLineChars = 0;  // 0 or less: no limit per line
  int maxLines = 0;
  int doubleByte = 0;  // non-zero: a Shift-JIS lead and trail byte count as one character
};

// A changed text as the user left it (selection in bytes) and the text accepted before it.
// Wraps lines over the per-line limit, refuses a change that makes too many lines (the text
// and selection go back), and during binding cuts an over-long value instead. backspaceHeld:
// the change came from Backspace, which may not join a line onto a full one.
void FilterEditText(std::string& text, int& selStart, int& selEnd, const std::string& previous,
                    const EditLimits& limits, bool binding, bool backspaceHeld);

// The characters of a line as the limits count them.
int MeasureEditLine(const std::string& line, int doubleByte);
