// The palette counts that flow records check their commands' palette references against.
#pragma once

#include "flow/FlowRefs.h"

// Counts of g_CommonPalette and of the stage palette as they stand at each question.
class cPaletteFlowSource : public cFlowPaletteSource {
 public:
  int PaletteCount(int palette, FlowPalList list) const override;
};

// Makes the flow records check against the palettes. Start-up and the sample writer call it
// before the first data file is read: without it every palette reference of a command counts
// as out of range.
void InstallPaletteFlowSource();
