// The expression language of "コードの実行": one statement of integer arithmetic that reads and assigns variables, statuses and system values.
#pragma once

#include <string_view>

class cCharaBase;
class cStage;

// Set by any failure during one statement and cleared by RunCode before it starts; it means
// something only during one RunCode. Each thread keeps its own, so stages run side by side on
// different threads do not see each other's failures.
extern thread_local int g_bCodeError;

// Groups and calls a statement may nest. Code text comes from the game's data: a deeper nesting
// fails the statement rather than exhausting the stack.
inline constexpr int kCodeMaxNesting = 64;

// Runs the statement `text` for `self` on `stage`: 1 when it ran without error, 0 otherwise
// (what it assigned before the failure stays). A change of self's HP or SP (its maximum
// unchanged) shows the gauge.
int RunCode(cStage& stage, std::string_view text, cCharaBase& self);
// The value of `text` with every group and call replaced by its value (0 on error).
int EvalCodeParen(cStage& stage, std::string_view text, cCharaBase& self);
// The value of a text without groups or calls: its tokens reduced by operator level (0 on error).
int EvalCodeFlat(cStage& stage, std::string_view text, cCharaBase& self);

// The text a statement is made of: up to its first zero byte, as a stored string ends there.
inline std::string_view CodeText(std::string_view text) { return text.substr(0, text.find('\0')); }
