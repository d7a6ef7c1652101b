// The flow records' view of the palettes.
#include "data/PaletteFlowSource.h"

#include "data/PaletteData.h"

// Gives flow records the current size of a palette's block, character or item list, read from the
// live palette on every call. InstallPaletteFlowSource has to run first, since it sets the pointer
// they ask through.
int cPaletteFlowSource::PaletteCount(int palette, FlowPalList list) const {
  // The commands number the palettes from 0: common, stage.
  const cPaletteData* pal = palette == FLOW_PALETTE_COMMON ? &g_CommonPalette
                            : palette == FLOW_PALETTE_STAGE ? PaletteOfKind(PALKIND_STAGE)
                                                            : nullptr;
  // Any other palette number counts as empty.
  if (!pal) return 0;
  switch (list) {
    case FlowPalList::Block: return static_cast<int>(pal->m_vecBlock.size());
    case FlowPalList::Chara: return static_cast<int>(pal->m_vecChara.size());
    case FlowPalList::Item: return static_cast<int>(pal->m_vecItem.size());
  }
  return 0;
}

void InstallPaletteFlowSource() {
  // Static, because the global pointer keeps this address after the function returns.
  static const cPaletteFlowSource source;
  g_lpFlowPaletteSource = &source;
}
