// The colour blend table and palette variants of 8-bit DirectDraw.
#include "scene/HbtPalette.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "gfx/device/Device.h"
#include "gfx/pictures/BlendTable.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "gfx/pictures/Palette.h"
#include "platform/SjisLiteral.h"
#include "shell/Report.h"

namespace {
// Builds an 8-bit palette variant in BasePal from files, then copies it to ScreenPal and the
// display palette if there is one. The blend table is loaded first, so it has already been
// replaced when the palette file then fails.
constexpr const auto& kReadFailed = "%s の読み込みに失敗！"_sj;
constexpr const auto& kPaletteFailed = "DDLoadPaletteFromFile失敗"_sj;
constexpr int kVariantCount = 24;
constexpr int kGroupFirst = 16, kGroupLast = 207, kGroupSize = 16;
}  // namespace

bool LoadHbtPalette(int n) {
  if (lpDTCon || !lpDDCon || nBpp != 8) return true;
  // Only variants 0 to 23 exist: from 27 the copied group would lie beyond the 256 entries, and
  // below 0 the turn has no meaning.
  if (n < 0 || n >= kVariantCount) {
    ReportPrintf("hbt palette %d does not exist", n);
    return false;
  }
  char number[16];
  std::snprintf(number, sizeof number, "%02d", n);
  std::string path = std::string("bmp\\hbt\\hbt") + number + ".dat";
  if (!DDLoadBlendTable(BlendTable, path.c_str())) {
    ReportError(kReadFailed, path.c_str());
    return false;
  }
  // Starting from the file's colours each time keeps an earlier variant's turn or copy from
  // carrying into this one.
  if (!DDLoadPaletteFromFile(BasePal, g_SurfaceInfoTable[SURFACE_PALETTE].szFile)) {
    ReportPrintf("%s", kPaletteFailed);
    return false;
  }
  if (n < 12) {
    DDCyclePalette(BasePal, kGroupFirst, kGroupLast, kGroupSize * n, 1, BasePal);
  } else {
    // n = 12 takes entries 16 to 31, n = 23 takes 192 to 207.
    const PALETTEENTRY* group = BasePal + kGroupSize * (n - 11);
    // The loop below also writes the source group itself; the local copy keeps std::copy from
    // being given overlapping ranges.
    PALETTEENTRY copy[kGroupSize];
    std::copy(group, group + kGroupSize, copy);
    for (int first = kGroupFirst; first <= kGroupLast; first += kGroupSize)
      std::copy(copy, copy + kGroupSize, BasePal + first);
  }
  std::copy(BasePal, BasePal + 256, ScreenPal);
  if (lpDDPalette) lpDDPalette->SetEntries(0, 255, ScreenPal);
  return true;
}
