// The flow engine's entry points on the run-time records; the flow engine fills them in.
#include "stage/FlowRun.h"

// Will reset the command's counters and apply the pending arrangements.
void cCmdRun::Reset() {}

// Will run the command's handler once on the current character and count down its remaining steps.
int cCmdRun::Run() { return 0; }

// Will derive the speed from time and distance, or the time from speed and distance.
void cCmdRun::CalcMoveSpeedOrTime(const cFlowCmd&, int) {}

// Will mark the flow running, take its group and run a before-stage flow at once.
void cFlowRun::Start() {}

// Will step the flow's commands in order.
int cFlowRun::Step() { return 0; }

// Will stop the flow, drop its arrangements and release its group.
void cFlowRun::End(cCharaBase&) {}

// Will stop the flow for good and release its group.
void cFlowRun::StopForever(cCharaBase&) {}
