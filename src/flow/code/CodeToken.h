// One token of a flat statement of the expression language, how tokens are made from the text and what an assignment to one does.
#pragma once

#include <string_view>
#include <vector>

#include "flow/code/StatusValue.h"

class cCharaBase;
class cStage;

enum CodeTokenKind : int {
  TOKEN_CONST = 0,
  TOKEN_VAR = 1,
  TOKEN_STATUS = 2,
  TOKEN_SYSTEM = 3,
  TOKEN_OPERATOR = 4,
};

// Constants and variables hold and take values within this far from 0.
inline constexpr int kCodeValueLimit = 999999;

struct cCodeToken {
  int m_nKind = TOKEN_CONST;
  int m_nValue = 0;  // read when the token is made
  // Where an assignment stores the value, its width that of the field; none for constants,
  // operators and the coordinates, whose assignment moves the character instead.
  StatusField m_pValue;
  int m_nOp = 0;  // CodeOp of an operator
  // The range an assignment clamps a constant, variable or system value to. A status takes its
  // range when it is assigned: HP and SP follow a maximum that the statement may have changed.
  int m_nMin = -kCodeValueLimit;
  int m_nMax = kCodeValueLimit;
  int m_nStatus = 0;               // index into g_CodeStatusNames
  int m_nSysValue = 0;             // index into g_CodeSysNames
  cCharaBase* m_pChara = nullptr;  // the character a status token addresses
};

// The tokens of a flat text, in text order, into `tokens`. False when the statement ends with
// 0: an unknown object before the first token (a box), a missing target or hero, a status of
// "sys" (g_bCodeError set), or a coordinate that cannot be read (g_bCodeError left as it is).
bool MakeCodeTokens(cStage& stage, std::string_view text, cCharaBase& self, std::vector<cCodeToken>& tokens);

// A status token of `chara` for status `status` (index into g_CodeStatusNames), coordinates
// read against self; false when its coordinate cannot be read.
bool MakeCodeStatusToken(cCodeToken& token, int status, cCharaBase& chara, cCharaBase& self);
// A system-value token for `sysValue` (index into g_CodeSysNames).
void MakeCodeSystemToken(cCodeToken& token, int sysValue, cStage& stage);

// Whether an assignment can store into the token.
bool IsCodeAssignable(const cCodeToken& token);
// Stores value, clamped to the token's range, where the token says, and does what an
// assignment to that status or system value also does; returns the value stored.
int AssignCodeToken(const cCodeToken& token, int value, cStage& stage, const cCharaBase& self);
