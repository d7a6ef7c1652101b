// How the stage's marks (distance ranges, hit boxes) step through the four palette entries of
// their group: 8 frames an entry over a 32-frame cycle.
#pragma once

#include "data/system/SystemData.h"
#include "gfx/device/Device.h"

constexpr int kMarkCyclePeriod = 32;
constexpr int kMarkFramesPerEntry = 8;

// With 8 bits the palette itself may cycle the group's entries (m_bPaletteCycle is also the
// fixed-hit-colour option): the marks then keep their first.
inline bool MarkColourFixed() { return nBpp == 8 && g_SystemData.m_bPaletteCycle; }

// The palette entry of a mark at cycle counter 0..31.
inline int MarkColour(int first, int counter) {
  return first + (MarkColourFixed() ? 0 : counter / kMarkFramesPerEntry);
}
