// Text drawn from a 16-column character sheet, for debugging displays.
#include "gfx/text/DebugPrint.h"

#include <cstdarg>
#include <cstdio>

#include "gfx/Coord.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"

// Each byte of the text becomes one cell blit from the sheet: the low four bits pick the column,
// the high four the row, after a remap for the katakana ranges. Pen offsets are kept in 64 bits
// and joined to x and y only at the blit. The printf form formats into a local buffer and passes
// it to the plain one.
void DDDebugPrint(DDSURFACEDATA* lpDst, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpSheet,
                  const char* szText) {
  if (!lpDst || !lpSheet || !szText) return;
  DDBeginBatch(0);
  long long col = 0, line = 0;
  for (const char* p = szText; *p; ++p) {
    if (*p == '\n') {
      col = 0;
      ++line;
      continue;
    }
    const int c = static_cast<signed char>(*p);
    const unsigned code = static_cast<unsigned char>(*p);
    int row = (c >> 4) & 15;
    // Half-width katakana live in rows 0, 1, 8 and 9 of the sheet.
    if (code >= 0xA6 && code <= 0xBF) row -= 10;
    // Code 0xC5 has high half 12, so it comes from row 8, column 5.
    if (code >= 0xC0 && code <= 0xDD) row -= 4;
    DDBlt(lpDst, CoordSum(x, col), CoordSum(y, line * nCellH), nCellW, nCellH, lpSheet,
          CoordSum(0, static_cast<long long>(c & 15) * nCellW), CoordSum(0, static_cast<long long>(row) * nCellH),
          DDBLT_COLORKEY);
    col += nCellW;
    if (col >= DDScreen.nWidth) {
      col = 0;
      ++line;
    }
  }
  DDEndBatch();
}

void DDDebugPrintf(DDSURFACEDATA* lpDst, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpSheet,
                   const char* szFormat, ...) {
  char buf[256];
  va_list args;
  va_start(args, szFormat);
  // Text past 255 bytes is cut here.
  std::vsnprintf(buf, sizeof buf, szFormat, args);
  va_end(args);
  DDDebugPrint(lpDst, x, y, nCellW, nCellH, lpSheet, buf);
}
