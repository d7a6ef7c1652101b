// The player's command table as far as its handlers exist.
#include "flow/CmdTable.h"

#include "flow/CmdHandlers.h"
#include "flow/commands/CmdCharaLook.h"
#include "flow/commands/CmdExecCode.h"
#include "flow/commands/CmdFlowControl.h"
#include "flow/commands/CmdGetItem.h"
#include "flow/commands/CmdJump.h"
#include "flow/commands/CmdMessage.h"
#include "flow/commands/CmdPlayEffect.h"
#include "flow/commands/CmdScreen.h"
#include "flow/commands/CmdSetTarget.h"
#include "flow/commands/CmdShot.h"
#include "flow/commands/CmdShowPicture.h"
#include "flow/commands/CmdStageClear.h"
#include "flow/commands/CmdStageMedia.h"
#include "flow/commands/CmdStatus.h"
#include "flow/commands/CmdVanish.h"
#include "flow/commands/CmdWarp.h"
#include "flow/movement/MoveCmds.h"
#include "flow/runs/FlowArrange.h"

namespace {

// Builds the table by value from a default one and overwrites the slots of the types listed here.
// A type left out keeps CmdNone, so Exec still finds a callable handler in its slot.
constexpr cCmdTable MakePlayerCmdTable() {
  cCmdTable table;
  // This must be a reference: with a copy, the assignments below would be lost and the returned
  // table would do nothing for every type.
  auto& h = table.m_Handlers;
  // The CmdType value picks the slot, so the order of these lines is free; if a type were listed
  // twice, the later line would win.
  h[CMD_MOVE_STRAIGHT] = CmdMoveStraight;
  h[CMD_MOVE_GROUND_TURN] = CmdMoveGroundTurn;
  h[CMD_MOVE_CIRCLE] = CmdMoveCircle;
  h[CMD_MOVE_CHARGE] = CmdMoveCharge;
  h[CMD_MOVE_HOMING] = CmdMoveHoming;
  h[CMD_MOVE_AVOID_OFFSCREEN] = CmdMoveAvoidOffscreen;
  h[CMD_STOP_MOVE] = CmdStopMove;
  h[CMD_TURN] = CmdTurn;
  h[CMD_JUMP] = CmdJump;
  h[CMD_SHOT] = CmdShot;
  h[CMD_SWORD] = CmdSword;
  h[CMD_SUMMON_BLOCK] = CmdSummonBlock;
  h[CMD_SUMMON_CHARA] = CmdSummonChara;
  h[CMD_SUMMON_ITEM] = CmdSummonItem;
  h[CMD_STATUS_OPERATION] = CmdStatusOperation;
  h[CMD_STATUS_OPERATION2] = CmdStatusOperation2;
  h[CMD_FLOW_CONTROL] = CmdFlowControl;
  h[CMD_STAGE_CLEAR] = CmdStageClear;
  h[CMD_GAME_WAIT] = CmdGameWait;
  h[CMD_MESSAGE] = CmdMessage;
  h[CMD_WARP] = CmdWarp;
  h[CMD_SET_TARGET] = CmdSetTarget;
  h[CMD_VANISH] = CmdVanish;
  h[CMD_GET_ITEM] = CmdGetItem;
  h[CMD_PLAY_SCREEN_EFFECT] = CmdPlayScreenEffect;
  h[CMD_CHANGE_SCREEN_COLOR] = CmdChangeScreenColor;
  h[CMD_SHOW_PICTURE] = CmdShowPicture;
  h[CMD_CHANGE_BACKGROUND] = CmdChangeBackground;
  h[CMD_PLAY_SOUND] = CmdPlaySound;
  h[CMD_PLAY_BGM] = CmdPlayBgm;
  h[CMD_CHANGE_GRAPHIC] = CmdChangeGraphic;
  h[CMD_CHANGE_BASE_ANIMESET] = CmdChangeBaseAnimeSet;
  h[CMD_PLAY_ANIME] = CmdPlayAnime;
  h[CMD_PLAY_EFFECT] = CmdPlayEffect;
  h[CMD_PLAY_CHARA_EFFECT] = CmdPlayCharaEffect;
  h[CMD_EXEC_CODE] = CmdExecCode;
  h[CMD_ARRANGE] = CmdArrange;
  return table;
}

// Being constexpr, the table is complete before any run-time initialisation, so a static object
// elsewhere can already use it while it is being constructed.
constexpr cCmdTable kPlayerCmdTable = MakePlayerCmdTable();

}  // namespace

// The interpreter keeps only a reference to what it gets here, which holds because the table lives
// as long as the program.
const cCmdTable& PlayerCmdTable() { return kPlayerCmdTable; }
