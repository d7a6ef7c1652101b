// The palette counts that flow records check against, and the switch that keeps excluded flows.
#include "data/flows/FlowRefs.h"

#include "data/records/PaletteData.h"
#include "data/system/SystemData.h"
#include "shell/Globals.h"

std::size_t FlowPaletteCount(int palette, FlowPalList list) {
  // The commands number the palettes from 0: common, stage.
  const cPaletteData* pal = palette == FLOW_PALETTE_COMMON  ? &g_CommonPalette
                            : palette == FLOW_PALETTE_STAGE ? PaletteOfKind(PALKIND_STAGE)
                                                            : nullptr;
  if (!pal) return 0;
  switch (list) {
    case FlowPalList::Block: return pal->m_vecBlock.size();
    case FlowPalList::Chara: return pal->m_vecChara.size();
    case FlowPalList::Item: return pal->m_vecItem.size();
  }
  return 0;
}

bool FlowKeepMarkedFlows() { return g_bTestPlay || g_SystemData.m_bKeepMarkedFlows; }
