// Palette references: the kind byte and index that name an entry of the common or the stage palette.
#pragma once

#include <cstddef>
#include <cstdint>

// Which palette a reference addresses; other stored values refer to nothing.
enum PaletteKind : std::int8_t {
  PALKIND_NONE = 0,
  PALKIND_COMMON = 1,  // g_CommonPalette
  PALKIND_STAGE = 2,   // the palette of the stage being played
};

// The picture sheet of a palette entry's graphic.
enum GraphicKind : std::int8_t {
  GRAPH_BLOCK = 0,
  GRAPH_CHARA = 1,
  GRAPH_ITEM = 2,
  GRAPH_SHOT = 3,
  GRAPH_OWNBMP = 4,  // the character-exchange picture list of the database
};

// A stored index names an element when it is below the count compared as unsigned, so a
// negative index names nothing.
inline bool PaletteIndexInRange(long long index, std::size_t count) {
  return index >= 0 && static_cast<unsigned long long>(index) < count;
}

// Shot-sheet cells were renumbered from one in data version 219; the sheet has 120 cells.
inline void UpgradeShotGraphic(std::int8_t graphicKind, std::int16_t& graphic) {
  if (graphicKind != GRAPH_SHOT) return;
  const int next = graphic + 1;
  graphic = static_cast<std::int16_t>(next > 119 ? 119 : next);
}
