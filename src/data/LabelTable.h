// Japanese labels (Shift-JIS) that name the values of enumerations stored in the data.
#pragma once

// A label table names the values 0, 1, 2 ... in order and ends with one empty string.
using LabelTable = const char* const*;

// The label of value, or the empty string when the table has no such value.
const char* LabelOf(LabelTable table, int value);
// The number of labels before the closing empty string.
int LabelCount(LabelTable table);

// Character variable selector: "1 キャラ変数-1" to "8 キャラ変数-8".
extern const char* const g_szCharaVarLabel[];
// Assignment operator of a value operation: "＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％".
extern const char* const g_szCalcLabel[];
// Comparison of a condition: "である" to "の倍数でない".
extern const char* const g_szCompareLabel[];
// Sense of a condition: "なら", "でないなら".
extern const char* const g_szCondSenseLabel[];
// Colour choice: "なし", the six colours, "赤紫", "青紫", "4色".
extern const char* const g_szColorLabel[];
