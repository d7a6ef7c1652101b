// Line splitting and cell counting shared by text drawing, measuring and boxes.
#include "gfx/text/TextLayout.h"

#include <algorithm>

int GetLineLength(const char* text) {
  int n = 0;
  while (text[n] && text[n] != '\n') ++n;
  return n;
}

std::vector<std::string_view> SplitLines(const char* text) {
  std::vector<std::string_view> lines;
  for (const char* p = text; *p;) {
    const int n = GetLineLength(p);
    lines.emplace_back(p, static_cast<std::size_t>(n));
    p += n;
    if (*p == '\n') ++p;
  }
  return lines;
}

CellExtent MeasureCells(const char* text) {
  CellExtent e{0, 0};
  for (std::string_view line : SplitLines(text)) {
    const std::size_t n = std::min<std::size_t>(line.size(), kLineBufferSize - 1);
    int count = 0;
    for (std::size_t i = 0; i < n;) {
      // A pair cut by the buffer end counts as one character, as its lead byte alone would.
      i += (i + 1 < n && IsMbsLeadPair(line.data() + i)) ? 2 : 1;
      ++count;
    }
    e.nColumns = std::max(e.nColumns, count);
    ++e.nLines;
  }
  return e;
}
