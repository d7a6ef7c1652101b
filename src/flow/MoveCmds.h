// The movement commands: each runs once per logic step of its command and leaves the character's
// displacement (or move speed) for its update to carry out.
#pragma once

class cCharaBase;
class cCmdRun;

// "直線移動": by direction, angle or toward a target point, with the velocity of its first step.
int CmdMoveStraight(cCharaBase& chara, cCmdRun& run);
// "地上折り返し移動": walks on, turning at floor edges and at block characters that stop it.
int CmdMoveGroundTurn(cCharaBase& chara, cCmdRun& run);
// "円移動": along a circle.
int CmdMoveCircle(cCharaBase& chara, cCmdRun& run);
// "突撃移動": rushes at a target character in the direction taken at its first step.
int CmdMoveCharge(cCharaBase& chara, cCmdRun& run);
// "誘導移動": follows a target character where it was a number of steps earlier.
int CmdMoveHoming(cCharaBase& chara, cCmdRun& run);
// "画面外回避移動": drives the character back while it is at the far screen edge.
int CmdMoveAvoidOffscreen(cCharaBase& chara, cCmdRun& run);
// "移動の無効化": every speed and knock-back of the character stops in this update.
int CmdStopMove(cCharaBase& chara, cCmdRun& run);
