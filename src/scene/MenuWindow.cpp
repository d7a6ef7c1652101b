// Menu windows of screen terms: width from the longest term, one 16-pixel line per term.
#include "scene/MenuWindow.h"

#include <algorithm>
#include <string>

#include "data/SystemData.h"
#include "gfx/Device.h"
#include "gfx/Font.h"
#include "shell/Checked.h"
#include "shell/Strings.h"

namespace {

constexpr int kCharSize = 16;

// The most characters among terms first to first + count - 1 (a Shift-JIS pair counts once).
int LongestTerm(int first, int count) {
  int longest = 0;
  for (int i = 0; i < count; ++i)
    longest = std::max(longest, MbsCharCount(CheckedAt(g_SystemData.m_vecTerm, first + i).c_str()));
  return longest;
}

}  // namespace

int GetMenuWindowLeft(int x, int first, int count, int cursor) {
  return x - ((cursor ? 1 : 0) + LongestTerm(first, count)) * kCharSize / 2;
}

void DrawMenuWindow(Font& font, int x, int y, int first, int count, int cursor) {
  if (count <= 0) return;
  std::string text;
  for (int i = 0; i < count; ++i) {
    // A leading blank leaves room for the cursor.
    if (cursor) text += ' ';
    text += CheckedAt(g_SystemData.m_vecTerm, first + i);
    text += '\n';
  }
  const int width = (LongestTerm(first, count) + (cursor ? 1 : 0)) * kCharSize;
  font.DrawTextBox(&BackBuffer, x, y, width, count * kCharSize, text.c_str(), 0);
}
