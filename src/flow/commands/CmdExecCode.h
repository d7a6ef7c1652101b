// "コードの実行": runs the statement of the command's text for the running character.
#pragma once

#include "flow/FlowContext.h"

// The statement's result is not used: a failed statement has already said why in its box.
void CmdExecCode(const cFlowContext& ctx);
