// What flow records check their references against: database lists, palettes, the keep switch.
#pragma once

#include <cstddef>

#include "data/records/PaletteRef.h"  // PaletteIndexInRange bounds the database and palette indexes

// Palette lists whose counts bound the palette references a command holds.
enum class FlowPalList { Block, Chara, Item };
// Palette numbers as the summon settings and the get-item parameters store them.
inline constexpr int FLOW_PALETTE_COMMON = 0;
inline constexpr int FLOW_PALETTE_STAGE = 1;

// Length of that list in g_CommonPalette or in the stage palette; 0 for any other palette.
std::size_t FlowPaletteCount(int palette, FlowPalList list);
// Flows marked excluded stay after loading in a test play or when the system data says so.
bool FlowKeepMarkedFlows();
