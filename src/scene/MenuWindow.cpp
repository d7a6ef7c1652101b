// Menu windows of screen terms or menu entries: width from the longest line, one 16-pixel row per line.
#include "scene/MenuWindow.h"

#include <algorithm>
#include <string>

#include "data/system/Cmd.h"
#include "data/system/SystemData.h"
#include "gfx/device/Device.h"
#include "gfx/text/Font.h"
#include "shell/Checked.h"
#include "shell/Strings.h"

namespace {

// Turns a run of system terms or a menu's enabled captions into a list of lines, measures the
// longest and draws them as one text box. Placement and drawing share the same width calculation,
// so a caller that passes both the same lines and cursor flag gets a centred window.
constexpr int kCharSize = 16;

using Lines = std::vector<const char*>;

// The pointers refer to the strings inside g_SystemData, so the result must not outlive a change
// to m_vecTerm.
Lines Terms(int first, int count) {
  Lines lines;
  for (int i = 0; i < count; ++i) lines.push_back(CheckedAt(g_SystemData.m_vecTerm, first + i).c_str());
  return lines;
}

Lines EnabledCaptions(const std::vector<cCmd>& list) {
  Lines lines;
  const int n = cCmd::GetEnableNum(list);
  for (int j = 0; j < n; ++j) lines.push_back(list[cCmd::GetCmdNum(j, list)].m_strCaption.c_str());
  return lines;
}

// The most characters on one line (a Shift-JIS pair counts once).
int LongestLine(const Lines& lines) {
  int longest = 0;
  for (const char* line : lines) longest = std::max(longest, MbsCharCount(line));
  return longest;
}

// Five characters take 80 pixels, or 96 with the cursor column.
int BoxWidth(int longest, int cursor) { return (longest + (cursor ? 1 : 0)) * kCharSize; }

void DrawLines(Font& font, DDSURFACEDATA* surface, int x, int y, const Lines& lines, int cursor) {
  std::string text;
  for (const char* line : lines) {
    // A leading blank leaves room for the cursor.
    if (cursor) text += ' ';
    text += line;
    text += '\n';
  }
  const int rows = static_cast<int>(lines.size());
  font.DrawTextBox(surface, x, y, BoxWidth(LongestLine(lines), cursor), rows * kCharSize, text.c_str(), 0);
}

}  // namespace

// With x 320, a longest term of 5 characters and a cursor, the edge is 320 - 96 / 2 = 272.
int GetMenuWindowLeft(int x, int first, int count, int cursor) {
  return x - BoxWidth(LongestLine(Terms(first, count)), cursor) / 2;
}

void DrawMenuWindow(Font& font, int x, int y, int first, int count, int cursor) {
  if (count <= 0) return;
  DrawLines(font, &BackBuffer, x, y, Terms(first, count), cursor);
}

int GetCmdMenuCenterX(int centre, const std::vector<cCmd>& list) {
  const int longest = LongestLine(EnabledCaptions(list));
  // Measured with a cursor column because DrawCmdMenu always draws one.
  return longest ? centre - BoxWidth(longest, 1) / 2 : centre;
}

void DrawCmdMenu(Font& font, DDSURFACEDATA* surface, int x, int y, const std::vector<cCmd>& list) {
  const Lines captions = EnabledCaptions(list);
  if (LongestLine(captions) == 0) return;
  DrawLines(font, surface, x, y, captions, 1);
}
