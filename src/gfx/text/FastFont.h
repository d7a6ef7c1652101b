// Glyph caches: sheets of pre-rendered character cells, drawn as cell blits.
#pragma once

#include <list>
#include <unordered_map>

#include "gfx/device/Surface.h"

// One cached character: its bytes, its slot and the top-left of its cell on the sheet.
struct FASTFONTGLYPH {
  char szChar[4];
  int nIndex;
  int nX, nY;
};

class FastFont {
 public:
  // nType 0: the 256 single-byte codes (code c in cell (c mod 16, c / 16)); 1: full-width
  // characters in slots filled in order. The sheet is made at once (colour key, video memory).
  FastFont(int nType, int nCellW, int nCellH, int nCols, int nRows);
  ~FastFont();
  FastFont(const FastFont&) = delete;
  FastFont& operator=(const FastFont&) = delete;

  // Whether the sheet could be made.
  bool IsCreated() const;

  // Gives the next free slot to a character: 1, or 0 when the cache is full.
  int Add(const char* szChar);
  // The slot of a cached character (its first two bytes), or null.
  const FASTFONTGLYPH* Find(const char* szChar) const;
  // Forgets every character (the sheet keeps its pixels).
  void Clear();

  int DrawHalf(DDSURFACEDATA* lpDst, int x, int y, unsigned char c, int flags);
  // 1, or 0 when the character is not cached.
  int DrawFull(DDSURFACEDATA* lpDst, int x, int y, const char* szChar, int flags);

  int m_nType;
  int m_nCellW, m_nCellH;
  int m_nCols, m_nRows;
  int m_nCapacity;
  DDSURFACEDATA m_Sheet;
  std::list<FASTFONTGLYPH> m_lstGlyph;
  int m_nCount = 0;

 private:
  static unsigned Key(const char* szChar);
  // Lookup by the character's two bytes: a full sheet is searched on every character drawn.
  std::unordered_map<unsigned, const FASTFONTGLYPH*> m_mapGlyph;
};
