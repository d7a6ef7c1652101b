// The palette source of the flow records and the switch that keeps excluded flows.
#include "flow/FlowRefs.h"

#include "data/SystemData.h"
#include "shell/Globals.h"

const cFlowPaletteSource* g_lpFlowPaletteSource = nullptr;

std::size_t FlowPaletteCount(int palette, FlowPalList list) {
  const int count = g_lpFlowPaletteSource ? g_lpFlowPaletteSource->PaletteCount(palette, list) : 0;
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

bool FlowKeepMarkedFlows() { return g_bTestPlay || g_SystemData.m_bKeepMarkedFlows; }
