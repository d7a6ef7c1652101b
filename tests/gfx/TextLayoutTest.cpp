// Cell layout: character and line counts with double-byte characters and long lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/text/TextLayout.h"

namespace {

const char* const kA = "\x82\xA0";  // あ
const char* const kI = "\x82\xA2";  // い

TEST(TextLayout, MeasureCellsTable) {
  struct Case {
    std::string text;
    int columns, lines;
  } cases[] = {
      {"", 0, 0},
      {std::string("A") + kA, 2, 1},
      {std::string("A\n") + kA + kI, 2, 2},
      {"abc\nde\n", 3, 2},
      {"\n\nx", 1, 3},
      {std::string(kA) + kA + kA, 3, 1},
      // A lead byte without a valid trail byte is a character of its own.
      {"\x82\x0A"
       "b",
       1, 2},
      // A half-width katakana is one single-byte character.
      {"\xB1\xB2", 2, 1},
  };
  for (const Case& c : cases) {
    const CellExtent e = MeasureCells(c.text.c_str());
    EXPECT_EQ(e.nColumns, c.columns) << c.text;
    EXPECT_EQ(e.nLines, c.lines) << c.text;
  }
}

TEST(TextLayout, LongLineCountsOnlyTheBufferedBytes) {
  std::string line(700, 'x');
  EXPECT_EQ(MeasureCells(line.c_str()).nColumns, kLineBufferSize - 1);
  // A pair cut at the buffer end counts once.
  std::string pairs;
  for (int i = 0; i < 300; ++i) pairs += kA;
  EXPECT_EQ(MeasureCells(pairs.c_str()).nColumns, 255 + 1);
}

TEST(TextLayout, WalkCellsGivesColumnsLinesAndBytes) {
  const std::string text = std::string("A") + kA + "\nB";
  std::vector<CellChar> seen;
  WalkCells(text.c_str(), [&](const CellChar& c) { seen.push_back(c); });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].nBytes, 1);
  EXPECT_EQ(seen[1].nBytes, 2);
  EXPECT_EQ(seen[1].nColumn, 1);
  EXPECT_EQ(seen[1].nLine, 0);
  EXPECT_EQ(*seen[2].p, 'B');
  EXPECT_EQ(seen[2].nColumn, 0);
  EXPECT_EQ(seen[2].nLine, 1);
}

TEST(TextLayout, SplitLinesAndLineLength) {
  EXPECT_EQ(GetLineLength("ab\ncd"), 2);
  EXPECT_EQ(GetLineLength(""), 0);
  const auto lines = SplitLines("ab\n\ncd\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "ab");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "cd");
}

}  // namespace
