// The movement commands: each runs once per logic step of its command and leaves the character's
// displacement (or move speed) for its update to carry out.
#pragma once

#include "flow/FlowContext.h"

// "直線移動": by direction, angle or toward a target point, with the velocity of its first step.
void CmdMoveStraight(const cFlowContext& ctx);
// "地上折り返し移動": walks on, turning at floor edges and at block characters that stop it.
void CmdMoveGroundTurn(const cFlowContext& ctx);
// "円移動": along a circle.
void CmdMoveCircle(const cFlowContext& ctx);
// "突撃移動": rushes at a target character in the direction taken at its first step.
void CmdMoveCharge(const cFlowContext& ctx);
// "誘導移動": follows a target character where it was a number of steps earlier.
void CmdMoveHoming(const cFlowContext& ctx);
// "画面外回避移動": drives the character back while it is at the far screen edge.
void CmdMoveAvoidOffscreen(const cFlowContext& ctx);
// "移動の無効化": every speed and knock-back of the character stops in this update.
void CmdStopMove(const cFlowContext& ctx);
