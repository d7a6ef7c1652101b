// Palette tables faded toward a colour and rotated in place.
#include <algorithm>
#include <cstring>

#include "gfx/device/Device.h"
#include "gfx/pictures/Palette.h"

void DDFadePalette(PALETTEENTRY* lpOut, int nFirst, int nLast, int nLevel, BYTE r, BYTE g, BYTE b,
                   const PALETTEENTRY* lpSrc) {
  if (!lpOut || !lpSrc) return;
  // Entries beyond either end of a table would be read and written outside it.
  nFirst = std::max(nFirst, 0);
  nLast = std::min(nLast, 255);
  // A level outside 0..256 would wrap the channels around.
  const int level = std::clamp(nLevel, 0, 256), rest = 256 - level;
  for (int i = nFirst; i <= nLast; ++i) {
    const PALETTEENTRY s = lpSrc[i];
    lpOut[i] = PALETTEENTRY{static_cast<BYTE>((s.peRed * level + r * rest) >> 8),
                            static_cast<BYTE>((s.peGreen * level + g * rest) >> 8),
                            static_cast<BYTE>((s.peBlue * level + b * rest) >> 8), PC_RESERVED};
  }
}

void DDCyclePalette(PALETTEENTRY* lpPal, int nFirst, int nLast, int nCount, int nDir, const PALETTEENTRY* lpSrc) {
  if (!lpPal || !lpSrc || (nBpp != 8 && nBpp != 16 && nBpp != 32)) return;
  std::memmove(lpPal, lpSrc, 256 * sizeof(PALETTEENTRY));
  // A range outside the table would move entries past its ends, and a count larger than the
  // range would move entries from outside it in: such a range stays as copied, and a count
  // turns the range by what is left after whole turns.
  if (nFirst < 0 || nLast > 255 || nFirst > nLast || nCount <= 0) return;
  const int n = nCount % (nLast - nFirst + 1);
  PALETTEENTRY* first = lpPal + nFirst;
  PALETTEENTRY* last = lpPal + nLast + 1;
  if (nDir == 0)
    std::rotate(first, last - n, last);
  else if (nDir == 1)
    std::rotate(first, first + n, last);
}
