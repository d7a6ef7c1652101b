// The command table as far as its handlers exist.
#include "flow/CmdTable.h"

#include "flow/CmdJump.h"
#include "flow/CmdShot.h"
#include "flow/CmdStatus.h"
#include "flow/MoveCmds.h"
#include "stage/CmdHandlers.h"

void InstallCmdHandlers() {
  g_CmdHandlers[CMD_MOVE_STRAIGHT] = CmdMoveStraight;
  g_CmdHandlers[CMD_MOVE_GROUND_TURN] = CmdMoveGroundTurn;
  g_CmdHandlers[CMD_MOVE_CIRCLE] = CmdMoveCircle;
  g_CmdHandlers[CMD_MOVE_CHARGE] = CmdMoveCharge;
  g_CmdHandlers[CMD_MOVE_HOMING] = CmdMoveHoming;
  g_CmdHandlers[CMD_MOVE_AVOID_OFFSCREEN] = CmdMoveAvoidOffscreen;
  g_CmdHandlers[CMD_STOP_MOVE] = CmdStopMove;
  g_CmdHandlers[CMD_TURN] = CmdTurn;
  g_CmdHandlers[CMD_JUMP] = CmdJump;
  g_CmdHandlers[CMD_SHOT] = CmdShot;
  g_CmdHandlers[CMD_SWORD] = CmdSword;
  g_CmdHandlers[CMD_SUMMON_BLOCK] = CmdSummonBlock;
  g_CmdHandlers[CMD_SUMMON_CHARA] = CmdSummonChara;
  g_CmdHandlers[CMD_SUMMON_ITEM] = CmdSummonItem;
  g_CmdHandlers[CMD_STATUS_OPERATION] = CmdStatusOperation;
  g_CmdHandlers[CMD_STATUS_OPERATION2] = CmdStatusOperation2;
}
