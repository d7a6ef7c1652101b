// What flow records check their references against: database lists, palettes, the keep switch.
#pragma once

#include <cstddef>

// Palette lists whose counts bound the palette references a command holds.
enum class FlowPalList { Block, Chara, Item };
// Palette numbers as the summon settings and the get-item parameters store them.
inline constexpr int FLOW_PALETTE_COMMON = 0;
inline constexpr int FLOW_PALETTE_STAGE = 1;

// Length of that list in g_CommonPalette or in the stage palette; 0 for any other palette.
std::size_t FlowPaletteCount(int palette, FlowPalList list);
// Flows marked excluded stay after loading in a test play or when the system data says so.
bool FlowKeepMarkedFlows();

// An index is in range when it is below the count, compared unsigned so that a negative
// index counts as too large.
inline bool FlowIndexInRange(long long index, std::size_t count) {
  return index >= 0 && static_cast<unsigned long long>(index) < count;
}
