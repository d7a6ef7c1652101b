// Decimal numbers drawn cell by cell from a digit strip.
#include "gfx/Blit.h"
#include "gfx/Frame.h"

void DDDrawNumber(DDSURFACEDATA* lpDstSD, int x, int y, int nCellWidth, int nCellHeight, DDSURFACEDATA* lpDigitSD, int sx,
                  int sy, int nFlags, int nValue, int nMinDigits, int bCentre) {
  // The strip holds no minus sign and a negative value's remainders would index cells left of
  // digit 0: the magnitude is drawn.
  long long value = nValue < 0 ? -static_cast<long long>(nValue) : nValue;
  int n = 1;
  for (long long p = 10; n < 10 && value / p != 0; p *= 10) ++n;
  int digits[10];
  for (int k = n - 1; k >= 0; --k, value /= 10) digits[k] = static_cast<int>(value % 10);
  int offset = 0;
  if (n < nMinDigits) {
    offset = (nMinDigits - n) * nCellWidth;
    if (bCentre) offset /= 2;
  }
  for (int k = 0; k < n; ++k)
    DDBlt(lpDstSD, x + offset + k * nCellWidth, y, nCellWidth, nCellHeight, lpDigitSD, sx + digits[k] * nCellWidth, sy,
          nFlags);
}
