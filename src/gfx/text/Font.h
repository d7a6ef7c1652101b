// Game fonts: fixed-cell and proportional text, glyph caches, icons, boxes and digit strips.
#pragma once

#include <string>

#include "gfx/device/Surface.h"
#include "gfx/text/FastFont.h"
#include "gfx/text/FontFace.h"
#include "shell/Report.h"

// One row of the font table: the arguments of Font::Create, with surface-table slots for the
// window and icon pictures.
struct FONTTABLEROW {
  char szFace[256];
  int nWidth, nHeight;
  int nCharPitch, nLineHeight;
  int nColor;
  int nWindowIndex;
  int nFrameWidth, nFrameColor;
  int nIconIndex;
  int nCacheMode;
};

// The face name a font opens for szFace: cut to 31 bytes, as the font description holds it.
std::string FontFaceName(const char* szFace);

// An x or y of this value centres a box on the font's window picture.
constexpr int FONT_CENTER = 10000;

// The full-width characters every full glyph cache starts with, in slot order.
extern const char* const FastFontFixedList;

class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  void Create(const char* szFace, int nWidth, int nHeight, int nCharPitch, int nLineHeight, int nColor,
              DDSURFACEDATA* lpWindowSD, int nFrameWidth, int nFrameColor, DDSURFACEDATA* lpIconSD, int nCacheMode);
  int Draw(DDSURFACEDATA* lpDst, int x, int y, const char* szText, int bNoIcons);
  void DrawF(DDSURFACEDATA* lpDst, int x, int y, const char* szFormat, ...) PLAYER_PRINTF(5, 6);
  void DrawBox(DDSURFACEDATA* lpDst, int x, int y, int w, int h);
  void DrawTextBox(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* szText, int nMargin);
  void DrawTextBoxF(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* szFormat, ...) PLAYER_PRINTF(7, 8);
  // {width, height} in the fixed-cell layout.
  void GetTextSize(int out[2], const char* szText);
  // {width, height} in the proportional layout (each line as drawn).
  void GetTextExtent(int out[2], const char* szText);
  void RestoreCaches();
  void Release();

  int m_nNumber = 0;
  FontFace m_Face;  // stands for the GDI and D3DX font objects
  const char* m_lpszFace = nullptr;
  int m_nWidth = 0, m_nHeight = 0;
  int m_nCharPitch = 0, m_nLineHeight = 0;
  int m_nColor = 0;
  DWORD m_dwColor = 0;
  int m_bCenter = 0;
  DDSURFACEDATA Work;
  DDSURFACEDATA* m_lpWindowSD = nullptr;
  int m_nFrameWidth = 0, m_nFrameColor = 0;
  DDSURFACEDATA* m_lpIconSD = nullptr;
  int m_bIcons = 0;
  int m_nCacheMode = 0;
  FastFont* m_lpFastFont_Half = nullptr;
  FastFont* m_lpFastFont_FullAdd = nullptr;

 private:
  bool m_bListed = false;  // in FontList
  // Work, made when a text first goes through it: most fonts under Direct3D never need it, and a
  // screen-sized surface made for each font would only slow start-up. Null when it cannot be made.
  DDSURFACEDATA* WorkSurface();
  void DeleteCaches();
  void BuildHalfCache();
  void BuildFullCache(bool bRebuild);
  void DrawString(DDSURFACEDATA* lpTarget, int x, int y, DDSURFACEDATA* lpCacheDst, int cx, int cy, const char* szText,
                  bool bIcons);
  // One character at its cell as the uncached layout draws it (with the bracket offset).
  void DrawCellChar(DDSURFACEDATA* lpTarget, int x, int y, const char* p, int nBytes);
  void DrawGlyph(DDSURFACEDATA* lpTarget, int x, int y, const char* p, int nBytes);
  void DrawIcons(DDSURFACEDATA* lpDst, int x, int y, const char* szText);
  // Paints a rendered character with the font's colour onto the target's pixels.
  void PaintGlyph(DDSURFACEDATA* lpTarget, int x, int y, const GlyphMask& mask);
  bool IconsShown() const;
  // Box size of a text in the font's layout: {width, height}.
  void Measure(int out[2], const char* szText);
  // Centres x or y of a box given as FONT_CENTER on the window picture.
  void CenterBox(int& x, int& y, int w, int h) const;
};

// A font drawing without its glyph caches while this lives. Texts that may hold any character
// (players' names) are drawn so, which keeps them from filling the full-width cache.
class FontCacheOff {
 public:
  explicit FontCacheOff(Font& font) : m_font(font), m_nSaved(font.m_nCacheMode) { font.m_nCacheMode = 0; }
  ~FontCacheOff() { m_font.m_nCacheMode = m_nSaved; }
  FontCacheOff(const FontCacheOff&) = delete;
  FontCacheOff& operator=(const FontCacheOff&) = delete;

 private:
  Font& m_font;
  int m_nSaved;
};

// Makes font i from row i for each of nCount rows, with the surface table given to DDInit.
int CreateFonts(Font* lpFonts, const FONTTABLEROW* lpRows, int nCount);
// A digit strip per font: ten cells of pitch by line height holding "0123456789"; 0 when a strip
// cannot be made.
int CreateNumberSurfaces(DDSURFACEDATA* lpStrips, const DDSURFACEINFO* lpInfo, int nCount, Font* lpFonts,
                         const FONTTABLEROW* lpRows);
void DrawNumberSheet(DDSURFACEDATA* lpSD, Font& font);
