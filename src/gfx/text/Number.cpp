// Decimal numbers drawn cell by cell from a digit strip.
#include "gfx/Coord.h"
#include "gfx/device/Blit.h"
#include "gfx/text/Frame.h"

void DDDrawNumber(DDSURFACEDATA* lpDstSD, int x, int y, int nCellWidth, int nCellHeight, DDSURFACEDATA* lpDigitSD,
                  int sx, int sy, int nFlags, int nValue, int nMinDigits, int bCentre) {
  // The strip holds no minus sign and a negative value's remainders would index cells left of
  // digit 0: the magnitude is drawn.
  long long value = nValue < 0 ? -static_cast<long long>(nValue) : nValue;
  int n = 1;
  for (long long p = 10; n < 10 && value / p != 0; p *= 10) ++n;
  int digits[10];
  for (int k = n - 1; k >= 0; --k, value /= 10) digits[k] = static_cast<int>(value % 10);
  long long offset = 0;
  if (n < nMinDigits) {
    offset = static_cast<long long>(nMinDigits - n) * nCellWidth;
    if (bCentre) offset /= 2;
  }
  for (int k = 0; k < n; ++k)
    DDBlt(lpDstSD, CoordSum(x, offset, static_cast<long long>(k) * nCellWidth), y, nCellWidth, nCellHeight, lpDigitSD,
          CoordSum(sx, static_cast<long long>(digits[k]) * nCellWidth), sy, nFlags);
}
