// Starting, stepping and ending a character's flow runs and running their commands.
#pragma once

#include "stage/objects/chara/FlowRun.h"

class cCharaBase;
class cFlowCmd;
class cFlowInterpreter;
class cStageData;

// Prepares the command to start: the full duration, the handler's work values cleared and the
// flow's pending arrangements applied (except to an arrangement command itself).
void ResetCmdRun(cCmdRun& run, cCharaBase& chara, cFlowRun& flow);
// One logic step of the command for the character in its flow; 1 when it has finished.
int RunCmd(cCmdRun& run, const cFlowInterpreter& flows, cCharaBase& chara, cFlowRun* flow);
// Derives a movement command's speed from its duration and distance, or its duration from its
// speed and distance, as the command's movement part asks.
void CalcMoveSpeedOrTime(cCmdRun& run, const cStageData& stage, const cFlowCmd& cmd, int clone);

// Starts the flow for its owner; a flow of the before-stage trigger runs its stage commands at
// once and ends.
void StartFlowRun(cFlowRun& run, const cFlowInterpreter& flows, cCharaBase& owner);
// One logic step of a running flow of owner; 1 when it has finished.
int StepFlowRun(cFlowRun& run, const cFlowInterpreter& flows, cCharaBase& owner);
// Ends the flow and releases its group on the owner; nothing when it is not running.
void EndFlowRun(cFlowRun& run, cCharaBase& owner);
// Stops the flow for good; a running one releases its group on the owner.
void StopFlowRunForever(cFlowRun& run, cCharaBase& owner);
