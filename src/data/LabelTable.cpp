// The label tables of flow and status data. They are constant, so nothing builds or frees them.
#include "data/LabelTable.h"

#include "platform/SjisLiteral.h"

// Turns a stored number into its display text by walking a table up to its closing empty string,
// so no table carries a length. An empty label in the middle would end the walk there and hide
// those after it.
const char* LabelOf(LabelTable table, int value) {
  if (value < 0) return "";
  // Value 2 in the two-entry g_szCondSenseLabel meets the end mark first and yields the empty
  // string.
  for (int i = 0; *table[i]; ++i)
    if (i == value) return table[i];
  return "";
}

int LabelCount(LabelTable table) {
  int count = 0;
  while (*table[count]) ++count;
  return count;
}

// The _sj suffix on one piece applies to the whole joined literal, digits included.
#define CHARA_VAR(n) #n " キャラ変数-"_sj #n  // "n キャラ変数-n"
const char* const g_szCharaVarLabel[] = {
    CHARA_VAR(1), CHARA_VAR(2), CHARA_VAR(3), CHARA_VAR(4), CHARA_VAR(5), CHARA_VAR(6), CHARA_VAR(7), CHARA_VAR(8), "",
};
#undef CHARA_VAR

const char* const g_szCalcLabel[] = {
    "＝"_sj, "＋"_sj, "－"_sj, "×"_sj, "÷"_sj, "÷ X の余り"_sj, "X ％"_sj, "",
};

const char* const g_szCompareLabel[] = {
    "である"_sj, "でない"_sj, "以上"_sj, "以下"_sj, "より上"_sj, "より下"_sj, "の倍数である"_sj, "の倍数でない"_sj, "",
};

const char* const g_szCondSenseLabel[] = {
    "なら"_sj,
    "でないなら"_sj,
    "",
};

const char* const g_szColorLabel[] = {
    "なし"_sj, "白"_sj, "黒"_sj, "赤"_sj, "緑"_sj, "青"_sj, "黄"_sj, "赤紫"_sj, "青紫"_sj, "4色"_sj, "",
};
