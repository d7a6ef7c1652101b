// Arrangements: changes that a flow's "アレンジ" commands queue for the command that starts next.
#pragma once

class cCharaBase;
class cCmdRun;
class cFlowRun;

// Applies the flow's pending arrangements to the command of the run; the caller empties the
// list afterwards. Arrangements come later: until then no command is changed.
void ApplyFlowArranges(cCharaBase& chara, cFlowRun& flow, cCmdRun& run);
