// Tests of the enumeration label tables: their Shift-JIS texts, order and end marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LabelTable.h"
#include "platform/Sjis.h"

namespace {

// Converts the Shift-JIS labels to UTF-8 and compares whole lists, as long as LabelCount reports
// them, so that a wrong, missing, extra or moved label fails, and then checks lookups outside a
// table.
std::vector<std::string> Utf8Labels(LabelTable table) {
  std::vector<std::string> out;
  for (int i = 0; i < LabelCount(table); ++i) out.push_back(plat::SjisToUtf8(LabelOf(table, i)));
  return out;
}

TEST(LabelTableTest, TablesNameTheirValuesInOrder) {
  using L = std::vector<std::string>;
  EXPECT_EQ(Utf8Labels(g_szCharaVarLabel), (L{"1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3", "4 キャラ変数-4",
                                              "5 キャラ変数-5", "6 キャラ変数-6", "7 キャラ変数-7", "8 キャラ変数-8"}));
  EXPECT_EQ(Utf8Labels(g_szCalcLabel), (L{"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％"}));
  EXPECT_EQ(Utf8Labels(g_szCompareLabel),
            (L{"である", "でない", "以上", "以下", "より上", "より下", "の倍数である", "の倍数でない"}));
  EXPECT_EQ(Utf8Labels(g_szCondSenseLabel), (L{"なら", "でないなら"}));
  EXPECT_EQ(Utf8Labels(g_szColorLabel), (L{"なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色"}));
}

TEST(LabelTableTest, ValuesOutsideTheTableHaveNoLabel) {
  // Index 2 is the first one past the two labels. The result must be an empty string and not null,
  // which EXPECT_STREQ tells apart.
  EXPECT_STREQ(LabelOf(g_szCondSenseLabel, 2), "");
  EXPECT_STREQ(LabelOf(g_szCondSenseLabel, -1), "");
  EXPECT_STREQ(LabelOf(g_szColorLabel, 1000), "");
}

}  // namespace
