// "ピクチャーの表示": a picture of Picture.dat shown, replaced under its ID, or taken away.
#pragma once

#include "flow/FlowContext.h"

// Picture 0 takes away every picture (without an ID) or the one of its ID. Another picture under
// an ID that is shown replaces it in its place, keeping the loaded file when the file is the
// same; otherwise it is added at the end. A halting picture is shown over the frozen stage until
// its time or the button ends it, then goes.
void CmdShowPicture(const cFlowContext& ctx);
