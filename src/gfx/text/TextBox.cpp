// Formatted text, window boxes and text boxes of a font; the fonts and digit strips of start-up.
#include <cstdarg>
#include <cstdio>

#include "gfx/Coord.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/text/Font.h"
#include "gfx/text/Frame.h"

// Formats into a 256-byte stack buffer: vsnprintf cuts a longer result to 255 bytes and still ends
// it with a null.
void Font::DrawF(DDSURFACEDATA* lpDst, int x, int y, const char* szFormat, ...) {
  char text[256];
  va_list args;
  va_start(args, szFormat);
  std::vsnprintf(text, sizeof text, szFormat, args);
  va_end(args);
  Draw(lpDst, x, y, text, 0);
}

// Replaces x and y independently, and only where they equal FONT_CENTER. The centre is that of the
// window picture, not of the destination: a 640-wide picture and a box of w 200 give x = 320 - 100
// = 220. Without a picture the result is -w / 2.
void Font::CenterBox(int& x, int& y, int w, int h) const {
  const int pw = m_lpWindowSD ? m_lpWindowSD->nWidth : 0, ph = m_lpWindowSD ? m_lpWindowSD->nHeight : 0;
  if (x == FONT_CENTER) x = pw / 2 - w / 2;
  if (y == FONT_CENTER) y = ph / 2 - h / 2;
}

void Font::DrawBox(DDSURFACEDATA* lpDst, int x, int y, int w, int h) {
  CenterBox(x, y, w, h);
  DDDrawFrameBox(lpDst, x, y, w, h, m_lpWindowSD, m_nFrameWidth, m_nFrameColor);
}

// A width or height of 0 is taken from the measured text, each on its own; a null text counts as
// empty.
void Font::DrawTextBox(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* szText, int nMargin) {
  if (!szText) szText = "";
  if (w == 0 || h == 0) {
    int size[2];
    Measure(size, szText);
    // The margin is added once, for the left side: margin 8 and text 96 wide give w = 104, with
    // the text starting at x + 8.
    if (w == 0) w = CoordSum(nMargin, size[0]);
    if (h == 0) h = size[1];
  }
  // Centring needs the final size, so it follows the measuring; the text comes last because the
  // window picture would cover it.
  CenterBox(x, y, w, h);
  DDDrawFrameBox(lpDst, x, y, w, h, m_lpWindowSD, m_nFrameWidth, m_nFrameColor);
  Draw(lpDst, CoordSum(x, nMargin), y, szText, 0);
}

void Font::DrawTextBoxF(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* szFormat, ...) {
  char text[512];
  va_list args;
  va_start(args, szFormat);
  std::vsnprintf(text, sizeof text, szFormat, args);
  va_end(args);
  DrawTextBox(lpDst, x, y, w, h, text, 0);
}

namespace {
// Entry i of the surface table given to DDInit, or null when there is no such entry.
DDSURFACEDATA* TableSurface(int i) {
  // A negative index in a font row thus means no picture.
  return lpSDTable.lpSD && i >= 0 && i < lpSDTable.nCount ? &lpSDTable.lpSD[i] : nullptr;
}
}  // namespace

// Table indices become surface pointers here, so the surface table must be filled before this
// call.
int CreateFonts(Font* lpFonts, const FONTTABLEROW* lpRows, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    const FONTTABLEROW& r = lpRows[i];
    lpFonts[i].Create(r.szFace, r.nWidth, r.nHeight, r.nCharPitch, r.nLineHeight, r.nColor,
                      TableSurface(r.nWindowIndex), r.nFrameWidth, r.nFrameColor, TableSurface(r.nIconIndex),
                      r.nCacheMode);
  }
  return 1;
}

// Entry i of all four arrays belongs together, and the fonts must already be created. A strip is
// ten cells wide: pitch 12 gives 120 pixels. The first failure ends the loop, leaving earlier
// strips made.
int CreateNumberSurfaces(DDSURFACEDATA* lpStrips, const DDSURFACEINFO* lpInfo, int nCount, Font* lpFonts,
                         const FONTTABLEROW* lpRows) {
  for (int i = 0; i < nCount; ++i) {
    // A strip that could not be made is a failure: numbers would silently never show.
    if (!DDCreateSurface(&lpStrips[i], lpRows[i].nCharPitch * 10, lpRows[i].nLineHeight, lpInfo[i].bColorKey,
                         lpInfo[i].nMemType, lpInfo[i].MemType, lpInfo[i].lpShareSD, 0))
      return 0;
    DrawNumberSheet(&lpStrips[i], lpFonts[i]);
  }
  return 1;
}

// The digits stand in ascending order from x = 0 because DDDrawNumber finds digit d by stepping d
// cell widths.
void DrawNumberSheet(DDSURFACEDATA* lpSD, Font& font) {
  DDFillSurface(lpSD, 0);
  font.Draw(lpSD, 0, 0, "0123456789", 0);
}
