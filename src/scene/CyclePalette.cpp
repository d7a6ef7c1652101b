// The flash colours and the 8-bit palette animation.
#include "scene/CyclePalette.h"

#include "data/system/SystemData.h"
#include "gfx/DDTypes.h"
#include "gfx/device/Device.h"
#include "gfx/pictures/Palette.h"

namespace {

// Cycles colours by one of two paths: under Direct3D nine levels move between dark and bright and
// fill g_FlashColorTable, while at 8 bits groups of ScreenPal turn and go to the display palette.
// Levels, directions, colour phase and call count carry over between calls until ResetCyclePalette
// zeroes them.
constexpr int kLevelCount = 9;
int g_nLevel[kLevelCount];
int g_bLevelFalling[kLevelCount];
int g_nColourPhase;  // the colour of entry 9: red, green, blue, yellow
int g_nPaletteCalls;

constexpr int kCycleFirst = 208, kCycleGroups = 8, kCycleGroupSize = 4, kCycleCallsPerStep = 6;

DWORD Argb(int r, int g, int b) {
  return 0xFF000000u | static_cast<DWORD>(r) << 16 | static_cast<DWORD>(g) << 8 | static_cast<DWORD>(b);
}

DWORD FlashColour(int entry, int v) {
  switch (entry) {
    case 1:
    case 2: return Argb(v, v, v);
    case 3: return Argb(v, 0, 0);
    case 4: return Argb(0, v, 0);
    case 5: return Argb(0, 0, v);
    case 6: return Argb(v, v, 0);
    case 7: return Argb(v, 0, v / 4);
    case 8: return Argb(v / 4, 0, v);
    default: {
      constexpr int kPhase[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
      const int* p = kPhase[g_nColourPhase];
      return Argb(v * p[0], v * p[1], v * p[2]);
    }
  }
}

void CycleFlashColours() {
  const int step = g_SystemData.m_nColourCycleStep;
  for (int i = 0; i < kLevelCount; ++i) {
    const int entry = i + 1;
    g_FlashColorTable[entry] = {FlashColour(entry, g_nLevel[i]),
                                static_cast<DWORD>(entry == 2 ? D3DTOP_SUBTRACT : D3DTOP_ADD)};
    // PingPongStep stands first in the condition so that every level moves, not just entry 9's.
    // The phase advances as that level turns at its low end, where a change of hue shows least.
    if (PingPongStep(g_nLevel[i], g_bLevelFalling[i], step, 0, 255) && entry == 9)
      g_nColourPhase = (g_nColourPhase + 1) % 4;
  }
}

void CycleScreenPalette() {
  if (++g_nPaletteCalls < kCycleCallsPerStep) return;
  g_nPaletteCalls = 0;
  for (int g = 0; g < kCycleGroups; ++g) {
    const int first = kCycleFirst + g * kCycleGroupSize;
    // ScreenPal is both source and destination, so the turns add up from step to step.
    DDCyclePalette(ScreenPal, first, first + kCycleGroupSize - 1, 1, 1, ScreenPal);
  }
  if (lpDDPalette) lpDDPalette->SetEntries(kCycleFirst, kCycleGroups * kCycleGroupSize, ScreenPal + kCycleFirst);
}

}  // namespace

// With step 10 between 0 and 255, a level rises to 250, stays there for the call that turns it,
// falls to 10 and stays again for the call that returns true.
bool PingPongStep(int& nValue, int& bFalling, int nStep, int nLow, int nHigh) {
  if (!bFalling) {
    if (nValue + nStep >= nHigh)
      bFalling = 1;
    else
      nValue += nStep;
    return false;
  }
  if (nValue - nStep <= nLow) {
    bFalling = 0;
    return true;
  }
  nValue -= nStep;
  return false;
}

void CyclePalette() {
  if (lpDTCon)
    CycleFlashColours();
  else if (lpDDCon && nBpp == 8 && g_SystemData.m_bPaletteCycle)
    CycleScreenPalette();
}

void ResetCyclePalette() {
  for (int i = 0; i < kLevelCount; ++i) g_nLevel[i] = g_bLevelFalling[i] = 0;
  g_nColourPhase = 0;
  g_nPaletteCalls = 0;
}
