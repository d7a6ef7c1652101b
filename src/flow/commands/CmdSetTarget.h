// "ターゲットの設定": a character found by one of eleven rules put into one of the runner's target slots.
#pragma once

#include "flow/FlowContext.h"

class cCharaBase;
class cFlowCmd;

// What the command finds.
enum TargetKind : int {
  TARGETKIND_HERO = 0,
  TARGETKIND_SELF = 1,
  TARGETKIND_NEAREST = 2,
  TARGETKIND_BY_FILTER = 3,
  TARGETKIND_PARENT = 4,
  TARGETKIND_LAST_CHILD = 5,
  TARGETKIND_CHILD_BY_FILTER = 6,
  TARGETKIND_OWN_TARGET1 = 7,
  TARGETKIND_OWN_TARGET4 = 10,
};

// Parameters of the command.
enum SetTargetParam : int {
  STP_SLOT = 0,
  STP_KIND = 1,
  STP_GROUP = 2,
  STP_ANY_GROUP = 3,
  STP_RANGE = 4,
  STP_EXCLUDE_SELF = 5,
  STP_EXCLUDE_INVINCIBLE1 = 6,
  STP_EXCLUDE_INVINCIBLE2 = 7,
  STP_EXCLUDE_BLOCK_CHARA = 8,
  STP_TEST_ID = 9,
  STP_ID = 10,
  STP_TEST_VAR = 11,
  STP_VAR = 12,
  STP_VAR_VALUE = 13,
  STP_VAR_COMPARE = 14,
  STP_NOT_FOUND = 15,
};

// When nothing is found: the slot empties, or keeps its target.
enum TargetNotFound : int { TARGETMISS_EMPTY = 0, TARGETMISS_KEEP = 1 };

// The character the command's rule finds for chara; null when none.
cCharaBase* FindTargetCandidate(cCharaBase& chara, const cFlowCmd& cmd);
void CmdSetTarget(cCharaBase& chara, const cFlowCmd& cmd);
// The handler of the command type.
void CmdSetTarget(const cFlowContext& ctx);
