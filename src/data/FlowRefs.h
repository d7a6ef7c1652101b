// What flow records check their references against: database lists, palettes, the keep switch.
#pragma once

#include <cstddef>

// Palette lists whose counts bound the palette references a command holds.
enum class FlowPalList { Block, Chara, Item };
// Palette numbers as the summon settings and the get-item parameters store them.
inline constexpr int FLOW_PALETTE_COMMON = 0;
inline constexpr int FLOW_PALETTE_STAGE = 1;

// Implemented over g_CommonPalette and the stage palette of g_StageData. The palettes hold
// flows themselves, so the flow records reach them only through this interface.
class cFlowPaletteSource {
 public:
  virtual ~cFlowPaletteSource() = default;
  virtual int PaletteCount(int palette, FlowPalList list) const = 0;
};

// The installed source; null reads as empty palettes.
extern const cFlowPaletteSource* g_lpFlowPaletteSource;

std::size_t FlowPaletteCount(int palette, FlowPalList list);
// Flows marked excluded stay after loading in a test play or when the system data says so.
bool FlowKeepMarkedFlows();

// An index is in range when it is below the count, compared unsigned so that a negative
// index counts as too large.
inline bool FlowIndexInRange(long long index, std::size_t count) {
  return index >= 0 && static_cast<unsigned long long>(index) < count;
}
