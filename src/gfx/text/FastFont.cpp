// Glyph cache sheets: slot bookkeeping and cell blits.
#include "gfx/text/FastFont.h"

#include <cstring>

#include "gfx/device/Blit.h"

// Keeps a sheet of equal cells and records which character sits in which one. Add only books the
// next slot, so the caller must draw the character into that cell before DrawFull can show it.
// DrawHalf needs no booking, since the code itself gives the cell.
FastFont::FastFont(int nType, int nCellW, int nCellH, int nCols, int nRows)
    : m_nType(nType), m_nCellW(nCellW), m_nCellH(nCellH), m_nCols(nCols), m_nRows(nRows), m_nCapacity(nCols * nRows) {
  DDCreateSurface(&m_Sheet, m_nCellW * m_nCols, m_nCellH * m_nRows, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0);
}

FastFont::~FastFont() { DDReleaseSurface(&m_Sheet); }

bool FastFont::IsCreated() const {
  return (m_Sheet.lpDT && m_Sheet.lpDT->lpTexture) || (m_Sheet.lpDDS && m_Sheet.lpDDS->lpSurface);
}

unsigned FastFont::Key(const char* szChar) {
  // The second byte is read only after a non-zero first, so an empty string is not overrun.
  return static_cast<unsigned char>(szChar[0]) << 8 | (szChar[0] ? static_cast<unsigned char>(szChar[1]) : 0u);
}

int FastFont::Add(const char* szChar) {
  if (m_nCount >= m_nCapacity) return 0;
  FASTFONTGLYPH g{};
  std::strncpy(g.szChar, szChar, 2);
  g.nIndex = m_nCount;
  // On 32 columns, slot 35 is column 3, row 1.
  g.nX = m_nCount % m_nCols * m_nCellW;
  g.nY = m_nCount / m_nCols * m_nCellH;
  m_lstGlyph.push_back(g);
  // List elements do not move, so the stored pointer holds until Clear.
  m_mapGlyph.emplace(Key(szChar), &m_lstGlyph.back());
  ++m_nCount;
  return 1;
}

const FASTFONTGLYPH* FastFont::Find(const char* szChar) const {
  const auto it = m_mapGlyph.find(Key(szChar));
  return it == m_mapGlyph.end() ? nullptr : it->second;
}

void FastFont::Clear() {
  m_lstGlyph.clear();
  m_mapGlyph.clear();
  m_nCount = 0;
}

int FastFont::DrawHalf(DDSURFACEDATA* lpDst, int x, int y, unsigned char c, int flags) {
  DDBlt(lpDst, x, y, m_nCellW, m_nCellH, &m_Sheet, c % m_nCols * m_nCellW, c / m_nCols * m_nCellH, flags);
  return 1;
}

int FastFont::DrawFull(DDSURFACEDATA* lpDst, int x, int y, const char* szChar, int flags) {
  const FASTFONTGLYPH* g = Find(szChar);
  if (!g) return 0;
  DDBlt(lpDst, x, y, m_nCellW, m_nCellH, &m_Sheet, g->nX, g->nY, flags);
  return 1;
}
