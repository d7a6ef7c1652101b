// The label tables of flow and status data. They are constant, so nothing builds or frees them.
#include "data/LabelTable.h"

const char* LabelOf(LabelTable table, int value) {
  if (value < 0) return "";
  for (int i = 0; *table[i]; ++i)
    if (i == value) return table[i];
  return "";
}

int LabelCount(LabelTable table) {
  int count = 0;
  while (*table[count]) ++count;
  return count;
}

#define CHARA_VAR(n) #n " \x83\x4c\x83\x83\x83\x89\x95\xcf\x90\x94-" #n  // "n キャラ変数-n"
const char* const g_szCharaVarLabel[] = {
    CHARA_VAR(1), CHARA_VAR(2), CHARA_VAR(3), CHARA_VAR(4), CHARA_VAR(5), CHARA_VAR(6), CHARA_VAR(7), CHARA_VAR(8), "",
};
#undef CHARA_VAR

const char* const g_szCalcLabel[] = {
    "\x81\x81",                                  // ＝
    "\x81\x7b",                                  // ＋
    "\x81\x7c",                                  // －
    "\x81\x7e",                                  // ×
    "\x81\x80",                                  // ÷
    "\x81\x80\x20\x58\x20\x82\xcc\x97\x5d\x82\xe8",  // ÷ X の余り
    "\x58\x20\x81\x93",                          // X ％
    "",
};

const char* const g_szCompareLabel[] = {
    "\x82\xc5\x82\xa0\x82\xe9",                  // である
    "\x82\xc5\x82\xc8\x82\xa2",                  // でない
    "\x88\xc8\x8f\xe3",                          // 以上
    "\x88\xc8\x89\xba",                          // 以下
    "\x82\xe6\x82\xe8\x8f\xe3",                  // より上
    "\x82\xe6\x82\xe8\x89\xba",                  // より下
    "\x82\xcc\x94\x7b\x90\x94\x82\xc5\x82\xa0\x82\xe9",  // の倍数である
    "\x82\xcc\x94\x7b\x90\x94\x82\xc5\x82\xc8\x82\xa2",  // の倍数でない
    "",
};

const char* const g_szCondSenseLabel[] = {
    "\x82\xc8\x82\xe7",                          // なら
    "\x82\xc5\x82\xc8\x82\xa2\x82\xc8\x82\xe7",  // でないなら
    "",
};

const char* const g_szColorLabel[] = {
    "\x82\xc8\x82\xb5",  // なし
    "\x94\x92",          // 白
    "\x8d\x95",          // 黒
    "\x90\xd4",          // 赤
    "\x97\xce",          // 緑
    "\x90\xc2",          // 青
    "\x89\xa9",          // 黄
    "\x90\xd4\x8e\x87",  // 赤紫
    "\x90\xc2\x8e\x87",  // 青紫
    "\x34\x90\x46",      // 4色
    "",
};
