// Value lists stored in flows, conditions and command parameters, with their kit labels.
#pragma once

#include "data/LabelTable.h"

// Byte of a flow record: what starts the flow.
enum FlowTrigger : int {
  TRIGGER_ALWAYS = 0,
  TRIGGER_DAMAGED_POWER = 1,
  TRIGGER_DAMAGED = 2,
  TRIGGER_IMPACTED_POWER = 3,
  TRIGGER_IMPACTED = 4,
  TRIGGER_DEAD = 5,
  TRIGGER_HIT_CHARA = 6,
  TRIGGER_HIT_BLOCKCHARA = 7,
  TRIGGER_ON_BLOCKCHARA = 8,
  TRIGGER_HIT_SHOT = 9,
  TRIGGER_HIT_ITEM = 10,
  TRIGGER_HIT_BLOCK = 11,
  TRIGGER_BLOCK_SIDE = 12,
  TRIGGER_BLOCK_LEFT = 13,
  TRIGGER_BLOCK_RIGHT = 14,
  TRIGGER_BLOCK_VERT = 15,
  TRIGGER_BLOCK_ABOVE = 16,
  TRIGGER_BLOCK_BELOW = 17,
  TRIGGER_RIDDEN_BY_HERO = 18,
  TRIGGER_RIDDEN_BY_CHARA = 19,
  TRIGGER_ATK_DAMAGE_POWER = 20,
  TRIGGER_ATK_DAMAGE = 21,
  TRIGGER_ATK_IMPACT_POWER = 22,
  TRIGGER_ATK_IMPACT = 23,
  TRIGGER_ATK_HIT = 24,
  TRIGGER_STAGE_START = 25,
  TRIGGER_NONE = 26,
};
inline constexpr int FLOW_TRIGGER_COUNT = 27;

// Byte of a condition record.
enum CondKind : int {
  COND_NONE = 0,
  COND_COMMON_VAR = 1,
  COND_STAGE_VAR = 2,
  COND_CHARA_VAR = 3,
  COND_STATUS = 4,
  COND_STATUS2 = 5,
  COND_STATUS3 = 6,
  COND_DISTANCE = 7,
};

enum CondJoin : int { CONDJOIN_ALL = 0, CONDJOIN_ANY = 1 };

enum CompareKind : int {
  CMP_EQ = 0,
  CMP_NE = 1,
  CMP_GE = 2,
  CMP_LE = 3,
  CMP_GT = 4,
  CMP_LT = 5,
  CMP_MULTIPLE = 6,
  CMP_NOT_MULTIPLE = 7,
};

enum CalcOp : int {
  CALCOP_SET = 0,
  CALCOP_ADD = 1,
  CALCOP_SUB = 2,
  CALCOP_MUL = 3,
  CALCOP_DIV = 4,
  CALCOP_MOD = 5,
  CALCOP_PERCENT = 6,
};

// Parameter 0 of CMD_FLOW_CONTROL.
enum FlowOp : int {
  FLOWOP_START = 0,
  FLOWOP_END = 1,
  FLOWOP_PAUSE = 2,
  FLOWOP_RESUME = 3,
  FLOWOP_DELETE = 4,
  FLOWOP_STOP_FOREVER = 5,
};

// Parameters of CMD_MESSAGE.
enum MessageParam : int {
  MSGP_POS_MODE = 0,
  MSGP_X = 1,
  MSGP_Y = 2,
  MSGP_OFF_X = 3,
  MSGP_OFF_Y = 4,
  MSGP_KEEP_ON_SCREEN = 5,
  MSGP_DISP_MODE = 6,
  MSGP_TIME = 7,
  MSGP_HALT = 8,
  MSGP_EXPAND = 9,
  MSGP_FIXED = 10,
  MSGP_REFRESH = 11,
  MSGP_HAS_ID = 12,
  MSGP_ID = 13,
  MSGP_WINDOW = 14,
  MSGP_REMOVE = 15,
  MSGP_REFRESH_FRAMES = 16,
  MSGP_ONE_FRAME = 17,
  MSGP_UNIT = 18,
};

// Parameter 1 of CMD_FLOW_CONTROL.
enum FlowSel : int { FLOWSEL_THIS = 0, FLOWSEL_OTHERS = 1, FLOWSEL_ID = 2 };

enum MoveDir : int {
  DIR_FRONT = 0,
  DIR_BACK = 1,
  DIR_LEFT = 2,
  DIR_RIGHT = 3,
  DIR_FRONT_Y = 4,
  DIR_BACK_Y = 5,
  DIR_UP = 6,
  DIR_DOWN = 7,
  DIR_UP_LEFT = 8,
  DIR_DOWN_LEFT = 9,
  DIR_UP_RIGHT = 10,
  DIR_DOWN_RIGHT = 11,
  DIR_INPUT = 12,
};

enum StatusSubject : int {
  SUBJ_SELF = 0,
  SUBJ_TARGET1 = 1,
  SUBJ_TARGET2 = 2,
  SUBJ_TARGET3 = 3,
  SUBJ_TARGET4 = 4,
  SUBJ_SYSTEM = 5,
};

// The right-hand operand of a status condition (m_cOperandKind of cCond) and of the
// status operations. The condition upgrades of old files treat kind 2 as a status
// operand (they renumber its subject and status), so 2 is the status and 3 the variable.
enum OperandKind : int {
  OPERAND_CONST = 0,
  OPERAND_RANDOM = 1,
  OPERAND_STATUS = 2,
  OPERAND_VAR = 3,
};

enum VarScope : int { VARSCOPE_COMMON = 0, VARSCOPE_STAGE = 1, VARSCOPE_CHARA = 2 };

enum CoordMode : int { COORD_REL = 0, COORD_ABS = 1, COORD_SCREEN = 2 };

enum StatusKind : int {
  STATUS_CHARA_VAR = 0,
  STATUS_HP = 1,
  STATUS_SP = 2,
  STATUS_MAX_HP = 3,
  STATUS_MAX_SP = 4,
  STATUS_CHARA_ID = 5,
  STATUS_X = 6,
  STATUS_Y = 7,
  STATUS_Z = 8,
  STATUS_MARK = 9,
  STATUS_SIGHT = 10,
  STATUS_BODY_POWER = 11,
  STATUS_BODY_IMPACT = 12,
  STATUS_DEFENSE = 13,
  STATUS_IMPACT_RESIST = 14,
  STATUS_STOP = 15,
  STATUS_KILL_SCORE = 16,
};

// The values of subject SUBJ_SYSTEM.
enum SysValueKind : int {
  SYSVAL_TIME = 0,
  SYSVAL_SCROLL_X = 1,
  SYSVAL_SCROLL_Y = 2,
  SYSVAL_SCORE = 3,
  SYSVAL_LIVES = 4,
};

// How the key states of a cKeyCond combine.
enum KeyJoin : int { KEYJOIN_ALL = 0, KEYJOIN_ANY = 1, KEYJOIN_ONE = 2 };

// Shift-JIS labels of the lists above, indexed by value; the player never shows them.
extern const char* const FlowTriggerNameTable[27];
extern const char* const CondKindNameTable[8];
extern const char* const CondJoinNameTable[2];
// The comparison and operator names are the condition labels' own (ending with an empty label).
inline const LabelTable CompareKindNameTable = g_szCompareLabel;
inline const LabelTable CalcOpNameTable = g_szCalcLabel;
extern const char* const FlowOpNameTable[6];
extern const char* const FlowSelNameTable[3];
extern const char* const MoveDirNameTable[13];
extern const char* const StatusSubjectNameTable[6];
// The second subject list, with the hero in place of the character itself.
extern const char* const HeroSubjectNameTable[6];
extern const char* const OperandKindNameTable[4];
extern const char* const VarScopeNameTable[3];
extern const char* const CoordModeNameTable[3];
extern const char* const StatusKindNameTable[17];
extern const char* const SysValueKindNameTable[5];
// The switchable character states and the key states of a key condition.
extern const char* const StatusFlagNameTable[7];
extern const char* const KeyStateNameTable[3];
extern const char* const KeyJoinNameTable[3];
