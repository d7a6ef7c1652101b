// Walking Shift-JIS text in the fonts' fixed-cell layout, and splitting it into lines.
#pragma once

#include <string_view>
#include <vector>

#include "shell/Strings.h"

// One character of a text: its bytes (1, or 2 for a double-byte character) and its cell.
struct CellChar {
  const char* p;
  int nBytes;
  int nColumn;  // cells from the line start
  int nLine;    // lines from the first
};

// Calls f(CellChar) for every character but "\n", which starts the next line at column 0.
template <class F>
void WalkCells(const char* text, F&& f) {
  int column = 0, line = 0;
  for (const char* p = text; *p;) {
    if (*p == '\n') {
      column = 0;
      ++line;
      ++p;
      continue;
    }
    const int n = IsMbsLeadPair(p) ? 2 : 1;
    f(CellChar{p, n, column, line});
    ++column;
    p += n;
  }
}

// Bytes of the first line of text (up to its "\n" or end).
int GetLineLength(const char* text);

// The lines of a text: split at each "\n"; a final "\n" starts no further line, and an empty
// text has no lines.
std::vector<std::string_view> SplitLines(const char* text);

// Lines are measured through a buffer of this size: longer lines count only their first
// kLineBufferSize - 1 bytes.
constexpr int kLineBufferSize = 512;

// {widest line in characters (double-byte characters once), number of lines}.
struct CellExtent {
  int nColumns;
  int nLines;
};
CellExtent MeasureCells(const char* text);
