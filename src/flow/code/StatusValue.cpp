// Reading statuses, system values, variables and operands, and the status condition.
#include "flow/code/StatusValue.h"

#include <algorithm>
#include <array>

#include "data/flows/Cond.h"
#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "flow/code/StatusCoords.h"
#include "flow/code/StatusOps.h"
#include "shell/Checked.h"
#include "shell/Random.h"
#include "stage/Stage.h"
#include "stage/objects/StepSpeed.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// Turns both sides of a status condition into integers and compares them. GetStatusValue resolves
// the right-hand side first, through CondOperand and ReadOperand, then reads the left side as a
// variable, a system value or a character status. Stored character statuses go through
// FindStatusField, whose pointer widths must match the bit counts in kStatusTable. Testing a
// condition has side effects: it overwrites cond.m_nConst, may draw a random number and may
// refresh a subject's m_dBrake.
constexpr int kMaxValue = 999999;

// Indexed by StatusKind.
constexpr std::array<StatusInfo, 17> kStatusTable = {{
    {-kMaxValue, kMaxValue, 32},                  // character variable
    {0, kMaxValue, 32},                           // HP
    {0, kMaxValue, 32},                           // SP
    {0, kMaxValue, 32},                           // maximum HP
    {0, kMaxValue, 32},                           // maximum SP
    {0, 99, 8},                                   // character ID
    {-kStatusCoordLimit, kStatusCoordLimit, 32},  // X
    {-kStatusCoordLimit, kStatusCoordLimit, 32},  // Y
    {0, 7, 8},                                    // Z
    {0, 119, 16},                                 // icon number
    {0, 40, 8},                                   // sight in half-blocks
    {-kMaxValue, kMaxValue, 32},                  // body power
    {-20, 20, 8},                                 // body impact
    {0, kMaxValue, 32},                           // defence
    {0, 20, 8},                                   // impact resistance
    {0, 200, 16},                                 // braking speed
    {-kMaxValue, kMaxValue, 32},                  // kill score
}};

// m_nConst is both input and output of a condition, since GetStatusValue writes the resolved value
// over it. The next test is not disturbed: ReadOperand uses nConst only for OPERAND_CONST, where
// the same number is written back.
StatusOperand CondOperand(const cCond& cond) {
  StatusOperand o;
  o.nKind = cond.m_cOperandKind;
  o.nConst = cond.m_nConst;
  o.nRandA = cond.m_nRandMin;
  o.nRandB = cond.m_nRandMax;
  o.nSubject = cond.m_cRightSubject;
  o.nStatus = cond.m_cRightStatus;
  o.nCoordMode = cond.m_cRightCoord;
  o.nAnchor = cond.m_cRightOption;
  o.nScope = cond.m_cRightScope;
  o.nVarIndex = cond.m_sRightVarIndex;
  return o;
}

int ReadStatusOperand(const StatusOperand& operand, cCharaBase& chara, int& out) {
  if (operand.nSubject == SUBJ_SYSTEM) {
    // The result code is dropped, so a system operand counts as read even for NONE or UNLISTED,
    // with the 0 that ReadSysValue stores first.
    ReadSysValue(*chara.m_lpStage, operand.nStatus, out);
    return 1;
  }
  cCharaBase* subject = FindStatusSubject(chara, operand.nSubject);
  if (!subject) return 0;
  if (operand.nStatus == STATUS_SIGHT && subject->m_nOperation != 0) return 0;
  // The step is recomputed from m_sStopEase before the read. The left side of a condition calls
  // ReadCharaStatus directly and leaves m_dBrake alone.
  if (operand.nStatus == STATUS_STOP)
    subject->m_dBrake = CalcStepSpeed(subject->StageData(), subject->m_CharaData.m_sStopEase);
  const int read =
      ReadCharaStatus(*subject, operand.nStatus, operand.nVarIndex, operand.nCoordMode, operand.nAnchor, chara, out);
  if (read == STATUSREAD_UNLISTED) out = 0;
  return read != STATUSREAD_NONE;
}

// The percent option's comparison value: a percentage of the maximum for HP and SP, 0 for the
// other statuses.
int CondPercent(const cCharaBase& chara, int kind, int c, const StatusInfo& info) {
  const cCharaData& data = chara.m_CharaData;
  const int base = kind == STATUS_HP ? data.m_nMaxHp : kind == STATUS_SP ? data.m_nMaxSp : 0;
  // A maximum HP of 250 with c = 30 gives 75. Without a maximum the base is 0, which lies inside
  // each range of the table, so the clamp keeps it.
  return std::clamp(PercentOf(base, c), info.nMin, info.nMax);
}

int CompareInWidth(int a, int b, int kind, int bits) {
  // The operand is cut as well as the status: against an 8-bit status, 300 compares as 44.
  if (bits == 8) return CompareByKind8(a, b, kind);
  if (bits == 16) return CompareByKind16(a, b, kind);
  return CompareByKind(a, b, kind);
}

}  // namespace

const StatusInfo* FindStatusInfo(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kStatusTable.size())) return nullptr;
  return &kStatusTable[static_cast<std::size_t>(kind)];
}

// The product is formed in double, so a large base and percentage cannot overflow int. 25 at 50
// percent is 12.5 and gives 13; -25 gives -13.
int PercentOf(int base, int percent) { return RoundHalfAway(static_cast<double>(base) * percent / 100.0); }

cCharaBase* FindStatusSubject(cCharaBase& chara, int subject) {
  if (subject == SUBJ_SELF) return &chara;
  if (subject < SUBJ_TARGET1 || subject > SUBJ_TARGET4) return nullptr;
  // Relies on the four target subjects being consecutive. A list shorter than the slot gives null,
  // as does an empty slot.
  const auto slot = static_cast<std::size_t>(subject - SUBJ_TARGET1);
  return slot < chara.m_vecTarget.size() ? chara.m_vecTarget[slot] : nullptr;
}

int* FindVariable(cStage& stage, int scope, int index) {
  // The pointer leads into the bank itself, so a write through it changes the variable.
  if (scope == VARSCOPE_COMMON) return &CheckedAt(stage.PlayData().m_CommonVar, index);
  if (scope == VARSCOPE_STAGE) return &CheckedAt(stage.StageVars(), index);
  return nullptr;
}

int ReadSysValue(const cStage& stage, int kind, int& out) {
  // Set before the switch so that callers ignoring the result still get a defined value.
  out = 0;
  switch (kind) {
    case SYSVAL_TIME:
      out = stage.TimeLimit().m_bTimeStopped ? 0 : stage.TimeLimit().m_nTimeLeft;
      return STATUSREAD_VALUE;
    case SYSVAL_SCROLL_X: out = stage.Data().m_nAutoScrollSpeedX; return STATUSREAD_VALUE;
    case SYSVAL_SCROLL_Y: out = stage.Data().m_nAutoScrollSpeedY; return STATUSREAD_VALUE;
    case SYSVAL_SCORE: out = stage.PlayData().m_nScore; return STATUSREAD_VALUE;
    case SYSVAL_LIVES:
      if (stage.PlayData().m_nLives != kUnlimitedLives) {
        out = stage.PlayData().m_nLives;
      } else {
        // NONE makes a condition on the lives false whatever its comparison, while as an operand
        // the same state reads 0.
        if (g_SystemData.NoInfiniteLivesValue()) return STATUSREAD_NONE;
        out = kUnlimitedLivesRead;
      }
      return STATUSREAD_VALUE;
    default: return STATUSREAD_UNLISTED;
  }
}

int StatusField::Get() const {
  if (p32) return *p32;
  if (p16) return *p16;
  if (p8) return *p8;
  return 0;
}

void StatusField::Set(int value) const {
  if (p32)
    *p32 = value;
  else if (p16)
    *p16 = static_cast<std::int16_t>(value);
  else if (p8)
    *p8 = static_cast<std::int8_t>(value);
}

// Current HP and SP live on the character itself, their maxima in its m_CharaData. X and Y fall to
// the default and give an empty field, so they have to be read through ReadCharaStatus.
StatusField FindStatusField(cCharaBase& chara, int kind, int varIndex) {
  cCharaData& d = chara.m_CharaData;
  StatusField f;
  switch (kind) {
    case STATUS_CHARA_VAR: f.p32 = &CheckedAt(chara.m_vecVar, varIndex); break;
    case STATUS_HP: f.p32 = &chara.m_nHp; break;
    case STATUS_SP: f.p32 = &chara.m_nSp; break;
    case STATUS_MAX_HP: f.p32 = &d.m_nMaxHp; break;
    case STATUS_MAX_SP: f.p32 = &d.m_nMaxSp; break;
    case STATUS_CHARA_ID: f.p8 = &d.m_cCharaId; break;
    case STATUS_Z: f.p8 = &d.m_cZOrder; break;
    case STATUS_MARK: f.p16 = &d.m_sMarkNumber; break;
    case STATUS_SIGHT: f.p8 = &d.m_cSightRange; break;
    case STATUS_BODY_POWER: f.p32 = &d.m_nBodyPower; break;
    case STATUS_BODY_IMPACT: f.p8 = &d.m_cBodyImpact; break;
    case STATUS_DEFENSE: f.p32 = &d.m_nDefence; break;
    case STATUS_IMPACT_RESIST: f.p8 = &d.m_cImpactResist; break;
    case STATUS_STOP: f.p16 = &d.m_sStopEase; break;
    case STATUS_KILL_SCORE: f.p32 = &d.m_nScore; break;
    default: break;
  }
  return f;
}

int ReadCharaStatus(cCharaBase& chara, int kind, int varIndex, int coordMode, int anchor, const cCharaBase& other,
                    int& out) {
  if (kind == STATUS_X) return GetCoordX(out, &chara, coordMode, &other) ? STATUSREAD_VALUE : STATUSREAD_NONE;
  if (kind == STATUS_Y) return GetCoordY(out, &chara, coordMode, anchor, &other) ? STATUSREAD_VALUE : STATUSREAD_NONE;
  // An unlisted kind leaves out untouched; the caller has to supply the value.
  if (!FindStatusInfo(kind)) return STATUSREAD_UNLISTED;
  out = FindStatusField(chara, kind, varIndex).Get();
  return STATUSREAD_VALUE;
}

int ReadOperand(const StatusOperand& operand, cCharaBase& chara, int& out) {
  out = 0;
  switch (operand.nKind) {
    case OPERAND_CONST: out = operand.nConst; return 1;
    // Each evaluation draws anew, so testing the same condition twice can compare against
    // different numbers.
    case OPERAND_RANDOM: out = chara.m_lpStage->Random().Range(operand.nRandA, operand.nRandB); return 1;
    case OPERAND_STATUS: return ReadStatusOperand(operand, chara, out);
    case OPERAND_VAR:
      // An unknown bank keeps the 0 set above and still counts as a value.
      if (const int* var = FindVariable(*chara.m_lpStage, operand.nScope, operand.nVarIndex)) out = *var;
      return 1;
    default: return 1;
  }
}

int GetStatusValue(cCond& cond, cCharaBase& chara) {
  int c = 0;
  if (!ReadOperand(CondOperand(cond), chara, c)) return 0;
  // Kept before any percent conversion: for "50 percent of maximum HP" the condition holds 50, not
  // the resulting HP.
  cond.m_nConst = c;
  const bool percent = cond.m_cCondOption != 0;

  if (cond.m_cLeftSource == 1) {
    const int* var = FindVariable(*chara.m_lpStage, cond.m_cLeftScope, cond.m_sVarIndex);
    // A variable has no maximum to take a percentage of, so the percent option compares it with 0.
    // An unknown bank makes the condition false.
    return var && CompareByKind(*var, percent ? 0 : c, cond.m_cCompare);
  }
  if (cond.m_cLeftSource != 0) return 0;

  int v = 0;
  if (cond.m_cLeftSubject == SUBJ_SYSTEM) {
    const int read = ReadSysValue(*chara.m_lpStage, cond.m_cLeftStatus, v);
    // An unlisted system value makes the condition true, a missing one makes it false.
    if (read != STATUSREAD_VALUE) return read == STATUSREAD_UNLISTED;
    return CompareByKind(v, percent ? 0 : c, cond.m_cCompare);
  }
  cCharaBase* subject = FindStatusSubject(chara, cond.m_cLeftSubject);
  if (!subject) return 0;
  const StatusInfo* info = FindStatusInfo(cond.m_cLeftStatus);
  // As with system values, an unlisted status lets the condition hold.
  if (!info) return 1;
  if (!ReadCharaStatus(*subject, cond.m_cLeftStatus, cond.m_sVarIndex, cond.m_cLeftCoord, cond.m_cLeftOption, chara, v))
    return 0;
  // The percentage is of the left subject's maximum, not of the tested character's: a target with
  // maximum HP 200 and c = 50 is compared with 100.
  if (percent) c = CondPercent(*subject, cond.m_cLeftStatus, c, *info);
  return CompareInWidth(v, c, cond.m_cCompare, info->nBits);
}
