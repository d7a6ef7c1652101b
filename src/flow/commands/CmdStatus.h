// The status commands: "ステータスの操作" changes a status, a system value or a variable by an operator; "ステータスの操作2" switches a character's state flags or an auto-scroll.
#pragma once

#include "flow/FlowContext.h"

class cCharaBase;
class cFlowCmd;

// Parameters of "ステータスの操作".
enum StatusParam : int {
  SOP_LEFT_SOURCE = 0,  // 0 a status, 1 a variable
  SOP_LEFT_SCOPE = 1,
  SOP_LEFT_VAR = 2,
  SOP_LEFT_SUBJECT = 3,
  SOP_LEFT_STATUS = 4,
  SOP_OP = 5,
  SOP_OPERAND = 6,
  SOP_CONST = 7,
  SOP_RAND_A = 8,
  SOP_RAND_B = 9,
  SOP_RIGHT_SCOPE = 10,
  SOP_RIGHT_VAR = 11,
  SOP_RIGHT_SUBJECT = 12,
  SOP_RIGHT_STATUS = 13,
  SOP_PERCENT = 14,
  SOP_HPSP_MODE = 15,
  SOP_GAUGE = 16,
  SOP_SKIP_INVINCIBLE = 17,
  SOP_LEFT_COORD = 18,
  SOP_RIGHT_COORD = 19,
  SOP_LEFT_ANCHOR = 20,
  SOP_RIGHT_ANCHOR = 21,
};

// The bodies on a command record, for the running character.
int StatusOperation(cCharaBase& chara, const cFlowCmd& cmd);
int StatusOperation2(cCharaBase& chara, const cFlowCmd& cmd);
// The handlers of the two command types.
void CmdStatusOperation(const cFlowContext& ctx);
void CmdStatusOperation2(const cFlowContext& ctx);

// "消滅" by a command: a computer-operated character vanishes, a player-operated one loses its HP;
// when it is not the running character the play step is asked to settle the death.
void KillByCommand(cCharaBase& chara, const cCharaBase& runner);
