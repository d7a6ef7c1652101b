// Arrangements of the command that starts next.
#include "flow/FlowArrange.h"

// Will change the command's parameters as each pending arrangement aimed at its type says.
void ApplyFlowArranges(cCharaBase&, cFlowRun&, cCmdRun&) {}
