// The keyword tables of the expression language: functions, operators with their levels, objects, variable banks, statuses and system values.
#pragma once

#include <string_view>

// Each list ends with an empty string; a look-up compares whole words, case-sensitively.
inline constexpr const char* g_CodeFuncNames[] = {"rand", ""};

enum CodeOp : int { CODEOP_ASSIGN = 0, CODEOP_ADD = 1, CODEOP_SUB = 2, CODEOP_MUL = 3, CODEOP_DIV = 4, CODEOP_MOD = 5 };
inline constexpr const char* g_CodeOpNames[] = {"=", "+", "-", "*", "/", "%", ""};
// Reduced from the lowest level up: products before sums before assignments.
inline constexpr int g_CodeOpLevel[] = {2, 1, 1, 0, 0, 0};
inline constexpr int kCodeOpLevels = 3;

enum CodeObj : int {
  CODEOBJ_MY = 0,
  CODEOBJ_TG = 1,
  CODEOBJ_TG1 = 2,
  CODEOBJ_TG2 = 3,
  CODEOBJ_TG3 = 4,
  CODEOBJ_TG4 = 5,
  CODEOBJ_PL = 6,
  CODEOBJ_SYS = 7,
};
inline constexpr const char* g_CodeObjNames[] = {"my", "tg", "tg1", "tg2", "tg3", "tg4", "pl", "sys", ""};

// Indexed as VarScope: common, then stage variables.
inline constexpr const char* g_CodeScopeNames[] = {"C", "S", ""};

inline constexpr const char* g_CodeStatusNames[] = {
    "v1",   "v2",    "v3",    "v4",    "v5",    "v6",    "v7",    "v8",    "hp",    "sp",
    "mhp",  "msp",   "cid",   "x_rel", "x_abs", "x_scr", "y_rel", "y_abs", "y_scr", "z",
    "mark", "sight", "power", "imp",   "def",   "impd",  "stop",  "getsc", ""};
inline constexpr int kCodeStatusCount = 28;

// Indexed as SysValueKind.
inline constexpr const char* g_CodeSysNames[] = {"time", "scrlx", "scrly", "score", "life", ""};
inline constexpr int kCodeSysCount = 5;

// The position of `word` in a keyword list, or -1.
constexpr int FindCodeName(const char* const* names, std::string_view word) {
  for (int i = 0; *names[i] != '\0'; ++i)
    if (word == names[i]) return i;
  return -1;
}

static_assert(FindCodeName(g_CodeStatusNames, "getsc") == kCodeStatusCount - 1);
static_assert(FindCodeName(g_CodeSysNames, "life") == kCodeSysCount - 1);
static_assert(FindCodeName(g_CodeOpNames, "%") == CODEOP_MOD);
static_assert(FindCodeName(g_CodeObjNames, "sys") == CODEOBJ_SYS);
