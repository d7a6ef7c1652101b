// Statuses of characters and of the game as the status condition and the status operations read them, and the status condition itself.
#pragma once

#include <cstdint>

class cCharaBase;
class cCond;
class cStage;

// A character status of StatusKind: the range the operations clamp it to and its stored width.
struct StatusInfo {
  int nMin;
  int nMax;
  int nBits;  // 8, 16 or 32
};
// Null for a kind outside the table.
const StatusInfo* FindStatusInfo(int kind);

// The lives value that stands for unlimited lives, and what it reads as a number of lives.
inline constexpr int kUnlimitedLives = 999999;
inline constexpr int kUnlimitedLivesRead = 100;

// nearest(base x percent / 100), halves away from zero.
int PercentOf(int base, int percent);

// The character a StatusSubject names for `chara`: itself or its target 1..4; null for a missing
// target and for every other subject, the system included.
cCharaBase* FindStatusSubject(cCharaBase& chara, int subject);

// Variable `index` of the common (VARSCOPE_COMMON) or stage (VARSCOPE_STAGE) bank, by guarded
// access; null for another bank.
int* FindVariable(cStage& stage, int scope, int index);

enum StatusRead : int {
  STATUSREAD_NONE = 0,  // no value: a condition is false, an operation does nothing
  STATUSREAD_VALUE = 1,
  STATUSREAD_UNLISTED = 2,  // a kind outside the table
};

// System value of SysValueKind into out: the time reads 0 while it is stopped; unlimited lives
// read 100, or NONE (out 0) under the System.dat option m_bNoInfiniteLivesValue.
int ReadSysValue(const cStage& stage, int kind, int& out);

// Where a character status is stored: one pointer set; none for the coordinates and for kinds
// outside the table. varIndex chooses the character variable (guarded access).
struct StatusField {
  std::int32_t* p32 = nullptr;
  std::int16_t* p16 = nullptr;
  std::int8_t* p8 = nullptr;

  int Get() const;
  // Stores value in the field's width; nothing without a field.
  void Set(int value) const;
};
StatusField FindStatusField(cCharaBase& chara, int kind, int varIndex);

// Character status `kind` into out (STATUSREAD_*): a stored field, or a coordinate read by
// CoordMode and anchor, a relative one against `other`.
int ReadCharaStatus(cCharaBase& chara, int kind, int varIndex, int coordMode, int anchor, const cCharaBase& other,
                    int& out);

// The right-hand side of a status condition or status operation.
struct StatusOperand {
  int nKind = 0;  // OperandKind
  int nConst = 0;
  int nRandA = 0, nRandB = 0;  // bounds in either order
  int nSubject = 0, nStatus = 0, nCoordMode = 0, nAnchor = 0;
  int nScope = 0;     // a variable's bank
  int nVarIndex = 0;  // a variable's index, also the character variable of a status
};
// The operand's value for `chara` into out; 0 when a status operand has no value (its subject
// is missing, or it is the sight of a character the player does not operate). A status read
// counts coordinates against `chara`, and reading a braking speed also recomputes the subject's
// braking step. Unlisted statuses and system values and unknown kinds read 0.
int ReadOperand(const StatusOperand& operand, cCharaBase& chara, int& out);

// The status condition (COND_STATUS) of cond for the character whose conditions are tested:
// 1 or 0. The operand's value is kept in cond.m_nConst.
int GetStatusValue(cCond& cond, cCharaBase& chara);
