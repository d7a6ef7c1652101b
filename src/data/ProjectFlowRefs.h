// The project data behind the flow records' index checks: the database and the palettes.
#pragma once

#include "flow/FlowRefs.h"

// Answers from g_Database, g_CommonPalette and the stage palette as they stand at each question.
class cProjectFlowRefs : public cFlowRefSource {
 public:
  int DbCount(FlowDbList list) const override;
  std::vector<std::int16_t> SwordStepTimes(int index) const override;
  int PaletteCount(int palette, FlowPalList list) const override;
};

// Makes the flow records check against the project data. Start-up and the sample writer call it
// before the first data file is read: without it every database index and palette reference of
// a command counts as out of range.
void InstallProjectFlowRefs();
