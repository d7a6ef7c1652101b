// "画面エフェクトの実行" and "画面の色を変更": the commands that start a screen effect and change the screen colour.
#pragma once

#include "flow/FlowContext.h"

// Starts the screen effect of parameter 0 (0 = none) with run mode parameter 1 and loop
// parameter 2, in place of the one running.
void CmdPlayScreenEffect(const cFlowContext& ctx);
// Hands the command's eight parameters to the stage's screen colour.
void CmdChangeScreenColor(const cFlowContext& ctx);
