// Forwarding to the installed project-data source, with the empty project as fallback.
#include "flow/FlowRefs.h"

#include "data/SystemData.h"
#include "shell/Globals.h"

// Not owned here: whoever installs a source keeps it alive while it is set.
const cFlowRefSource* g_lpFlowRefSource = nullptr;

int FlowDbCount(FlowDbList list) { return g_lpFlowRefSource ? g_lpFlowRefSource->DbCount(list) : 0; }

// The index is passed on unchecked, so the caller first compares it with the SwordType count.
std::vector<std::int16_t> FlowSwordStepTimes(int index) {
  return g_lpFlowRefSource ? g_lpFlowRefSource->SwordStepTimes(index) : std::vector<std::int16_t>{};
}

int FlowPaletteCount(int palette, FlowPalList list) {
  return g_lpFlowRefSource ? g_lpFlowRefSource->PaletteCount(palette, list) : 0;
}

bool FlowKeepMarkedFlows() { return g_bTestPlay || g_SystemData.m_bKeepMarkedFlows; }
